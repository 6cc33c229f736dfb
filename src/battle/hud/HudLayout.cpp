/*
 * Refits the HUD's canvas to the screen each frame and swaps registered widgets between two
 * placements. InPortrait fills the list of entries, and Fit applies one side of each when the
 * shape differs from the one in use. Both read shape_, which is how late widgets catch up.
 */
#include "battle/hud/HudLayout.h"

#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(HudLayout);

HudLayout::Placement HudLayout::Placement::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return {anchor, anchor, anchor, position, size};
}

HudLayout::Placement HudLayout::Placement::AcrossWidth(float anchorY, float y, float height, float inset) {
    // The anchors span the parent, so the size is relative to its width: an inset of 20 in a
    // parent 720 wide leaves 680.
    return {{0, anchorY}, {1, anchorY}, {0.5f, anchorY}, {0, y}, {-2 * inset, height}};
}

HudLayout::Placement HudLayout::Placement::Of(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

void HudLayout::Placement::ApplyTo(RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

HudLayout::Shape HudLayout::ShapeOf(glm::vec2 screen) {
    // A square screen counts as landscape.
    return screen.y > screen.x ? Shape::Portrait : Shape::Landscape;
}

// Call it once the rectangle is parented and has its landscape placement, since that is recorded
// here. With no HudLayout above, nothing is registered.
void HudLayout::InPortrait(RectTransform& rect, const Placement& portrait) {
    HudLayout* layout = nullptr;
    for (Transform* t = &rect.transform(); t && !layout; t = t->parent())
        layout = t->gameObject().GetComponent<HudLayout>();
    if (!layout) return;
    layout->entries_.push_back({Ref<RectTransform>(&rect), Placement::Of(rect), portrait});
    // Built after a fit: take the arrangement in use at once.
    if (layout->shape_ == Shape::Portrait) portrait.ApplyTo(rect);
}

void HudLayout::Fit(glm::vec2 screen) {
    const Shape shape = ShapeOf(screen);
    if (Canvas* canvas = gameObject().GetComponent<Canvas>()) {
        const glm::vec2 reference = shape == Shape::Portrait ? kPortraitReference : kLandscapeReference;
        canvas->referenceResolution = reference;
        // Match the side the screen is short of, so the whole reference rectangle fits.
        canvas->matchWidthOrHeight = screen.x * reference.y >= screen.y * reference.x ? 1.0f : 0.0f;
    }
    // The canvas is set before this check, because its match can change within one shape: 1600 by
    // 720 matches the height, 1024 by 768 the width.
    if (shape_ == shape) return;
    shape_ = shape;
    for (const Entry& e : entries_)
        if (e.rect) (shape == Shape::Portrait ? e.portrait : e.landscape).ApplyTo(*e.rect);
}

void HudLayout::Update() { Fit(Screen::size()); }

} // namespace korvath
