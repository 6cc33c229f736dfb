#pragma once
// RectOffset: padding inside a layout group's rectangle, in canvas units.

namespace korvath {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    // Along x: left then right; along y: top then bottom.
    int start(int axis) const { return axis == 0 ? left : top; }
    int total(int axis) const { return axis == 0 ? horizontal() : vertical(); }

    static void Describe(auto& f) {
        f("left", &RectOffset::left);
        f("right", &RectOffset::right);
        f("top", &RectOffset::top);
        f("bottom", &RectOffset::bottom);
    }
};

} // namespace korvath
