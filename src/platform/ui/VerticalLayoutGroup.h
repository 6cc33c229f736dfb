#pragma once
// VerticalLayoutGroup: places its children in one column, top to bottom.

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace korvath {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

    static void Describe(auto& f) { HorizontalOrVerticalLayoutGroup::Describe(f); }
};

} // namespace korvath
