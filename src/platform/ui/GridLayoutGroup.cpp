/*
 * Measures and fills a grid of equal cells. CalculateSizes reports the space wanted on one axis,
 * and SetLayout turns each child's index into a column and a row, then into a position. With a
 * flexible constraint the height depends on how many columns fit the group's current width, so the
 * width must be settled before the sizes for axis 1 are asked for.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(GridLayoutGroup);

namespace {
// Rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
} // namespace

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) const {
    int n = int(rectChildren().size());
    // A count below 1 is treated as 1, which also keeps it usable as a divisor.
    int count = std::max(constraintCount, 1);
    LayoutSizes s;
    if (axis == 0) {
        // When flexible, the group can shrink to one column but prefers a near-square grid: 10
        // children ask for 4 columns.
        int minColumns = 1, preferredColumns = int(std::ceil(std::sqrt(double(n))));
        if (constraint == Constraint::FixedColumnCount) minColumns = preferredColumns = count;
        else if (constraint == Constraint::FixedRowCount) minColumns = preferredColumns = CeilDiv(n, count);
        auto width = [&](int columns) {
            // One spacing comes off because gaps lie only between cells: 3 columns of 100 with
            // spacing 10 need 320 plus padding.
            return float(padding.horizontal()) + (cellSize.x + spacing.x) * float(columns) - spacing.x;
        };
        s.min = width(minColumns);
        s.preferred = width(preferredColumns);
    } else {
        int rows;
        if (constraint == Constraint::FixedColumnCount) {
            rows = CeilDiv(n, count);
        } else if (constraint == Constraint::FixedRowCount) {
            rows = count;
        } else {
            float width = OwnSize(0);
            int columns = std::max(1, int(std::floor((width - float(padding.horizontal()) + spacing.x + 0.001f) /
                                                     (cellSize.x + spacing.x))));
            rows = CeilDiv(n, columns);
        }
        s.min = s.preferred = float(padding.vertical()) + (cellSize.y + spacing.y) * float(rows) - spacing.y;
    }
    return s;
}

void GridLayoutGroup::SetLayout() {
    auto children = rectChildren();
    int n = int(children.size());
    if (n == 0) return;
    glm::vec2 size{OwnSize(0), OwnSize(1)};
    int count = std::max(constraintCount, 1);
    int cellsX, cellsY;
    auto fit = [&](int axis) {
        float step = cellSize[axis] + spacing[axis];
        if (step <= 0) return INT_MAX;
        // The added spacing makes up for the last cell having no gap after it, and 0.001 absorbs
        // rounding: 320 free with a step of 110 gives 330.001 / 110, so 3 cells.
        return std::max(1, int(std::floor((size[axis] - float(padding.total(axis)) + spacing[axis] + 0.001f) / step)));
    };
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = fit(0);
        cellsY = fit(1);
    }
    // Splits the corner into its right and lower halves: LowerLeft is 2, giving cornerX 0 and
    // cornerY 1.
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perLine, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perLine = cellsX;
        // Counts only cells in use, so that alignment moves the occupied block: 5 children with
        // room for 4 columns and 10 rows use 4 by 2.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perLine));
    } else {
        perLine = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perLine));
    }
    glm::vec2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                       float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors the column for a right-hand corner: with 3 columns in use, the first child lands
        // in column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

} // namespace korvath
