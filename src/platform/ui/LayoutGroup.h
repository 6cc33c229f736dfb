#pragma once
// LayoutGroup: the base of the components that place their children
// (horizontal, vertical and grid groups). Children take part when they are
// active, have a RectTransform and are not marked to ignore layout; they are
// placed in sibling order, pinned to the group's upper-left corner.

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace korvath {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The group's own sizes along an axis, from its children.
    virtual LayoutSizes CalculateSizes(int axis) const = 0;
    // Places the children inside the group's rectangle as of the last layout.
    virtual void SetLayout() = 0;

    std::vector<RectTransform*> rectChildren() const;

    static void Describe(auto& f) {
        f("padding", &LayoutGroup::padding);
        f("childAlignment", &LayoutGroup::childAlignment);
    }

protected:
    // Where content of this size (padding excluded) starts along the axis, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // pos is from the group's left edge (x) or top edge (y); no size keeps the child's own.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, std::optional<float> size = std::nullopt);
    float OwnSize(int axis) const;
};

} // namespace korvath
