/*
 * Fills an enemy grid squad by squad, then copies it with the stage's rules into a layout that
 * StageLayout turns into text. Each category has an ordered list of candidate slots, and a squad
 * takes the first one whose whole block is free. Earlier entries of the army therefore get the
 * better places, and reordering the army can change the formation or make it fail to fit.
 */
#include "StageText.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "data/tables/StageLayout.h"

namespace korvath::contentgen {
namespace {

using Grid = std::array<std::array<int, StageText::kGrid>, StageText::kGrid>;

// Block slots of a squad: ranks from the front (row 14) to the back (row 2),
// columns from the centre out, with a lane down the middle.
struct Slot {
    int row, column;
};
// Rows are four apart: a squad of 9 starting at 10 fills 10 to 12 and leaves 13 empty. Groups
// above 12 need a fifth row and would run into the next rank.
constexpr std::array<int, 4> kRankRow{14, 10, 6, 2};
// Left edges of blocks three wide: 5-7, 10-12, 1-3 and 14-16. Columns 8 and 9 stay open as the
// lane.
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
        // This lists the four flank slots again, which is harmless: a slot that was refused once
        // is refused again.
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
    // Second choice once the first row is full. For heroes this is row 8, which a three-row squad
    // in the third line also uses.
    for (int c : {8, 9, 6, 11, 4, 13, 2, 15}) slots.push_back({row == 0 ? 1 : 8, c});
    return slots;
}

// Zero marks an empty cell, so unit IDs must not be 0. The bounds are tested before the cell is
// read, but only the upper ones: row and column must not be negative.
bool Free(const Grid& g, int row, int column, int width, int height) {
    for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c)
            if (r >= StageText::kGrid || c >= StageText::kGrid || g[size_t(r)][size_t(c)] != 0) return false;
    return true;
}

bool Place(Grid& g, int unitID, const StageText::UnitShape& shape) {
    const bool single = shape.groupSize <= 1;
    const int width = single ? 1 : 3;
    // Rounds up to full rows of three: 6 soldiers take 2 rows, 7 take 3.
    const int height = single ? 1 : (shape.groupSize + 2) / 3;
    for (const Slot& s : single ? SinglesFor(shape.category) : SlotsFor(shape.category)) {
        if (!Free(g, s.row, s.column, width, height)) continue;
        int left = shape.groupSize;
        // With 7 soldiers the last row gets one, and its other two cells stay 0 for later units.
        for (int r = s.row; r < s.row + height; ++r)
            for (int c = s.column; c < s.column + width && left > 0; ++c, --left) g[size_t(r)][size_t(c)] = unitID;
        return true;
    }
    return false;
}

} // namespace

// On success `error` is left untouched, so callers should pass it in empty.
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

    StageLayout layout;
    for (size_t r = 0; r < grid.size(); ++r)
        for (size_t c = 0; c < grid[r].size(); ++c) layout.unitArray[r][c] = grid[r][c];
    layout.gamerule = stage.rule;
    layout.target = stage.target;
    layout.time = stage.time;
    layout.maxCost = stage.maxCost;
    layout.unitBaseLevel = stage.level;
    layout.map = stage.map;
    layout.gameMode = "main";
    layout.bgm_sound = stage.bgm;
    layout.chest_id = stage.chest;
    layout.bonus_coin = stage.bonusCoin;
    layout.bonus_EXP = stage.bonusExp;
    layout.banUnitCount = stage.unitLimit;
    layout.banUnitID = stage.banIDs;
    layout.banUnitCategoryName = stage.banCategories;
    layout.banUnitRarityName = stage.banRarities;
    // The tile map: one floor row of six tiles per line, or none at all.
    if (!stage.closedTiles.empty()) {
        for (int k = 1; k <= kTiles; ++k) {
            const bool closed = std::find(stage.closedTiles.begin(), stage.closedTiles.end(), k) != stage.closedTiles.end();
            layout.allyFloorArry.push_back(closed ? "x" : "o");
        }
    }
    // Filled by position, so the order must match the members of the layout's override type.
    for (const StageOverride& o : stage.overrides)
        layout.overrides.push_back({0, o.unitID, o.level, o.hp, o.atk, o.def, o.atkSpd, o.moveSpd});
    return StageLayout::Write(layout);
}

} // namespace korvath::contentgen
