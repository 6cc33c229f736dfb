#pragma once
// BattleControls: builds the battle HUD's control buttons: speed, pause,
// automatic skills and menu in the top right corner, the minimap and the
// tutorial on the right edge.

namespace korvath {

struct HudParts;

class BattleControls {
public:
    static void Build(const HudParts& parts);
};

} // namespace korvath
