/*
 * Shared steps for the layout groups: collecting the children that take part, finding the aligned
 * start and writing a child's place. Positions count from the group's upper-left corner,
 * rightwards and downwards.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace korvath {

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children())
        if (auto* rt = child->gameObject().GetComponent<RectTransform>(); rt && LayoutUtility::TakesPart(*rt))
            out.push_back(rt);
    return out;
}

float LayoutGroup::OwnSize(int axis) const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->rect().size()[axis] : 0;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + float(padding.total(axis));
    // Size 300, padding 10 on both sides and content 200 leave 80; alignment 0.5 starts at 10 + 40
    // = 50. Content that is too large makes this negative, so it overflows according to the
    // alignment.
    float surplus = OwnSize(axis) - required;
    return float(padding.start(axis)) + surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, std::optional<float> size) {
    float s = size ? *size : child.sizeDelta[axis];
    if (size) child.sizeDelta[axis] = s;
    // Pinned to the upper-left corner: x grows to the right, y grows downwards.
    child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    // The position refers to the pivot: pos 10, size 100 and pivot 0.5 give x = 60, or y = -60 on
    // the other axis.
    if (axis == 0) child.anchoredPosition.x = pos + s * child.pivot.x;
    else child.anchoredPosition.y = -pos - s * (1 - child.pivot.y);
}

} // namespace korvath
