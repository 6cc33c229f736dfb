/*
 * Sends pointer events to a list view and follows the content's anchored position, which grows
 * from 0 at the top to 700 at the bottom (1000 of content less 300 of viewport). The normalized
 * position runs the other way, from 1 at the top to 0 at the bottom. The tests rely on the scene
 * the fixture's constructor builds.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIDriver.h"

namespace korvath {
namespace {

// A 300x300 list view whose content is 1000 units tall, with a button on its first row.
class ScrollRectTest : public test::UITest {
protected:
    ScrollRectTest() {
        Image& view = Panel("List", nullptr, {0, 0}, {300, 300});
        view.gameObject().AddComponent<RectMask2D>();
        scroll_ = &view.gameObject().AddComponent<ScrollRect>();
        // Zero width between stretched anchors means as wide as the view. The view covers x 490 to
        // 790 and y 210 to 510, with the content's top at 510.
        content_ = &Widget("Content", &view.transform(), {0, 0}, {0, 1000});
        content_->anchorMin = {0, 1};
        content_->anchorMax = {1, 1};
        content_->pivot = {0.5f, 1};
        scroll_->content = content_;
        scroll_->horizontal = false;
        scroll_->movementType = ScrollRect::MovementType::Clamped;
        scroll_->inertia = false;
        Image& row = Panel("Row0", &content_->transform(), {0, -50}, {280, 80});
        // Re-anchored to the content's top centre, the row is centred at (640, 460), which is
        // where the first test presses.
        row.rectTransform()->anchorMin = row.rectTransform()->anchorMax = {0.5f, 1};
        row.gameObject().AddComponent<Button>().onClick.Subscribe([this] { ++clicks_; });
        Frames(1);
    }
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollRectTest, DraggingStartedOnAButtonScrollsInsteadOfClicking) {
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1);
    ASSERT_TRUE(UIDriver::IsHittable("Row0"));
    UIDriver::PointerDown({640, 460});
    // The drag starts once the pointer passed the threshold; the content follows from there.
    UIDriver::PointerMove({650, 472});
    // Only the 200 units from 472 to 672 move the content; the first 12 are used up by starting
    // the drag.
    UIDriver::PointerMove({700, 672});
    UIDriver::PointerUp({700, 672});
    EXPECT_EQ(clicks_, 0);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.y, 200);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.x, 0);  // horizontal dragging is off
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1 - 200.0f / 700, 1e-5);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheViewportEdges) {
    UIDriver::PointerDown({640, 300});
    UIDriver::PointerMove({640, 100});
    // Pulling down at the top would make the position negative, so clamping holds it at 0.
    UIDriver::PointerMove({640, -200});
    EXPECT_FLOAT_EQ(content_->anchoredPosition.y, 0);
    // The same press goes on, now far beyond the 700 units of scroll range.
    UIDriver::PointerMove({640, 1500});
    UIDriver::PointerUp({640, 1500});
    EXPECT_FLOAT_EQ(content_->anchoredPosition.y, 700);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, NormalizedPositionsMoveTheContentAtOnce) {
    scroll_->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.y, 700);
    // The content's lower edge meets the viewport's at 360 - 150 = 210.
    EXPECT_FLOAT_EQ(content_->screenRect().y, 210);
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content_->anchoredPosition.y, 350);
    // The row scrolled out of the viewport cannot be pressed any more.
    scroll_->SetVerticalNormalizedPosition(0);
    EXPECT_FALSE(UIDriver::IsHittable("Row0"));
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterTheDrag) {
    scroll_->movementType = ScrollRect::MovementType::Elastic;
    UIDriver::PointerDown({640, 300});
    UIDriver::PointerMove({640, 290});
    // The finger goes 100 units past the edge after the drag has started.
    UIDriver::PointerMove({640, 190});
    EXPECT_LT(content_->anchoredPosition.y, 0);
    EXPECT_GT(content_->anchoredPosition.y, -100);  // follows less than the finger past the edge
    UIDriver::PointerUp({640, 200});
    // Inertia is off in the fixture, so the return is the elastic movement's own work.
    Seconds(1);
    EXPECT_NEAR(content_->anchoredPosition.y, 0, 1e-3);
}

} // namespace
} // namespace korvath
