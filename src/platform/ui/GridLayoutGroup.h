#pragma once
// GridLayoutGroup: places its children in cells of one size, filling rows
// (or columns) from a start corner; the number of columns or rows is fixed,
// or as many as fit the group's rectangle.

#include <glm/vec2.hpp>

#include "platform/ui/LayoutGroup.h"

namespace korvath {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    // Horizontal fills a row before starting the next one.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes CalculateSizes(int axis) const override;
    void SetLayout() override;

    static void Describe(auto& f) {
        LayoutGroup::Describe(f);
        f("cellSize", &GridLayoutGroup::cellSize);
        f("spacing", &GridLayoutGroup::spacing);
        f("startCorner", &GridLayoutGroup::startCorner);
        f("startAxis", &GridLayoutGroup::startAxis);
        f("constraint", &GridLayoutGroup::constraint);
        f("constraintCount", &GridLayoutGroup::constraintCount);
    }
};

} // namespace korvath
