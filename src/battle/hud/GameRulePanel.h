#pragma once
// GameRulePanel: builds the stage rules' part of the battle HUD: the row the
// rule icons go in, the hidden icon template the HUD clones into it, and the
// rule info panel a tapped icon opens.

namespace korvath {

struct HudParts;
class Transform;

class GameRulePanel {
public:
    // The row goes into the top bar, the template onto the canvas, the info panel onto the HUD layer.
    static void Build(const HudParts& parts, Transform& topBar);
};

} // namespace korvath
