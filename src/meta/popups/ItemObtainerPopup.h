#pragma once
// ItemObtainerPopup: builds the obtained-items popup, its own canvas over
// every screen with the manager on it: a dimmed panel holding the slot row in
// a horizontal scroll view and the confirm button, and the hidden slot template.

namespace korvath {

class ItemObtainer;

class ItemObtainerPopup {
public:
    // Sizes, in canvas units, that the reveal and the tests rely on.
    static constexpr float kViewportWidth = 1200;
    static constexpr float kSlotWidth = 160;
    static constexpr float kSlotHeight = 200;
    static constexpr float kSlotSpacing = 40;
    static constexpr int kRowPadding = 20;
    // Drawn over every screen.
    static constexpr int kSortingOrder = 100;

    // A new scene root "ItemObtainer". When a manager already exists the new
    // one logs the duplicate text and its whole tree goes at the end of the
    // frame: callers use ItemObtainer::instance.
    static ItemObtainer& Build();
};

} // namespace korvath
