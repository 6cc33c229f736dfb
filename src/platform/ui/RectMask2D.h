#pragma once
// RectMask2D: clips everything below it to its rectangle, for drawing and
// for the pointer (a scroll view's viewport).

#include "platform/core/GameObject.h"

namespace korvath {

class RectMask2D : public Behaviour {
public:
    static void Describe(auto&) {}
};

} // namespace korvath
