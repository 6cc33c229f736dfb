/*
 * Builds the texts that tell where in a table's JSON a value sits. As Read descends, MemberPlace
 * and ElementPlace extend the place of the parent, the latter adding a record's identifying member
 * for the human reader. PathOf strips those additions again, and Message joins the file, place and
 * fault into one line.
 */
#include "data/tables/TableReader.h"

namespace korvath {
namespace {

// Members that name a record in its list, in the order they are tried.
constexpr std::string_view kKeyMembers[] = {"unitID",    "skillID",   "boxID",      "missionID",
                                            "buildingID", "stageNumber", "productID", "targetID",
                                            "skinID",    "dayNumber", "weekNumber", "unitRarity"};

} // namespace

std::string TableReader::Message(const TableNote& note) const {
    if (note.place.empty()) return fmt::format("{}: {}", file_, note.what);
    return fmt::format("{}: {}: {}", file_, note.place, note.what);
}

std::string TableReader::PathOf(std::string_view place) {
    std::string path;
    // For "unitStatList[3] (unitID 105).hp" the copy jumps from the space after ']' to the '.',
    // giving "unitStatList[3].hp". Without a closing parenthesis the text is copied unchanged.
    for (size_t i = 0; i < place.size();) {
        // ElementPlace's " (<member> <value>)" after an index.
        if (place.compare(i, 2, " (") == 0 && i > 0 && place[i - 1] == ']') {
            const size_t close = place.find(')', i);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        path += place[i++];
    }
    return path;
}

std::string TableReader::MemberPlace(const std::string& place, std::string_view member) {
    return place.empty() ? std::string(member) : fmt::format("{}.{}", place, member);
}

std::string TableReader::ElementPlace(const std::string& place, size_t index, const nlohmann::json& element) {
    std::string out = fmt::format("{}[{}]", place, index);
    if (!element.is_object()) return out;
    // The first usable key wins, so a record with both unitID and unitRarity is named by its
    // unitID.
    for (std::string_view key : kKeyMembers) {
        auto it = element.find(key);
        // Strings go through get because dump would put them in quotes.
        if (it != element.end() && (it->is_number() || it->is_string()))
            return fmt::format("{} ({} {})", out, key, it->is_string() ? it->get<std::string>() : it->dump());
    }
    return out;
}

std::string TableReader::Kind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::number_float: return "a decimal number";
        // Signed and unsigned integers are separate JSON types and both end here.
        default: return "a whole number";
    }
}

} // namespace korvath
