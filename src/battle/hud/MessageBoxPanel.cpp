/*
 * Builds a dark box with a stretched label on the canvas itself, not on the layer that moves away,
 * and hands both to UIManager.
 */
#include "battle/hud/MessageBoxPanel.h"

#include "battle/hud/HudWidgets.h"
#include "battle/hud/UIManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

void MessageBoxPanel::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    RectTransform& message = w.Node("MessageBox", parts.hud, W::kCenter, {0, 80}, {620, 96});
    // The backdrop takes no pointer hits of its own.
    w.Fill(message, {0, 0, 0, 0.8f}).raycastTarget = false;
    parts.ui.msg_text = &w.StretchedLabel("MessageText", message.transform(), "", 32);
    parts.ui.msg_obj = &W::Hidden(message.gameObject());
}

} // namespace korvath
