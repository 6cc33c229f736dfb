/*
 * Builds small widget trees on a 1280x720 canvas, steps a frame and compares the resulting
 * rectangles with hand-computed numbers. Screen coordinates start at the bottom-left corner with y
 * pointing up, so a widget nearer the top has the larger y. The first tests cover anchors, canvas
 * scaling and local scale; the later ones let layout components place the children. After each
 * change to a widget or group a frame is stepped before the rectangles are read again.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "UITestFixture.h"

namespace korvath {
namespace {

// Compares with a tolerance of 0.01 because scaled layouts give fractions; `what` names the widget
// when several are checked in one test.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what = "") {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

class LayoutTest : public test::UITest {};

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceWidgetsOnA720pScreen) {
    // The pivot lands at 640 + 100, 360 + 50 = (740, 410), and half the size is taken off to get
    // the corner (640, 360).
    RectTransform& centred = Widget("Centred", nullptr, {100, 50}, {200, 100});
    RectTransform& corner = Widget("Corner", nullptr, {-20, -20}, {100, 50});
    // With anchors and pivot at the top-right corner, the widget's own top-right corner sits 20
    // units inside the screen's: 1280 - 20 - 100 = 1160 and 720 - 20 - 50 = 650.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    RectTransform& bar = Widget("Bar", nullptr, {0, 10}, {-40, 80});
    // Where the anchors are apart, sizeDelta is added to the distance between them, so -40 gives a
    // width of 1280 - 40 = 1240, centred with 20 free on either side.
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    RectTransform& inner = Widget("Inner", &centred.transform(), {0, 0}, {0, 0});
    // Stretching ties the edges to the parent, and the offsets then pull each one in by 10,
    // turning 200x100 into 180x80.
    inner.Stretch();
    inner.SetOffsetMin({10, 10});
    inner.SetOffsetMax({-10, -10});
    Frames(1);

    ExpectRect(canvasRect_->screenRect(), 0, 0, 1280, 720, "canvas");
    ExpectRect(centred.screenRect(), 640, 360, 200, 100, "centred");
    ExpectRect(corner.screenRect(), 1160, 650, 100, 50, "corner");
    ExpectRect(bar.screenRect(), 20, 10, 1240, 80, "bar");
    ExpectRect(inner.screenRect(), 650, 370, 180, 80, "inner");
    // rect() is measured from the widget's own pivot, so a centred pivot puts the lower-left
    // corner at minus half the size.
    ExpectRect(centred.rect(), -100, -50, 200, 100, "own units");
}

// A layout made for 1280x720 keeps its margins in canvas units on other screens.
TEST_F(LayoutTest, ScaleWithScreenSizeKeepsTheLayoutOnPhoneAndTabletScreens) {
    RectTransform& corner = Widget("Corner", nullptr, {-20, -20}, {100, 50});
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    RectTransform& bar = Widget("Bar", nullptr, {0, 0}, {-40, 80});
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};

    struct Case { int w, h; float match; float scale; };
    // Match 0 takes the width ratio, match 1 the height ratio, and 0.5 the geometric mean of both.
    // For 2340x1080 the ratios are 1.828 and 1.5, and their mean is about 1.656.
    for (const Case& c : {Case{1280, 720, 0.5f, 1}, Case{2340, 1080, 0.5f, std::sqrt(2340.0f / 1280 * 1.5f)},
                          Case{2340, 1080, 1, 1.5f}, Case{2340, 1080, 0, 2340.0f / 1280},
                          Case{1080, 2340, 0, 1080.0f / 1280}, Case{2048, 1536, 0.5f, std::sqrt(1.6f * 1536 / 720)}}) {
        Screen::SetSize(c.w, c.h);
        canvas_->matchWidthOrHeight = c.match;
        Frames(1);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        EXPECT_NEAR(canvas_->ScaleFor(Screen::size()), c.scale, 1e-4);
        ExpectRect(canvasRect_->screenRect(), 0, 0, float(c.w), float(c.h), "canvas");
        float s = c.scale;
        // Margin plus size is 120 by 70 canvas units. At scale 1.5 on 2340x1080 the corner is
        // therefore at 2340 - 180 = 2160 and 1080 - 105 = 975.
        ExpectRect(corner.screenRect(), float(c.w) - 120 * s, float(c.h) - 70 * s, 100 * s, 50 * s, "corner");
        // Only the margins scale here: the bar is w / s - 40 canvas units wide, which is w - 40 *
        // s in pixels.
        ExpectRect(bar.screenRect(), 20 * s, 0, float(c.w) - 40 * s, 80 * s, "bar");
    }
}

TEST_F(LayoutTest, LocalScaleScalesAboutThePivotAndMirroringKeepsTheRect) {
    RectTransform& w = Widget("W", nullptr, {0, 0}, {100, 40});
    // The pivot corner stays at the screen centre (640, 360). Doubling x widens the widget to the
    // right, and the negative y folds it downwards, so it covers y 320 to 360 with a positive
    // height.
    w.pivot = {0, 0};
    w.transform().SetLocalScale({2, -1, 0});  // z is ignored by UI
    RectTransform& child = Widget("Child", &w.transform(), {10, 0}, {10, 10});
    Frames(1);
    ExpectRect(w.screenRect(), 640, 320, 200, 40);
    // The mirroring is lost in the rectangle but kept as the sign of the scale.
    EXPECT_EQ(w.screenScale(), glm::vec2(2, -1));
    // In the parent's units the child covers x 55 to 65 and y 15 to 25. Scaled and mirrored about
    // (640, 360), that becomes x 750 to 770 and y 335 to 345.
    ExpectRect(child.screenRect(), 750, 335, 20, 10, "child");
}

class GroupTest : public test::UITest {
protected:
    // A 400x100 row with three fixed-size children A, B, C.
    HorizontalLayoutGroup& Row() {
        // Centred on the screen, the row covers x 440 to 840 and y 310 to 410; the expected
        // positions in the tests below follow from these edges.
        RectTransform& row = Widget("Row", nullptr, {0, 0}, {400, 100});
        auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        group.padding = {10, 10, 5, 5};
        group.spacing = 10;
        // With control and expansion off, the children keep their own sizes and the group only
        // positions them.
        group.childControlWidth = group.childControlHeight = false;
        group.childForceExpandWidth = group.childForceExpandHeight = false;
        // The start position 999 is far from any expected result, so a child the group failed to
        // place would show up.
        for (auto [name, width] : {std::pair{"A", 50.0f}, {"B", 60.0f}, {"C", 70.0f}})
            Widget(name, &row.transform(), {999, 999}, {width, 20});
        return group;
    }
    // Looks the child up by its full path, so it works only for children of the widget built by
    // Row().
    float X(const char* name) {
        return GameObject::Find(std::string("Canvas/Row/") + name)->GetComponent<RectTransform>()->screenRect().x;
    }
};

TEST_F(GroupTest, HorizontalGroupFollowsSiblingOrderAndSkipsInactiveChildren) {
    HorizontalLayoutGroup& group = Row();
    Frames(1);
    EXPECT_FLOAT_EQ(X("A"), 450);
    EXPECT_FLOAT_EQ(X("B"), 510);
    EXPECT_FLOAT_EQ(X("C"), 580);
    RectTransform* a = group.transform().Find("A")->gameObject().GetComponent<RectTransform>();
    ExpectRect(a->screenRect(), 450, 385, 50, 20, "top-left aligned");

    // C now leads: 450, then 450 + 70 + 10 = 530 for A and 530 + 50 + 10 = 590 for B.
    group.transform().Find("C")->SetAsFirstSibling();
    Frames(1);
    EXPECT_FLOAT_EQ(X("C"), 450);
    EXPECT_FLOAT_EQ(X("A"), 530);
    EXPECT_FLOAT_EQ(X("B"), 590);

    // An inactive child gives up both its width and its spacing, so B moves into A's place at 530.
    a->gameObject().SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(X("B"), 530);

    group.childAlignment = TextAnchor::MiddleRight;
    Frames(1);
    // Content is 70 + 10 + 60 wide; right-aligned inside the right padding.
    EXPECT_FLOAT_EQ(X("B"), 840 - 10 - 60);
    EXPECT_FLOAT_EQ(X("C"), 840 - 10 - 60 - 10 - 70);
}

TEST_F(GroupTest, ForceExpandSharesTheSpaceWithoutResizingUncontrolledChildren) {
    HorizontalLayoutGroup& group = Row();
    group.childForceExpandWidth = true;
    Frames(1);
    // 400 - 20 padding - 20 spacing - 180 children = 180 spare, 60 more per cell.
    EXPECT_FLOAT_EQ(X("A"), 450);
    // Cells are the child's width plus 60, so A's is 110 and B's 120. Each child stays at the left
    // of its cell.
    EXPECT_FLOAT_EQ(X("B"), 450 + 110 + 10);
    EXPECT_FLOAT_EQ(X("C"), 450 + 110 + 10 + 120 + 10);
}

TEST_F(GroupTest, VerticalGroupSizesControlledChildrenFromPreferredAndFlexibleSizes) {
    RectTransform& column = Widget("Column", nullptr, {0, 0}, {200, 300});
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    // Without forced expansion the three rows stay at 50 and the lower 150 units of the column
    // remain empty.
    group.childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (const char* name : {"R0", "R1", "R2"}) {
        rows.push_back(&Widget(name, &column.transform(), {0, 0}, {5, 5}));
        rows.back()->gameObject().AddComponent<LayoutElement>().preferredHeight = 50;
    }
    Frames(1);
    float top = 360 + 150;
    for (size_t i = 0; i < rows.size(); ++i)
        ExpectRect(rows[i]->screenRect(), 540, top - 50 * float(i + 1), 200, 50, rows[i]->name().c_str());

    // The two fixed rows keep 100 of the 300 units, and the only flexible row receives the other
    // 200 whatever its preferred 50.
    rows[1]->gameObject().GetComponent<LayoutElement>()->flexibleHeight = 1;
    Frames(1);
    ExpectRect(rows[1]->screenRect(), 540, top - 50 - 200, 200, 200, "flexible row takes the rest");
    ExpectRect(rows[2]->screenRect(), 540, top - 300, 200, 50, "last row");
}

TEST_F(GroupTest, GridFillsRowsFromTheStartCorner) {
    RectTransform& grid = Widget("Grid", nullptr, {0, 0}, {330, 210});
    auto& g = grid.gameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 100};
    g.spacing = {10, 10};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Widget("Cell" + std::to_string(i), &grid.transform(), {0, 0}, {1, 1}));
    Frames(1);
    // The 330x210 grid is centred, so its top-left corner is at (475, 465).
    glm::vec2 topLeft{640 - 165, 360 + 105};
    ExpectRect(cells[0]->screenRect(), topLeft.x, topLeft.y - 100, 100, 100, "first");
    ExpectRect(cells[2]->screenRect(), topLeft.x + 220, topLeft.y - 100, 100, 100, "end of first row");
    // Index 4 with three columns is row 1, column 1: one step of 110 to the right, and 100 + 10 +
    // 100 down to its lower edge.
    ExpectRect(cells[4]->screenRect(), topLeft.x + 110, topLeft.y - 210, 100, 100, "second row");

    g.startCorner = GridLayoutGroup::Corner::UpperRight;
    Frames(1);
    // Three columns take 320 of the 330 units. Only the order inside that block is mirrored, so
    // the first cell ends at 320 and not at the grid's right edge.
    ExpectRect(cells[0]->screenRect(), topLeft.x + 220, topLeft.y - 100, 100, 100, "mirrored");
}

TEST_F(GroupTest, ContentSizeFitterGrowsAScrollContentWithItsRows) {
    RectTransform& content = Widget("Content", nullptr, {0, 0}, {0, 0});
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    // With the pivot on the top edge, a growing height extends the content downwards while its top
    // stays at 720.
    content.pivot = {0.5f, 1};
    auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group.spacing = 5;
    group.childForceExpandHeight = false;
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i)
        Widget("Row" + std::to_string(i), &content.transform(), {0, 0}, {1, 1})
            .gameObject().AddComponent<LayoutElement>().preferredHeight = 40;
    Frames(1);
    // Five rows of 40 and four gaps of 5 make 220; the width comes from the anchors and not from
    // the fitter.
    ExpectRect(content.screenRect(), 0, 720 - 220, 1280, 220);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(content, 1), 220);

    GameObject::Find("Canvas/Content/Row4")->SetActive(false);
    Frames(1);
    // Four rows and three gaps are left: 160 + 15.
    EXPECT_FLOAT_EQ(content.rect().height, 175);
}

} // namespace
} // namespace korvath
