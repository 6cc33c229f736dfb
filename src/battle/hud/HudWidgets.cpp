/*
 * Makes the HUD's styled widget builder once, on the first call, and returns a reference to that
 * same object afterwards, so its callers share one look.
 */
#include "battle/hud/HudWidgets.h"

#include "platform/core/GameObject.h"
#include "shell/UISoundPlayer.h"

namespace korvath {

const WidgetBuilder& HudWidgets::builder() {
    static const WidgetBuilder widgets([] {
        WidgetStyle style;
        style.textColor = kTextColor;
        style.buttonColor = kButtonColor;
        style.buttonFontSize = 26;
        style.onButtonMade = [](GameObject& button) { button.AddComponent<UISoundPlayer>(); };  // the click
        return style;
    }());
    return widgets;
}

} // namespace korvath
