#pragma once
// StageText: writes a stage design as the stage layout text the battle reads:
// the 18 by 18 enemy grid, the rule lines, the ban lines, the tile map and
// the override lines. Squads stand in blocks, archers at the back, riders on
// the flanks, heroes between the lines and siege engines behind everything.

#include <map>
#include <string>
#include <string_view>

#include "StageDesign.h"

namespace korvath::contentgen {

class StageText {
public:
    struct UnitShape {
        std::string category;
        int groupSize = 1;
    };
    using Shapes = std::map<int, UnitShape>;

    static constexpr int kGrid = 18;
    static constexpr int kTiles = 30;

    // Empty with `error` set when the army does not fit on the grid.
    static std::string Write(const StageDesign& stage, const Shapes& shapes, std::string& error);
};

} // namespace korvath::contentgen
