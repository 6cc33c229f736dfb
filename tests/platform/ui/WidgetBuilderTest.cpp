// The shared widget builder: nodes sit on their anchor point, buttons click
// through the real pointer path with their caption in front, sliders show a
// value without taking input, rows keep their children's sizes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/WidgetBuilder.h"

namespace korvath {
namespace {

using W = WidgetBuilder;

// Checks the builder from two sides. Geometry is read back as screen rectangles after a frame,
// with y counted from the bottom; input goes through UIDriver clicks and drags, and EventSystem
// tells which object a point hits. The fixture adds nothing of its own to the canvas world it
// derives from. The last test stands apart: it needs no widgets and follows a bound handler past
// the end of its component.
class WidgetBuilderTest : public test::UITest {};

TEST_F(WidgetBuilderTest, ANodeSitsOnItsAnchorPointOffsetByItsPosition) {
    struct Case {
        const char* name;
        glm::vec2 anchor;
        glm::vec2 lowerLeft;  // on the 1280x720 canvas, for a 100x50 node offset by (10, -20)
    };
    // The pivot equals the anchor, so the offset is measured between matching points. TopLeft: y =
    // 720 - 20 - 50 = 650. Center: x = 640 + 10 - 50 = 600 and y = 360 - 20 - 25 = 315.
    // BottomRight: x = 1280 + 10 - 100 = 1190, and y = -20 lies below the screen.
    const std::vector<Case> cases{
        {"TopLeft", W::kTopLeft, {10, 650}},         {"Top", W::kTop, {600, 650}},
        {"TopRight", W::kTopRight, {1190, 650}},     {"Left", W::kLeft, {10, 315}},
        {"Center", W::kCenter, {600, 315}},          {"Right", W::kRight, {1190, 315}},
        {"BottomLeft", W::kBottomLeft, {10, -20}},   {"Bottom", W::kBottom, {600, -20}},
        {"BottomRight", W::kBottomRight, {1190, -20}},
    };
    const WidgetBuilder w;
    std::vector<RectTransform*> nodes;
    for (const Case& c : cases) nodes.push_back(&w.Node(c.name, root(), c.anchor, {10, -20}, {100, 50}));
    RectTransform& filler = w.Stretched("Filler", root());
    Frames(1);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Rect r = nodes[i]->screenRect();
        EXPECT_NEAR(r.x, cases[i].lowerLeft.x, 0.01f) << cases[i].name;
        EXPECT_NEAR(r.y, cases[i].lowerLeft.y, 0.01f) << cases[i].name;
        EXPECT_NEAR(r.width, 100, 0.01f) << cases[i].name;
        EXPECT_NEAR(r.height, 50, 0.01f) << cases[i].name;
        // The rectangles above depend on this: with a centred pivot the TopLeft node would start
        // at x = 10 - 50 = -40.
        EXPECT_EQ(nodes[i]->pivot, cases[i].anchor) << cases[i].name;
    }
    EXPECT_NEAR(filler.screenRect().width, 1280, 0.01f);
    EXPECT_NEAR(filler.screenRect().height, 720, 0.01f);
}

TEST_F(WidgetBuilderTest, AButtonClicksUnderItsCaptionAndTheStyleDecoratesItBeforeTheCaption) {
    std::vector<std::string> made;
    WidgetStyle style;
    style.textColor = {1, 0.5f, 0, 1};
    style.buttonColor = {0, 0, 1, 1};
    style.buttonFontSize = 30;
    // Notes the button's state at the moment of the call, so the order of construction can be
    // compared as plain strings afterwards.
    style.onButtonMade = [&made](GameObject& button) {
        // The Button is there, the caption not yet.
        made.push_back(button.name + (button.GetComponent<Button>() ? "+button" : "") +
                       (button.transform().childCount() == 0 ? "" : "+caption"));
    };
    const WidgetBuilder w(style);
    int clicks = 0;
    W::ButtonParts plain = w.MakeButton("Ok", root(), "OK", W::kCenter, {0, 0}, {200, 80}, [&clicks] { ++clicks; });
    // The last two arguments take precedence over the style: red instead of its blue, size 44
    // instead of 30.
    W::ButtonParts custom = w.MakeButton("Big", root(), "BIG", W::kTop, {0, -10}, {200, 80}, [] {}, {1, 0, 0, 1}, 44);
    // One entry per button, in creation order, shows that the hook ran once for each, after the
    // Button was added and before the caption.
    EXPECT_EQ(made, (std::vector<std::string>{"Ok+button", "Big+button"}));

    EXPECT_TRUE(UIDriver::Click("Canvas/Ok"));
    EXPECT_EQ(clicks, 1);
    // The caption lets the press through to the button.
    EXPECT_EQ(EventSystem::RaycastObject(*UIDriver::CenterOf("Ok")), &plain.button->gameObject());
    EXPECT_FALSE(plain.label->raycastTarget);
    EXPECT_EQ(plain.label->text, "OK");
    EXPECT_EQ(plain.label->fontSize, 30);
    EXPECT_EQ(plain.label->color, style.textColor);
    EXPECT_EQ(plain.button->targetGraphic->color, style.buttonColor);
    EXPECT_EQ(custom.label->fontSize, 44);
    EXPECT_EQ(custom.button->targetGraphic->color, glm::vec4(1, 0, 0, 1));
    const Rect button = plain.button->gameObject().GetComponent<RectTransform>()->screenRect();
    const Rect caption = plain.label->gameObject().GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(caption.x, button.x);
    EXPECT_EQ(caption.width, button.width);
}

TEST_F(WidgetBuilderTest, PicturesAndLabelsLetThePointerThroughToThePanelBehind) {
    const WidgetBuilder w;
    int clicks = 0;
    RectTransform& panel = w.Node("Panel", root(), W::kCenter, {0, 0}, {400, 300});
    // The Button goes on the same object as the fill. The icon and the title are added later as
    // children that cover the panel's centre, so the click reaches the Button only if both let it
    // through.
    w.Fill(panel, {0.2f, 0.2f, 0.2f, 1}).gameObject().AddComponent<Button>().onClick.Subscribe([&clicks] { ++clicks; });
    w.Picture("Icon", panel.transform(), W::kCenter, {0, 0}, {200, 200});
    w.Label("Title", panel.transform(), "Title", 24, W::kCenter, {0, 0}, {300, 60});
    EXPECT_TRUE(UIDriver::Click("Canvas/Panel"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::RaycastObject(*UIDriver::CenterOf("Canvas/Panel/Title")), &panel.gameObject());
    EXPECT_EQ(EventSystem::RaycastObject(*UIDriver::CenterOf("Canvas/Panel/Icon")), &panel.gameObject());
}

TEST_F(WidgetBuilderTest, ASliderShowsItsValueAndTakesNoInput) {
    const WidgetBuilder w;
    Image* fill = nullptr;
    Slider& slider = w.MakeSlider("Hp", root(), W::kCenter, {0, 0}, {400, 20}, 2, {0, 1, 0, 1}, &fill);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->gameObject().name, "HpFill");
    EXPECT_EQ(fill->transform().parent()->gameObject().name, "HpFillArea");
    EXPECT_FALSE(slider.interactable);
    slider.SetValue(0.5f);
    Frames(1);
    // The value is 0.5 on a scale up to 2, a quarter, so the fill takes 400 / 4 = 100 pixels.
    EXPECT_NEAR(fill->gameObject().GetComponent<RectTransform>()->screenRect().width, 100, 0.01f);
    // The target is the slider's right end, 640 + 200 = 840. A slider that took input would move
    // towards its maximum; this one has to stay at 0.5.
    UIDriver::Drag("Hp", glm::vec2(840, 360));
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
}

TEST_F(WidgetBuilderTest, ARowKeepsItsChildrenSizesSpacedApart) {
    const WidgetBuilder w;
    RectTransform& row = w.Node("Row", root(), W::kBottomLeft, {0, 0}, {1000, 100});
    w.Row(row, 8);
    // Both children ask for the same position, so the gap measured below can come only from the
    // row. They need 100 + 8 + 50 = 158 of its 1000 pixels, and the spare 842 must not stretch
    // them.
    RectTransform& a = w.Node("A", row.transform(), W::kBottomLeft, {0, 0}, {100, 60});
    RectTransform& b = w.Node("B", row.transform(), W::kBottomLeft, {0, 0}, {50, 40});
    Frames(1);
    EXPECT_NEAR(a.screenRect().width, 100, 0.01f);
    EXPECT_NEAR(b.screenRect().height, 40, 0.01f);
    EXPECT_NEAR(b.screenRect().x - (a.screenRect().x + a.screenRect().width), 8, 0.01f);
}

TEST_F(WidgetBuilderTest, AHandlerOfAGoneComponentDoesNothing) {
    struct Counter : Behaviour {
        int calls = 0;
        void Count() { ++calls; }
    };
    GameObject& owner = GameObject::Create("Owner");
    Counter& counter = owner.AddComponent<Counter>();
    // Bound while the component is alive, then kept past its destruction, as a subscription to a
    // longer-lived event would be.
    const std::function<void()> handler = WhileAlive(counter, &Counter::Count);
    handler();
    EXPECT_EQ(counter.calls, 1);
    Destroy(owner);
    // The destruction gets a frame to take effect. From here on `counter` must not be read, so the
    // last call is only required to return.
    Frames(1);
    handler();  // no component left to call
}

} // namespace
} // namespace korvath
