#pragma once
// TopBarPanel: builds the battle HUD's top bar: the stage title, the rule
// row (GameRulePanel), the army power, the enemy's composition by unit type
// and the button that opens the enemy info panel.

namespace korvath {

struct HudParts;

class TopBarPanel {
public:
    // The bar's height in canvas units on a landscape and on a portrait screen.
    static constexpr float kLandscapeHeight = 156;
    static constexpr float kPortraitHeight = 228;

    static void Build(const HudParts& parts);
};

} // namespace korvath
