#include "StageText.h"

#include <array>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace korvath::contentgen {
namespace {

using Grid = std::array<std::array<int, StageText::kGrid>, StageText::kGrid>;

// Block slots of a squad: ranks from the front (row 14) to the back (row 2),
// columns from the centre out, with a lane down the middle.
struct Slot {
    int row, column;
};
constexpr std::array<int, 4> kRankRow{14, 10, 6, 2};
constexpr std::array<int, 4> kColumn{5, 10, 1, 14};

std::vector<Slot> SlotsFor(const std::string& category) {
    std::vector<Slot> slots;
    auto ranks = [&](std::initializer_list<int> order) {
        for (int r : order)
            for (int c : kColumn) slots.push_back({kRankRow[size_t(r)], c});
    };
    if (category == "Archer") {
        ranks({3, 2, 1, 0});
    } else if (category == "Rider") {
        // The flanks of the second and third lines first.
        for (int r : {1, 2})
            for (int c : {1, 14}) slots.push_back({kRankRow[size_t(r)], c});
        ranks({1, 2, 0, 3});
    } else if (category == "Spearman") {
        ranks({1, 0, 2, 3});
    } else {
        ranks({0, 1, 2, 3});
    }
    return slots;
}

// Single units: heroes in the gap between the second and third lines, siege
// engines in the last row.
std::vector<Slot> SinglesFor(const std::string& category) {
    std::vector<Slot> slots;
    int row = category == "Siege" ? 0 : 9;
    for (int c : {8, 9, 6, 11, 4, 13, 2, 15}) slots.push_back({row, c});
    for (int c : {8, 9, 6, 11, 4, 13, 2, 15}) slots.push_back({row == 0 ? 1 : 8, c});
    return slots;
}

bool Free(const Grid& g, int row, int column, int width, int height) {
    for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c)
            if (r >= StageText::kGrid || c >= StageText::kGrid || g[size_t(r)][size_t(c)] != 0) return false;
    return true;
}

bool Place(Grid& g, int unitID, const StageText::UnitShape& shape) {
    const bool single = shape.groupSize <= 1;
    const int width = single ? 1 : 3;
    const int height = single ? 1 : (shape.groupSize + 2) / 3;
    for (const Slot& s : single ? SinglesFor(shape.category) : SlotsFor(shape.category)) {
        if (!Free(g, s.row, s.column, width, height)) continue;
        int left = shape.groupSize;
        for (int r = s.row; r < s.row + height; ++r)
            for (int c = s.column; c < s.column + width && left > 0; ++c, --left) g[size_t(r)][size_t(c)] = unitID;
        return true;
    }
    return false;
}

std::string Cells(std::string_view label, int valueCell, std::string_view value, int cells) {
    std::vector<std::string> out(static_cast<size_t>(cells));
    out[0] = label;
    out[size_t(valueCell)] = value;
    return fmt::format("{}", fmt::join(out, ","));
}

// A list line of the ban rule: entries from cell 3, then three cells never read.
template <class T>
std::string ListLine(std::string_view label, const std::vector<T>& entries) {
    std::string line = fmt::format("{},,", label);
    for (const auto& e : entries) line += fmt::format(",{}", e);
    return line + (entries.empty() ? "," : ",,,");
}

std::string Optional(int value, int none) { return value == none ? "" : std::to_string(value); }

} // namespace

std::string StageText::Write(const StageDesign& stage, const Shapes& shapes, std::string& error) {
    Grid grid{};
    for (const tuning::Squad& squad : stage.army) {
        auto it = shapes.find(squad.unitID);
        if (it == shapes.end()) {
            error = fmt::format("stage {}: unit {} is not in the unit table", stage.stage, squad.unitID);
            return {};
        }
        for (int i = 0; i < squad.count; ++i)
            if (!Place(grid, squad.unitID, it->second)) {
                error = fmt::format("stage {}: no room on the grid for unit {}", stage.stage, squad.unitID);
                return {};
            }
    }

    std::vector<std::string> lines;
    for (const auto& row : grid) lines.push_back(fmt::format("{}", fmt::join(row, ",")));
    lines.emplace_back();  // 18
    // Line 19: rule in cell 7, key target in cell 12, time in cell 15.
    std::vector<std::string> rule(16);
    rule[0] = "rule";
    rule[7] = stage.rule;
    if (stage.rule == "killTarget") rule[12] = stage.target;
    if (stage.rule == "timer") rule[15] = std::to_string(stage.time);
    lines.push_back(fmt::format("{}", fmt::join(rule, ",")));
    lines.push_back(Cells("maxCost", 7, std::to_string(stage.maxCost), 8));
    lines.push_back(Cells("enemyLevel", 7, std::to_string(stage.level), 8));
    lines.push_back(Cells("map", 7, stage.map, 8));
    lines.push_back(Cells("gameMode", 7, "main", 8));
    lines.push_back(Cells("bgm", 7, stage.bgm, 8));
    lines.push_back(Cells("chest", 7, Optional(stage.chest, -1), 8));
    lines.push_back(Cells("bonusCoin", 7, Optional(stage.bonusCoin, 0), 8));
    lines.push_back(Cells("bonusExp", 7, Optional(stage.bonusExp, 0), 8));
    lines.push_back(Cells("unitLimit", 3, Optional(stage.unitLimit, 0), 4));
    lines.push_back(ListLine("banUnitID", stage.banIDs));
    lines.push_back(ListLine("banCategory", stage.banCategories));
    lines.push_back(ListLine("banRarity", stage.banRarities));
    lines.emplace_back();  // 32
    // Lines 33 to 38: the tile map, one floor row of six tiles per line; the
    // last cell of a line is never read, so every line ends with a comma.
    for (int row = 0; row < 6; ++row) {
        if (stage.closedTiles.empty() || row == 5) {
            lines.emplace_back();
            continue;
        }
        std::string line;
        for (int k = row * 6 + 1; k <= row * 6 + 6; ++k) {
            bool closed = false;
            for (int t : stage.closedTiles) closed = closed || t == k;
            line += closed ? "x," : "o,";
        }
        lines.push_back(line);
    }
    lines.emplace_back();  // 39
    for (const StageOverride& o : stage.overrides)
        lines.push_back(fmt::format("override,,,{},{},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f}", o.unitID, o.level, o.hp,
                                    o.atk, o.def, o.atkSpd, o.moveSpd));

    // Every line but the last ends with a line feed; without overrides the
    // last line (39) is empty, so the file ends with one.
    return fmt::format("{}", fmt::join(lines, "\n"));
}

} // namespace korvath::contentgen
