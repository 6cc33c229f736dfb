/*
 * Registers the button and raises onClick for left clicks while it is interactable.
 */
#include "platform/ui/Button.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    onClick.Raise();
}

} // namespace korvath
