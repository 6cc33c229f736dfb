/*
 * Arranges children in a line along the main axis, which vertical_ selects, and fits each one
 * separately on the other axis. ChildSizes supplies a child's minimum, preferred and flexible
 * sizes, CalculateSizes combines them into the group's own, and SetLayout uses those totals to
 * divide the space it really has.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace korvath {

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::OrderedChildren() const {
    auto children = rectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = LayoutUtility::Sizes(child, axis);
    } else {
        // An uncontrolled child keeps its size, so its minimum and preferred sizes are the same
        // and its slot never shrinks below it.
        s.min = s.preferred = child.sizeDelta[axis];
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) const {
    // Axis 1 is vertical, so this is true when the axis is the one the children are lined up on.
    // There sizes add up; across it the largest child decides.
    bool alongMain = (axis == 1) == vertical_;
    float pad = float(padding.total(axis));
    LayoutSizes total{pad, pad, 0};
    auto children = OrderedChildren();
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(*child, axis);
        if (alongMain) {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (alongMain && !children.empty()) {
        // The loop added a spacing after every child, and the last one has no gap behind it.
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto children = OrderedChildren();
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        float size = OwnSize(axis);
        float alignment = AlignmentOnAxis(childAlignment, axis);
        bool alongMain = (axis == 1) == vertical_;
        if (!alongMain) {
            float inner = size - float(padding.total(axis));
            for (RectTransform* child : children) {
                LayoutSizes s = ChildSizes(*child, axis);
                // A flexible child fills the inner space while others stop at their preferred
                // size. Neither goes below its minimum, even if it then sticks out of the group.
                float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
                float start = GetStartOffset(axis, required);
                if (control) SetChildAlongAxis(*child, axis, start, required);
                else SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta[axis]) * alignment);
            }
            continue;
        }
        LayoutSizes totals = CalculateSizes(axis);
        float pos = float(padding.start(axis));
        float flexibleShare = 0;
        float surplus = size - totals.preferred;
        if (surplus > 0) {
            // With nobody to take the surplus, the whole line is shifted by the alignment.
            // GetStartOffset adds the padding itself, so it is taken out of the total first.
            if (totals.flexible == 0) pos = GetStartOffset(axis, totals.preferred - float(padding.total(axis)));
            else flexibleShare = surplus / totals.flexible;
        }
        // Between the minimum and the preferred sizes when there is not room for all preferred ones.
        float minToPreferred = 0;
        if (totals.min != totals.preferred)
            minToPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
        // Own size 150 with a total minimum of 100 and preferred of 200 puts each child halfway
        // between its two sizes. With a surplus of 60 and flexible sizes 1 and 2, the share is 20
        // and the children grow by 20 and 40.
        for (RectTransform* child : children) {
            LayoutSizes s = ChildSizes(*child, axis);
            float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleShare;
            if (control) SetChildAlongAxis(*child, axis, pos, childSize);
            else SetChildAlongAxis(*child, axis, pos + (childSize - child->sizeDelta[axis]) * alignment);
            pos += childSize + spacing;
        }
    }
}

} // namespace korvath
