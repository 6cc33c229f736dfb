/*
 * Turns a stage's text into a StageLayout and back. Parse splits the text once into a Reader, then
 * the Read helpers fill the layout block by block while the Reader collects faults in one shared
 * list. Most faults leave a field at its default and let reading continue, so one pass can report
 * several; Refusal then picks the first that blocks setup. Write has to emit lines in the order of
 * the same line and cell constants, because a line's position is what gives it its meaning.
 */
#include "data/tables/StageLayout.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/text/TextCells.h"

namespace korvath {
namespace {

using Fault = StageLayoutFault;

// A text cell; a line's carriage return is not part of the value.
std::string TextCell(std::string_view cell) {
    while (!cell.empty() && cell.back() == '\r') cell.remove_suffix(1);
    return std::string(cell);
}

// Reads one stage text cell by cell, noting every fault.
class Reader {
public:
    // The cells are views into the caller's strings, so `lines` must outlive the Reader and stay
    // unchanged while it is in use.
    explicit Reader(const std::vector<std::string>& lines) {
        cells_.reserve(lines.size());
        for (const std::string& line : lines) cells_.push_back(SplitCells(line));
    }

    std::vector<Fault> faults;

    size_t lineCount() const { return cells_.size(); }
    const std::vector<std::string_view>& Line(size_t line) const { return cells_[line]; }

    // False (and the fault noted) when the line has fewer than `count` cells.
    bool NeedCells(size_t line, size_t count, std::string_view why = {}, bool readPast = false) {
        // The line index itself is not checked. Parse's minimum of 39 lines covers the fixed
        // blocks, and ReadOverrides stops at lineCount().
        const size_t has = cells_[line].size();
        if (has >= count) return true;
        Fault f;
        f.kind = Fault::Kind::TooFewCells;
        f.line = int32_t(line);
        f.has = int32_t(has);
        f.needs = int32_t(count);
        f.cause = fmt::format("{} cells, at least {} needed{}{}", has, count, why.empty() ? "" : " ", why);
        f.readPast = readPast;
        faults.push_back(std::move(f));
        return false;
    }

    // `out` is set only when the cell parses.
    template <class T>
    bool Number(size_t line, size_t cell, std::string_view name, T& out) {
        // Indexes without a bounds check, so callers establish the line's width with NeedCells
        // first.
        const std::string_view text = cells_[line][cell];
        std::optional<T> value;
        if constexpr (std::is_same_v<T, float>) value = ParseDecimal(text);
        else value = ParseInt(text);
        if (value) {
            out = *value;
            return true;
        }
        NotANumber(line, cell, fmt::format("{} \"{}\" is not a number", name, TextCell(text)));
        return false;
    }

    void NotANumber(size_t line, size_t cell, std::string cause) {
        Fault f;
        f.kind = Fault::Kind::NotANumber;
        f.line = int32_t(line);
        f.cell = int32_t(cell);
        f.text = TextCell(cells_[line][cell]);
        f.cause = std::move(cause);
        faults.push_back(std::move(f));
    }

    // An empty cell keeps `out`.
    void Optional(size_t line, size_t cell, std::string_view name, int32_t& out) {
        if (!IsBlank(cells_[line][cell])) Number(line, cell, name, out);
    }

private:
    std::vector<std::vector<std::string_view>> cells_;
};

using L = StageLayout;

// Ban lines: n cells give n - 3 entries, of which the last three are never read.
template <class Entry, class Read>
std::vector<Entry> ReadList(const std::vector<std::string_view>& cells, Read read) {
    // With 9 cells the list gets 6 entries, but the loop stops after cell 5: cells 3 to 5 fill
    // entries 0 to 2, and entries 3 to 5 keep their default. The test adds to `c` rather than
    // subtracting from the unsigned `n`, which would wrap on a short line.
    const size_t n = cells.size();
    std::vector<Entry> list(n > L::kFirstListCell ? n - L::kFirstListCell : 0);
    for (size_t c = L::kFirstListCell; c + L::kUnreadListCells < n; ++c) {
        if (!IsBlank(cells[c])) read(c, list[c - L::kFirstListCell]);
    }
    return list;
}

// A line with fewer than 18 cells leaves its whole row at 0, while a bad cell leaves just that
// position at 0 and the rest of the row is still read. Cells past the eighteenth are ignored.
void ReadGrid(Reader& in, StageLayout& out) {
    for (size_t v = 0; v < size_t(L::kGridSize); ++v) {
        if (!in.NeedCells(v, L::kGridSize)) continue;
        for (size_t h = 0; h < size_t(L::kGridSize); ++h) {
            const std::string_view cell = in.Line(v)[h];
            if (IsBlank(cell)) continue;
            if (auto id = ParseInt(cell)) {
                out.unitArray[v][h] = *id;
                continue;
            }
            in.NotANumber(v, h, fmt::format("cell {}: unit \"{}\" is not a number", h, TextCell(cell)));
        }
    }
}

// The width needed depends on the rule: 8 cells to learn its name, then 16 under "timer" or 13
// under "killTarget". Other names are stored as they are, without a fault, and leave time and
// target at their defaults.
void ReadRule(Reader& in, StageLayout& out) {
    if (!in.NeedCells(L::kRuleLine, L::kRuleCell + 1)) return;
    const auto& cells = in.Line(L::kRuleLine);
    out.gamerule = TextCell(cells[L::kRuleCell]);
    if (out.gamerule == "timer") {
        if (in.NeedCells(L::kRuleLine, L::kTimeCell + 1, "under \"timer\""))
            in.Number(L::kRuleLine, L::kTimeCell, "time", out.time);
    } else if (out.gamerule == "killTarget") {
        if (in.NeedCells(L::kRuleLine, L::kTargetCell + 1, "under \"killTarget\""))
            out.target = TextCell(cells[L::kTargetCell]);
    }
}

// Lines 20 to 27: every line's shape first, then the values.
void ReadValues(Reader& in, StageLayout& out) {
    bool shaped[L::kBonusExpLine + 1] = {};
    for (size_t line = L::kMaxCostLine; line <= L::kBonusExpLine; ++line)
        shaped[line] = in.NeedCells(line, L::kValueCell + 1);
    auto text = [&](size_t line, std::string& field) {
        if (shaped[line]) field = TextCell(in.Line(line)[L::kValueCell]);
    };
    // The cost and level go through Number, so they do not get the allowance for blank cells that
    // the chest and bonus lines have through Optional.
    if (shaped[L::kMaxCostLine]) in.Number(L::kMaxCostLine, L::kValueCell, "maxCost", out.maxCost);
    if (shaped[L::kUnitLevelLine]) in.Number(L::kUnitLevelLine, L::kValueCell, "unitBaseLevel", out.unitBaseLevel);
    text(L::kMapLine, out.map);
    text(L::kGameModeLine, out.gameMode);
    text(L::kBgmLine, out.bgm_sound);
    if (shaped[L::kChestLine]) in.Optional(L::kChestLine, L::kValueCell, "chest_id", out.chest_id);
    if (shaped[L::kBonusCoinLine]) in.Optional(L::kBonusCoinLine, L::kValueCell, "bonus_coin", out.bonus_coin);
    if (shaped[L::kBonusExpLine]) in.Optional(L::kBonusExpLine, L::kValueCell, "bonus_EXP", out.bonus_EXP);
}

void ReadBans(Reader& in, StageLayout& out) {
    if (in.NeedCells(L::kUnitLimitLine, L::kUnitLimitCell + 1))
        in.Optional(L::kUnitLimitLine, L::kUnitLimitCell, "banUnitCount", out.banUnitCount);
    // As in ReadValues, all three widths are checked before any entry is read, so width faults
    // precede bad unit numbers. A list whose line is too short stays empty.
    bool shaped[L::kBanRarityLine + 1] = {};
    for (size_t line = L::kBanIDLine; line <= L::kBanRarityLine; ++line)
        shaped[line] = in.NeedCells(line, L::kFirstListCell);
    if (shaped[L::kBanIDLine])
        out.banUnitID = ReadList<int32_t>(in.Line(L::kBanIDLine), [&](size_t c, int32_t& entry) {
            in.Number(L::kBanIDLine, c, "banUnitID", entry);
        });
    auto names = [&](size_t line) {
        const auto& cells = in.Line(line);
        return ReadList<std::string>(cells, [&](size_t c, std::string& entry) { entry = LowerCase(TextCell(cells[c])); });
    };
    if (shaped[L::kBanCategoryLine]) out.banUnitCategoryName = names(L::kBanCategoryLine);
    if (shaped[L::kBanRarityLine]) out.banUnitRarityName = names(L::kBanRarityLine);
}

// The last cell of each tile-map line is never taken.
void ReadTileMap(Reader& in, StageLayout& out) {
    // Empty cells are dropped rather than kept as gaps, so a tile's number follows from its order
    // among the filled cells, not from its column. No width check is needed: a line of one cell
    // simply adds nothing.
    for (size_t line = L::kFirstTileLine; line <= L::kLastTileLine; ++line) {
        const auto& cells = in.Line(line);
        for (size_t c = 0; c + 1 < cells.size(); ++c) {
            if (!cells[c].empty()) out.allyFloorArry.emplace_back(cells[c]);
        }
    }
}

void ReadOverrides(Reader& in, StageLayout& out) {
    for (size_t line = L::kFirstOverrideLine; line < in.lineCount(); ++line) {
        const auto& cells = in.Line(line);
        // A lone blank cell still gets a fault, but one marked readPast, which Refusal skips. A
        // wider line whose unit cell is blank is passed over with no fault at all.
        const bool blank = cells.size() == 1 && IsBlank(cells[0]);
        if (!in.NeedCells(line, L::kOverrideUnitCell + 1, {}, blank)) continue;
        if (IsBlank(cells[L::kOverrideUnitCell])) continue;
        if (!in.NeedCells(line, L::kOverrideCells, "for an override")) continue;
        // The override is added even if some of its numbers fail; those keep 0 for unit and level
        // or 1 for a multiplier. The faults noted for them are not readPast, so Refusal still
        // reports the text.
        StageLayout::UnitOverride o;
        o.line = int32_t(line);
        in.Number(line, L::kOverrideUnitCell, "unit", o.unitID);
        in.Number(line, L::kOverrideLevelCell, "level", o.level);
        static constexpr const char* kMultipliers[] = {"lives multiplier", "attack multiplier", "defence multiplier",
                                                       "attack speed multiplier", "move speed multiplier"};
        float* values[] = {&o.hp, &o.atk, &o.def, &o.atkSpd, &o.moveSpd};
        for (size_t i = 0; i < std::size(kMultipliers); ++i)
            in.Number(line, L::kFirstMultiplierCell + i, kMultipliers[i], *values[i]);
        out.overrides.push_back(o);
    }
}

} // namespace

std::string StageLayoutFault::Message(int32_t stage) const {
    if (line < 0) return fmt::format("Stage {}: {}", stage, cause);
    return fmt::format("Stage {}: line {}: {}", stage, line, cause);
}

// A layout can therefore be usable although `faults` is not empty; callers deciding on setup need
// this result, not a test for an empty list.
const StageLayoutFault* StageLayout::Parsed::Refusal() const {
    for (const StageLayoutFault& f : faults)
        if (!f.readPast) return &f;
    return nullptr;
}

StageLayout::Parsed StageLayout::Parse(const std::vector<std::string>& lines) {
    Parsed parsed;
    if (lines.empty()) {
        parsed.faults.push_back({Fault::Kind::NoText, -1, -1, 0, int32_t(kMinLines), {}, "no stage text"});
        return parsed;
    }
    if (lines.size() < kMinLines) {
        const int32_t has = int32_t(lines.size());
        parsed.faults.push_back({Fault::Kind::TooFewLines, has, -1, has, int32_t(kMinLines), {},
                                 fmt::format("missing, the text ends after {} lines and needs {}", has, kMinLines)});
        return parsed;
    }
    Reader in(lines);
    StageLayout& out = parsed.layout;
    // The order of these calls is the order of the faults, and so decides which one Refusal
    // returns.
    ReadGrid(in, out);
    ReadRule(in, out);
    ReadValues(in, out);
    ReadBans(in, out);
    ReadTileMap(in, out);
    ReadOverrides(in, out);
    parsed.faults = std::move(in.faults);
    return parsed;
}

int32_t StageLayout::ReadChest(const std::vector<std::string>& lines) {
    if (lines.size() <= kChestLine) return -1;
    const std::vector<std::string_view> cells = SplitCells(lines[kChestLine]);
    if (cells.size() <= kValueCell) return -1;
    return ParseInt(cells[kValueCell]).value_or(-1);
}

namespace {

// A line of `cells` cells: the label in cell 0 and one value.
std::string ValueLine(std::string_view label, size_t valueCell, std::string_view value, size_t cells) {
    // `valueCell` must be below `cells`. A maxCost of 100 in cell 7 of 8 gives
    // "maxCost,,,,,,,100".
    std::vector<std::string> out(cells);
    out[0] = label;
    out[valueCell] = value;
    return fmt::format("{}", fmt::join(out, ","));
}

// The label, the cells up to the first entry, the entries, then the unread cells.
template <class T>
std::string ListLine(std::string_view label, const std::vector<T>& entries) {
    std::string line(label);
    // Two commas leave cells 1 and 2 empty, so the first entry lands in cell 3. Unit IDs 5 and 7
    // give "banUnitID,,,5,7,,,", which is 8 cells; ReadList turns them into five entries, the last
    // three being 0.
    line += std::string(L::kFirstListCell - 1, ',');
    for (const auto& e : entries) line += fmt::format(",{}", e);
    return line + std::string(entries.empty() ? 1 : L::kUnreadListCells, ',');
}

// `none` has to equal the field's default in StageLayout, because the blank written for it is read
// back as that default: -1 for the chest, 0 for the bonuses and the unit limit.
std::string Optional(int32_t value, int32_t none) { return value == none ? "" : std::to_string(value); }

} // namespace

std::string StageLayout::Write(const StageLayout& s) {
    // An element's index here becomes its line number. The blank lines pushed at 18, 32 and 39
    // hold places that Parse does not read; dropping one would shift every later block.
    std::vector<std::string> lines;
    for (const auto& row : s.unitArray) lines.push_back(fmt::format("{}", fmt::join(row, ",")));
    lines.emplace_back();  // 18
    std::vector<std::string> rule(kTimeCell + 1);
    rule[0] = "rule";
    rule[kRuleCell] = s.gamerule;
    if (s.gamerule == "killTarget") rule[kTargetCell] = s.target;
    if (s.gamerule == "timer") rule[kTimeCell] = std::to_string(s.time);
    lines.push_back(fmt::format("{}", fmt::join(rule, ",")));
    lines.push_back(ValueLine("maxCost", kValueCell, std::to_string(s.maxCost), kValueCell + 1));
    lines.push_back(ValueLine("enemyLevel", kValueCell, std::to_string(s.unitBaseLevel), kValueCell + 1));
    lines.push_back(ValueLine("map", kValueCell, s.map, kValueCell + 1));
    lines.push_back(ValueLine("gameMode", kValueCell, s.gameMode, kValueCell + 1));
    lines.push_back(ValueLine("bgm", kValueCell, s.bgm_sound, kValueCell + 1));
    lines.push_back(ValueLine("chest", kValueCell, Optional(s.chest_id, -1), kValueCell + 1));
    lines.push_back(ValueLine("bonusCoin", kValueCell, Optional(s.bonus_coin, 0), kValueCell + 1));
    lines.push_back(ValueLine("bonusExp", kValueCell, Optional(s.bonus_EXP, 0), kValueCell + 1));
    lines.push_back(ValueLine("unitLimit", kUnitLimitCell, Optional(s.banUnitCount, 0), kUnitLimitCell + 1));
    lines.push_back(ListLine("banUnitID", s.banUnitID));
    lines.push_back(ListLine("banCategory", s.banUnitCategoryName));
    lines.push_back(ListLine("banRarity", s.banUnitRarityName));
    lines.emplace_back();  // 32
    // Six tiles to a line, each followed by a comma since the last cell is
    // never read; the last line takes whatever is left.
    constexpr size_t kTilesPerLine = 6;
    size_t next = 0;
    for (size_t line = kFirstTileLine; line <= kLastTileLine; ++line) {
        const size_t end = line == kLastTileLine ? s.allyFloorArry.size()
                                                 : std::min(s.allyFloorArry.size(), next + kTilesPerLine);
        std::string text;
        for (; next < end; ++next) text += s.allyFloorArry[next] + ",";
        lines.push_back(std::move(text));
    }
    lines.emplace_back();  // 39
    // The cells match the override constants: unit in 3, level in 4, multipliers in 5 to 9. Two
    // decimals are kept, so 1.333 comes back as 1.33.
    for (const UnitOverride& o : s.overrides)
        lines.push_back(fmt::format("override,,,{},{},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f}", o.unitID, o.level, o.hp,
                                    o.atk, o.def, o.atkSpd, o.moveSpd));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

} // namespace korvath
