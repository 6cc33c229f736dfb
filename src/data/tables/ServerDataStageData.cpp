/*
 * Cuts a stage's stored layout text into lines and reads the loot-box identifier from one fixed
 * cell. ReadLootBoxRewardID goes through ReadCsvStringArray, so an unknown stage is warned about
 * there and arrives as an empty list. Nothing is cached: each call splits the text again.
 */
#include "data/tables/ServerDataStageData.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/log/Log.h"

namespace korvath {
namespace {

// Both positions count from zero, so this is the 26th line and the 8th field.
constexpr size_t kLootBoxLine = 25;
constexpr size_t kLootBoxField = 7;

// Empty parts are kept so that positions stay fixed: "a,,b" gives three parts, and empty text
// gives one empty part. The parts are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A decimal integer with white space allowed around it (a line's trailing carriage return included).
bool ParseInt(std::string_view text, int32_t& out) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check rejects trailing characters: "12x" fails although 12 has already been stored
    // in `out`.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::vector<std::string> ServerDataStageData::ReadCsvStringArray(int32_t _stageNumber) const {
    for (const stageDataStruct& stage : stageDataList) {
        if (stage.stageNumber != _stageNumber) continue;
        std::vector<std::string> lines;
        for (std::string_view line : Split(stage.csvFile, '\n')) lines.emplace_back(line);
        return lines;
    }
    Log::Warning("Read Stage Data CSV string array: no csv for stage: ", _stageNumber);
    return {};
}

int32_t ServerDataStageData::ReadLootBoxRewardID(int32_t _stageNumber) const {
    const std::vector<std::string> lines = ReadCsvStringArray(_stageNumber);
    if (lines.size() <= kLootBoxLine) return -1;
    // The fields point into `lines`, which therefore has to stay alive until the parse is done.
    const std::vector<std::string_view> fields = Split(lines[kLootBoxLine], ',');
    int32_t id = -1;
    // Returns a literal -1 rather than `id`, which a failed parse may have changed.
    if (fields.size() <= kLootBoxField || !ParseInt(fields[kLootBoxField], id)) return -1;
    return id;
}

} // namespace korvath
