// The HUD's fit to the screen's shape: the reference rectangle always fits
// inside the canvas, and widgets move into their portrait arrangement and
// back when the screen turns.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/hud/HudLayout.h"
#include "platform/input/Screen.h"
#include "platform/ui/UITestFixture.h"
#include "platform/ui/WidgetBuilder.h"

namespace korvath {
namespace {

using W = WidgetBuilder;
using P = HudLayout::Placement;

// HudLayout is attached to the canvas's own object, so every test resizes that one canvas and
// reads the result from layout_ or from canvasRect_.
class HudLayoutTest : public test::UITest {
protected:
    HudLayoutTest() : layout_(canvasRect_->gameObject().AddComponent<HudLayout>()) {}

    // A frame runs after the resize, so the checks read the canvas as it stands after an update
    // and not straight after SetSize.
    void Turn(int width, int height) {
        Screen::SetSize(width, height);
        Frames(1);
    }

    HudLayout& layout_;
};

TEST_F(HudLayoutTest, TheReferenceRectangleFitsEveryScreen) {
    struct Case {
        int width, height;
        HudLayout::Shape shape;
    };
    const std::vector<Case> cases{
        {1280, 720, HudLayout::Shape::Landscape},  {1024, 768, HudLayout::Shape::Landscape},
        {2340, 1080, HudLayout::Shape::Landscape}, {2560, 1440, HudLayout::Shape::Landscape},
        {1080, 2340, HudLayout::Shape::Portrait},  {768, 1024, HudLayout::Shape::Portrait},
    };
    // All sizes pass through the same layout in list order, so the step from 2560x1440 to
    // 1080x2340 also turns a screen that was landscape before.
    for (const Case& c : cases) {
        Turn(c.width, c.height);
        ASSERT_EQ(layout_.shape(), c.shape) << c.width << "x" << c.height;
        const glm::vec2 reference =
            c.shape == HudLayout::Shape::Portrait ? HudLayout::kPortraitReference : HudLayout::kLandscapeReference;
        // The canvas is measured in its own units, not in pixels; half a unit of slack absorbs
        // rounding.
        const glm::vec2 units = canvasRect_->rect().size();
        EXPECT_GE(units.x, reference.x - 0.5f) << c.width << "x" << c.height;
        EXPECT_GE(units.y, reference.y - 0.5f) << c.width << "x" << c.height;
        // One side matches exactly: the HUD is no smaller than it must be.
        EXPECT_TRUE(std::abs(units.x - reference.x) < 0.5f || std::abs(units.y - reference.y) < 0.5f)
            << c.width << "x" << c.height << " gives " << units.x << "x" << units.y;
    }
}

TEST_F(HudLayoutTest, WidgetsTakeTheirPortraitPlacementAndComeBack) {
    const WidgetBuilder w;
    RectTransform& bar = w.Node("Bar", root(), W::kTop, {0, -10}, {600, 80});
    HudLayout::InPortrait(bar, P::AcrossWidth(1, -20, 120, 8));
    RectTransform& fixed = w.Node("Fixed", root(), W::kBottomLeft, {16, 16}, {50, 50});

    Turn(1080, 2340);  // 720 x 1560 units
    // The last argument of AcrossWidth, 8, comes off both sides, which leaves 720 - 16 = 704
    // units.
    EXPECT_NEAR(bar.rect().width, 720 - 16, 0.01f);
    EXPECT_NEAR(bar.rect().height, 120, 0.01f);
    // One unit is 1080 / 720 = 1.5 pixels, so the bar's top edge lies 30 pixels below the top at
    // 2310 and the fixed widget starts 24 pixels from the left.
    const float scale = 1080.f / 720.f;
    EXPECT_NEAR(bar.screenRect().yMax(), 2340 - 20 * scale, 0.5f);
    EXPECT_NEAR(fixed.screenRect().x, 16 * scale, 0.01f) << "a widget without a portrait placement stays anchored";

    Turn(1280, 720);
    // Exact comparison with the values given to Node: turning back has to restore them, not
    // recompute something close.
    EXPECT_EQ(bar.anchorMin, W::kTop);
    EXPECT_EQ(bar.anchoredPosition, glm::vec2(0, -10));
    EXPECT_EQ(bar.sizeDelta, glm::vec2(600, 80));
}

TEST_F(HudLayoutTest, AWidgetBuiltOnAPortraitScreenTakesItsPlacementAtOnce) {
    Turn(1080, 2340);
    const WidgetBuilder w;
    RectTransform& late = w.Node("Late", root(), W::kTop, {0, 0}, {600, 80});
    HudLayout::InPortrait(late, P::At(W::kBottom, {0, 30}, {200, 40}));
    // No frame runs between InPortrait and this check, so the call itself must apply the placement
    // when the screen is already portrait.
    EXPECT_EQ(late.anchorMin, W::kBottom);
    Turn(1280, 720);
    EXPECT_EQ(late.anchorMin, W::kTop);
    EXPECT_EQ(late.sizeDelta, glm::vec2(600, 80));
}

} // namespace
} // namespace korvath
