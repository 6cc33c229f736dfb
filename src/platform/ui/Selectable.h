#pragma once
// Selectable: the base of the controls (Button, Toggle, Slider): the
// interactable switch and the tint its target graphic takes when the pointer
// is over it, presses it, or the control is not interactable.

#include "platform/core/GameObject.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace korvath {


class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Defaults to the graphic on the same object.
    Ref<Graphic> targetGraphic;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

    static void Describe(auto& f) {
        f("interactable", &Selectable::interactable);
        f("transition", &Selectable::transition);
        f("colors", &Selectable::colors);
        f("targetGraphic", &Selectable::targetGraphic);
    }

protected:
    void ApplyTint();

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace korvath
