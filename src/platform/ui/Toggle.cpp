/*
 * Holds an on/off state and enables the linked graphic to match it, whether the change comes from
 * code, a click or start-up.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Toggle);

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
    // Setting the current state again raises no event, so listeners may set it back without
    // looping.
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

} // namespace korvath
