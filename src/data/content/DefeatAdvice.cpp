/*
 * Turns the JSON text of the advice file into a list of strings, or into faults that say what is
 * wrong and where. Load reads the file and hands its text to Parse, which touches no file and logs
 * nothing itself. Parse keeps going after most faults so that one run reports them together; Load
 * then logs each one and returns whatever list is left.
 */
#include "data/content/DefeatAdvice.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace korvath {

namespace {

constexpr const char* kMember = "proposal";

int LineAt(std::string_view text, size_t byte) {
    byte = std::min(byte, text.size());
    return 1 + int(std::count(text.begin(), text.begin() + long(byte), '\n'));
}

} // namespace

DefeatAdvice::Parsed DefeatAdvice::Parse(std::string_view text) {
    Parsed out;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte is one past the offending character.
        out.faults.push_back({"", LineAt(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON"});
        return out;
    }
    if (!json.is_object()) {
        out.faults.push_back({"", 0, fmt::format("expected an object with \"{}\"", kMember)});
        return out;
    }
    for (const auto& item : json.items())
        if (item.key() != kMember) out.faults.push_back({item.key(), 0, "unknown member"});
    const auto list = json.find(kMember);
    if (list == json.end() || !list->is_array()) {
        out.faults.push_back({kMember, 0, "expected an array of advice texts"});
    } else if (list->empty()) {
        out.faults.push_back({kMember, 0, "no advice: the defeat panel needs at least one text"});
    } else {
        for (size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            const std::string place = fmt::format("{}[{}]", kMember, i);
            if (!entry.is_string() || entry.get<std::string>().empty()) {
                out.faults.push_back({place, 0, "expected a non-empty text"});
                continue;
            }
            // Only earlier entries are compared and the first match ends the search, so ["a", "b",
            // "a"] yields one fault, at proposal[2], saying it repeats proposal[0].
            for (size_t k = 0; k < i; ++k)
                if ((*list)[k] == entry) {
                    out.faults.push_back({place, 0, fmt::format("repeats {}[{}]", kMember, k)});
                    break;
                }
            out.proposal.push_back(entry.get<std::string>());
        }
    }
    // All or nothing: valid texts gathered beside a fault are dropped too.
    if (!out.faults.empty()) out.proposal.clear();
    return out;
}

std::vector<std::string> DefeatAdvice::Load(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return {};  // no content package
    const std::filesystem::path file = contentDir / kFile;
    const std::optional<std::string> text = AtomicFile::Read(file);
    if (!text) {
        Log::Warning(file.string(), ": missing; the defeat panel shows no advice");
        return {};
    }
    Parsed parsed = Parse(*text);
    for (const Fault& f : parsed.faults) {
        const std::string where = f.line > 0 ? fmt::format(":{}", f.line) : "";
        Log::Warning(file.string(), where, ": ", f.place.empty() ? "" : f.place + ": ", f.cause);
    }
    // A member of a local is not moved implicitly, so without std::move the list would be copied.
    return std::move(parsed.proposal);
}

} // namespace korvath
