#pragma once
// TopBarPanel: builds the battle HUD's top bar: the stage title, the rule
// row (GameRulePanel), the army power, the enemy's composition by unit type
// and the button that opens the enemy info panel.

#include <string>

namespace korvath {

struct HudParts;
class Text;
class Transform;
class WidgetBuilder;

class TopBarPanel {
public:
    // The bar's height in canvas units on a landscape and on a portrait screen.
    static constexpr float kLandscapeHeight = 156;
    static constexpr float kPortraitHeight = 228;

    static void Build(const HudParts& parts);
    // The stage title's label under `parent` (which spans the screen's width at its top), placed as in the bar.
    static Text& Title(const WidgetBuilder& w, Transform& parent, const std::string& name);
};

} // namespace korvath
