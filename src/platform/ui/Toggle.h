#pragma once
// Toggle: an on/off control; a click flips it. Its graphic (the check mark)
// is shown only while it is on.

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace korvath {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Shown while on.
    Ref<Graphic> graphic;
    // Raised with the new state whenever it changes through SetIsOn or a click.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void Awake() override;
    void OnPointerClick(PointerEventData& e) override;

    static void Describe(auto& f) {
        Selectable::Describe(f);
        f("isOn", &Toggle::isOn_);
        f("graphic", &Toggle::graphic);
    }

private:
    void ShowGraphic();
    bool isOn_ = true;
};

} // namespace korvath
