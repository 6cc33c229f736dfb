#pragma once
// StageText: turns a stage design into its stage layout text: it places the
// army on the 18 by 18 enemy grid and hands the layout to the game's writer
// (StageLayout). Squads stand in blocks, archers at the back, riders on the
// flanks, heroes between the lines and siege engines behind everything.

#include <map>
#include <string>
#include <string_view>

#include "StageDesign.h"
#include "data/tables/StageLayout.h"

namespace korvath::contentgen {

class StageText {
public:
    struct UnitShape {
        std::string category;
        int groupSize = 1;
    };
    using Shapes = std::map<int, UnitShape>;

    static constexpr int kGrid = StageLayout::kGridSize;
    static constexpr int kTiles = 30;

    // Empty with `error` set when the army does not fit on the grid.
    static std::string Write(const StageDesign& stage, const Shapes& shapes, std::string& error);
};

} // namespace korvath::contentgen
