#pragma once
// LayoutElement: overrides the sizes a layout group or size fitter reads
// from a widget (negative: not set), or takes it out of its parent's layout.

#include "platform/core/GameObject.h"

namespace korvath {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    // Share of the space left over after preferred sizes.
    float flexibleWidth = -1;
    float flexibleHeight = -1;

    static void Describe(auto& f) {
        f("ignoreLayout", &LayoutElement::ignoreLayout);
        f("minWidth", &LayoutElement::minWidth);
        f("minHeight", &LayoutElement::minHeight);
        f("preferredWidth", &LayoutElement::preferredWidth);
        f("preferredHeight", &LayoutElement::preferredHeight);
        f("flexibleWidth", &LayoutElement::flexibleWidth);
        f("flexibleHeight", &LayoutElement::flexibleHeight);
    }
};

} // namespace korvath
