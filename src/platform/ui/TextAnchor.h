#pragma once
// TextAnchor: where text sits in its rectangle, and where a layout group
// puts its children: rows from the top, columns from the left.

namespace korvath {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 along x (left to right) or y (top to bottom).
inline float AlignmentOnAxis(TextAnchor a, int axis) {
    int i = int(a);
    return axis == 0 ? float(i % 3) * 0.5f : float(i / 3) * 0.5f;
}

} // namespace korvath
