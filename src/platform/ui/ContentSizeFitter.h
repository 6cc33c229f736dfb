#pragma once
// ContentSizeFitter: sizes its own rectangle to what its content wants (its
// layout group's or its text's minimum or preferred size), per axis; the
// usual partner of a scroll view's content.

#include "platform/core/GameObject.h"

namespace korvath {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void Describe(auto& f) {
        f("horizontalFit", &ContentSizeFitter::horizontalFit);
        f("verticalFit", &ContentSizeFitter::verticalFit);
    }
};

} // namespace korvath
