#pragma once
// LiveBattlePanel: builds the battle HUD's live display under the top bar:
// the battle timer, the two armies' strength bars and counts of a main
// battle, and the goal bar of a daily level (both groups hidden until the
// battle starts).

namespace korvath {

struct HudParts;

class LiveBattlePanel {
public:
    static void Build(const HudParts& parts);
};

} // namespace korvath
