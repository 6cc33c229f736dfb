/*
 * Turns the text of duel squads and of the skill-casting choice into values. Parse walks the comma
 * list item by item, cuts each into identifier, level and count, and lets PositiveNumber judge the
 * parts; the first bad item ends the parse with a message and no squads.
 */
#include "sim/DuelSpec.h"

#include <charconv>

#include <fmt/format.h>

namespace korvath {

namespace {

// A whole positive number filling `text` exactly.
std::optional<int32_t> PositiveNumber(std::string_view text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no blanks and stops at the first non-digit, so comparing `end` with the
    // text's end turns away "5a"; an empty text or a number past the int32_t range comes back
    // through `ec`.
    if (ec != std::errc{} || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::vector<DuelSquad>> DuelSpec::Parse(std::string_view text, std::string& error) {
    std::vector<DuelSquad> squads;
    if (text.empty()) {
        error = "no squads given";
        return std::nullopt;
    }
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        // Going one past the size ends the loop after the last item. "101," instead leaves start
        // at 4, equal to the size, so one more, empty item is read and refused.
        start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;

        // The count is cut off before the level: "401@5x2" first gives "401@5" and "2", then "401"
        // and "5".
        std::string_view idText = item, levelText, countText;
        if (size_t x = idText.find('x'); x != std::string_view::npos) {
            countText = idText.substr(x + 1);
            idText = idText.substr(0, x);
        }
        if (size_t at = idText.find('@'); at != std::string_view::npos) {
            levelText = idText.substr(at + 1);
            idText = idText.substr(0, at);
        }
        DuelSquad squad;
        auto id = PositiveNumber(idText);
        auto level = levelText.empty() ? std::optional<int32_t>{} : PositiveNumber(levelText);
        auto count = countText.empty() ? std::optional<int32_t>{1} : PositiveNumber(countText);
        // Tells a plain "401", which has no level, from "401@", whose empty level is an error.
        bool levelGiven = item.find('@') != std::string_view::npos;
        bool countGiven = item.find('x') != std::string_view::npos;
        if (!id || (levelGiven && !level) || (countGiven && !count)) {
            error = fmt::format("\"{}\" is not ID, ID@LEVEL, IDxCOUNT or ID@LEVELxCOUNT", item);
            return std::nullopt;
        }
        squad.unitID = *id;
        squad.level = level;
        squad.count = *count;
        squads.push_back(squad);
    }
    return squads;
}

std::optional<HeroCast> DuelSpec::ParseCast(std::string_view text) {
    if (text == "none") return HeroCast::None;
    if (text == "auto") return HeroCast::Auto;
    return std::nullopt;
}

} // namespace korvath
