#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row or one column, with
// spacing between them. With child control the group sets their sizes from
// their minimum, preferred and flexible sizes; with force expand the space
// left over is shared out among them.

#include "platform/ui/LayoutGroup.h"

namespace korvath {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    LayoutSizes CalculateSizes(int axis) const override;
    void SetLayout() override;

    static void Describe(auto& f) {
        LayoutGroup::Describe(f);
        f("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
        f("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
        f("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
        f("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
        f("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
        f("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes ChildSizes(const RectTransform& child, int axis) const;
    std::vector<RectTransform*> OrderedChildren() const;
    bool vertical_;
};

} // namespace korvath
