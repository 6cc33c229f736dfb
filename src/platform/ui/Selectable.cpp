/*
 * Pointer events set two flags, currentState derives the state from them and from IsInteractable,
 * and ApplyTint passes the matching colour to the graphic. The handlers tint at once; LateUpdate
 * tints again, which picks up changes made directly to the public fields.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"

namespace korvath {

Selectable::State Selectable::currentState() const {
    // Order matters: Disabled wins over the pointer flags. A press dragged off the control shows
    // Normal, and Pressed again on return.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Cleared so that the control does not come back pressed or highlighted when enabled again.
    pointerInside_ = pointerDown_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = true;
    // A touch has no hover: being pressed means being under the finger.
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    // A lifted finger hovers over nothing, while the mouse stays inside and leaves the control
    // highlighted.
    if (e.pointerId >= 0) pointerInside_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // White removes a tint applied earlier.
        g->SetTint(glm::vec4(1));
        return;
    }
    glm::vec4 tint = colors.normalColor;
    switch (currentState()) {
        case State::Normal: tint = colors.normalColor; break;
        case State::Highlighted: tint = colors.highlightedColor; break;
        case State::Pressed: tint = colors.pressedColor; break;
        case State::Disabled: tint = colors.disabledColor; break;
    }
    g->SetTint(tint * colors.colorMultiplier);
}

} // namespace korvath
