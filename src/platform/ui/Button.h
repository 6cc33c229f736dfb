#pragma once
// Button: a control that raises onClick when it is clicked (pressed and
// released over it without a drag taking over) while interactable.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace korvath {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;

    static void Describe(auto& f) { Selectable::Describe(f); }
};

} // namespace korvath
