/*
 * Merges up to three sources into one set of sizes, in a fixed order: the object's layout group,
 * then its text, then its LayoutElement. The group and the text can only raise a value, while the
 * LayoutElement replaces it. A component that is disabled counts as absent.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace korvath {

LayoutSizes LayoutUtility::Sizes(const RectTransform& rect, int axis) {
    LayoutSizes s;
    GameObject& object = rect.gameObject();
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled()) {
        LayoutSizes g = group->CalculateSizes(axis);
        s.min = std::max(s.min, g.min);
        s.preferred = std::max(s.preferred, g.preferred);
        s.flexible = std::max(s.flexible, g.flexible);
    }
    if (auto* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled())
        s.preferred = std::max(s.preferred, text->preferredSize()[axis]);
    if (auto* e = object.GetComponent<LayoutElement>(); e && e->isActiveAndEnabled()) {
        float min = axis == 0 ? e->minWidth : e->minHeight;
        float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // A negative field means not set; zero counts as a value. Text 80 wide with preferredWidth
        // 50 gives 50.
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    // Comes after the overrides, so min 60 with preferred 50 still gives preferred 60.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

bool LayoutUtility::TakesPart(const RectTransform& rect) {
    if (!rect.gameObject().activeInHierarchy()) return false;
    auto* e = rect.gameObject().GetComponent<LayoutElement>();
    return !(e && e->isActiveAndEnabled() && e->ignoreLayout);
}

} // namespace korvath
