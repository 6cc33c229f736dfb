#pragma once
// LayoutUtility: the minimum, preferred and flexible sizes of a widget along
// an axis (0 x, 1 y), from its LayoutElement, its own layout group or its
// text, as layout groups and size fitters read them.

namespace korvath {

class RectTransform;

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutUtility {
public:
    static LayoutSizes Sizes(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis) { return Sizes(rect, axis).min; }
    static float GetPreferredSize(const RectTransform& rect, int axis) { return Sizes(rect, axis).preferred; }
    static float GetFlexibleSize(const RectTransform& rect, int axis) { return Sizes(rect, axis).flexible; }
    // Takes part in its parent's layout: active, and no LayoutElement that ignores layout.
    static bool TakesPart(const RectTransform& rect);
};

} // namespace korvath
