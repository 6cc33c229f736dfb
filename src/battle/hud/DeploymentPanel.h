#pragma once
// DeploymentPanel: builds the battle HUD's deployment layer: the unit bar
// with its type filters and cards, the card template and the floating card a
// drag carries, the start and clear-all buttons, and the battlefield markers
// of the placement. The HUD layer's controller slides the unit bar away for
// the overview.

namespace korvath {

struct HudParts;
class Transform;

class DeploymentPanel {
public:
    // The unit bar's height in canvas units on a landscape and on a portrait screen.
    static constexpr float kBarHeight = 196;
    static constexpr float kPortraitBarHeight = 250;
    // On a landscape screen the tabs and cards start here, right of the cost panel.
    static constexpr float kBarContentLeft = 362;

    // The layer ("UnitPlaceLayer"), which the camera buttons join.
    static Transform& Build(const HudParts& parts);
};

} // namespace korvath
