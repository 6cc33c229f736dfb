#pragma once
// HudWidgets: the battle HUD's look on the shared widget builder (its
// colours; every button plays the click) and HudParts, what each panel
// builder of the HUD is handed.

#include <glm/vec4.hpp>

#include "platform/ui/WidgetBuilder.h"

namespace korvath {

class GameObject;
class Transform;
class UIManager;

struct HudParts {
    // Holds the battle's components (UIManager, PlayerUnitData, ...), still inactive.
    GameObject& manager;
    UIManager& ui;
    // The HUD's canvas, and "HudPanel" on it: the layer that moves away when the battle starts.
    Transform& hud;
    Transform& layer;
    // The HUD's look.
    const WidgetBuilder& w;
};

class HudWidgets {
public:
    static constexpr glm::vec4 kPanelColor{0.08f, 0.1f, 0.14f, 0.85f};
    static constexpr glm::vec4 kButtonColor{0.2f, 0.36f, 0.62f, 1};
    static constexpr glm::vec4 kStartColor{0.85f, 0.55f, 0.12f, 1};
    static constexpr glm::vec4 kTextColor{1, 1, 1, 1};

    static const WidgetBuilder& builder();
};

} // namespace korvath
