#pragma once
// HorizontalLayoutGroup: places its children in one row, left to right.

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace korvath {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

    static void Describe(auto& f) { HorizontalOrVerticalLayoutGroup::Describe(f); }
};

} // namespace korvath
