/*
 * Drives the event system as a player would, through UIDriver and posted input, and checks which
 * object gets which event. The fixture canvas puts a panel at {0, 0} in the screen centre, pointer
 * position {640, 360}, with y growing upwards. Record and MakeButton attach listeners that write
 * to events_ or to a counter, so a test can compare the whole order of events. Posted input takes
 * effect when a frame runs, which is why Frames follows it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIDriver.h"

namespace korvath {
namespace {

class EventSystemTest : public test::UITest {
protected:
    // Every pointer event the object gets, as "Name:Event".
    void Record(GameObject& object, std::initializer_list<std::pair<EventTriggerType, const char*>> types) {
        // Adds a new trigger component, so it is called once per object; the drag test adds its
        // extra listener to the existing one. Name and label are copied into the listener, which
        // outlives this call.
        auto& trigger = object.AddComponent<EventTrigger>();
        for (auto [type, label] : types)
            trigger.AddListener(type, [this, name = object.name, label = std::string(label)](PointerEventData&) {
                events_.push_back(name + ":" + label);
            });
    }
    // The click counter belongs to the caller and is held by pointer, so it must live as long as
    // the button can be clicked. The image makes the button something the pointer can hit.
    Button& MakeButton(std::string name, Transform* parent, glm::vec2 position, int* clicks) {
        Image& image = Panel(std::move(name), parent, position, {160, 60});
        Button& b = image.gameObject().AddComponent<Button>();
        b.onClick.Subscribe([clicks] { ++*clicks; });
        return b;
    }
    std::vector<std::string> events_;
};

TEST_F(EventSystemTest, ClickingAButtonByNameRaisesOnClickOnlyWhileInteractable) {
    int clicks = 0;
    Button& button = MakeButton("Ok", nullptr, {0, 0}, &clicks);
    EXPECT_TRUE(UIDriver::Click("Canvas/Ok"));
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    // Click reports whether the pointer reached the button, not whether the button acted. A
    // disabled button is still hit, so the result is true while the count stays at 1.
    EXPECT_TRUE(UIDriver::Click("Ok"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.targetGraphic->drawColor(), button.colors.disabledColor);

    button.interactable = true;
    UIDriver::SetUseTouch(true);
    EXPECT_TRUE(UIDriver::Click("Ok"));
    // The touch setting is static and would carry over into later tests.
    UIDriver::SetUseTouch(false);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, TheTopmostPanelTakesThePointerUnlessInactiveOrNotARaycastTarget) {
    int clicks = 0;
    MakeButton("Back", nullptr, {0, 0}, &clicks);
    // Created later at the same place and larger than the button, so it covers the button
    // completely.
    Image& front = Panel("Front", nullptr, {0, 0}, {400, 400});

    EXPECT_FALSE(UIDriver::Click("Back"));
    EXPECT_EQ(log_.Count("UIDriver: Back is covered by Canvas/Front"), 1);
    // A press that lands on the front panel goes nowhere else.
    UIDriver::PointerDown({640, 360});
    UIDriver::PointerUp({640, 360});
    EXPECT_EQ(clicks, 0);

    // Three separate ways to let the pointer through. Each is undone before the next is tried, so
    // none can hide a failure of another, and together they bring the count to 3.
    front.raycastTarget = false;
    EXPECT_TRUE(UIDriver::Click("Back"));
    front.raycastTarget = true;
    front.gameObject().SetActive(false);
    EXPECT_TRUE(UIDriver::Click("Back"));
    front.gameObject().SetActive(true);
    front.SetEnabled(false);
    EXPECT_TRUE(UIDriver::Click("Back"));
    EXPECT_EQ(clicks, 3);

    // Making the button the last sibling brings it on top.
    front.SetEnabled(true);
    GameObject::Find("Back")->transform().SetAsLastSibling();
    EXPECT_TRUE(UIDriver::Click("Back"));
    EXPECT_EQ(clicks, 4);
}

TEST_F(EventSystemTest, CanvasSortingOrderDecidesBetweenCanvases) {
    int clicks = 0;
    MakeButton("Ok", nullptr, {0, 0}, &clicks);
    RectTransform& overlay = RectTransform::Create("Overlay");
    Canvas& other = overlay.gameObject().AddComponent<Canvas>();
    Image& blocker = Panel("Blocker", &overlay.transform(), {0, 0}, {300, 300});
    struct Case { int order; bool reachesButton; };
    for (const Case& c : {Case{1, false}, Case{-1, true}, Case{0, false}}) {  // equal order: the later canvas is on top
        other.sortingOrder = c.order;
        // Brings the draw order up to date after the sorting order has changed, before the hit
        // test and the comparison below use it.
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(UIDriver::IsHittable("Ok"), c.reachesButton) << "sorting order " << c.order;
        // What is drawn on top must also be what the pointer hits, so both answers are checked
        // against the same case.
        EXPECT_EQ(blocker.drawOrder() > GameObject::Find("Ok")->GetComponent<Image>()->drawOrder(), !c.reachesButton);
    }
}

TEST_F(EventSystemTest, DraggingACardOntoASlotEndsInADropAndNoClick) {
    Image& card = Panel("Card", nullptr, {-300, 0}, {100, 140});
    Image& slot = Panel("Slot", nullptr, {300, 0}, {120, 160});
    // Drop and Click are recorded on the card as well, so an event sent to the wrong object would
    // appear in the list.
    Record(card.gameObject(), {{EventTriggerType::PointerDown, "Down"}, {EventTriggerType::BeginDrag, "BeginDrag"},
                               {EventTriggerType::EndDrag, "EndDrag"}, {EventTriggerType::PointerUp, "Up"},
                               {EventTriggerType::PointerClick, "Click"}, {EventTriggerType::Drop, "Drop"}});
    int drags = 0;
    // Drag events are counted apart, to keep the moves out of the list of events. Six steps give
    // six of them.
    card.GetComponent<EventTrigger>()->AddListener(EventTriggerType::Drag, [&](PointerEventData&) { ++drags; });
    Record(slot.gameObject(), {{EventTriggerType::Drop, "Drop"}, {EventTriggerType::PointerClick, "Click"}});

    ASSERT_TRUE(UIDriver::Drag("Card", "Slot", 6));
    // The order is fixed: the card gets its release first, then the slot gets the drop, and
    // EndDrag comes last. A card can therefore learn from the drop whether it was accepted before
    // its drag ends.
    std::vector<std::string> expected = {"Card:Down", "Card:BeginDrag", "Card:Up", "Slot:Drop", "Card:EndDrag"};
    EXPECT_EQ(events_, expected);
    EXPECT_EQ(drags, 6);
}

TEST_F(EventSystemTest, APressThatMovesLessThanTheThresholdIsAClickNotADrag) {
    Image& card = Panel("Card", nullptr, {0, 0}, {100, 140});
    Record(card.gameObject(), {{EventTriggerType::PointerDown, "Down"}, {EventTriggerType::BeginDrag, "BeginDrag"},
                               {EventTriggerType::PointerUp, "Up"}, {EventTriggerType::PointerClick, "Click"}});
    UIDriver::PointerDown({640, 360});
    // Moves by (5, 2), a distance of about 5.4, which must stay below the drag threshold.
    // BeginDrag is recorded so that its absence means something.
    UIDriver::PointerMove({645, 362});
    UIDriver::PointerUp({645, 362});
    std::vector<std::string> expected = {"Card:Down", "Card:Up", "Card:Click"};
    EXPECT_EQ(events_, expected);
}

TEST_F(EventSystemTest, EscapeCancelsTheObjectPressedLast) {
    Image& card = Panel("Card", nullptr, {0, 0}, {100, 140});
    Record(card.gameObject(), {{EventTriggerType::Cancel, "Cancel"}});
    Input::PostKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(events_.empty());  // nothing pressed yet
    // The key must go up first, so that the next post counts as a new press. The pointer is then
    // pressed and never released: the press alone makes the card the target of Cancel.
    Input::PostKey(KeyCode::Escape, false);
    UIDriver::PointerDown({640, 360});
    Input::PostKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(events_, std::vector<std::string>{"Card:Cancel"});
}

TEST_F(EventSystemTest, EventsBubbleFromAChildToTheNearestParentThatHandlesThem) {
    int clicks = 0;
    Button& button = MakeButton("Buy", nullptr, {0, 0}, &clicks);
    // The label is drawn over its parent and takes the hit, but it has no click handler, so the
    // click must travel up to the button.
    Panel("Label", &button.transform(), {0, 0}, {100, 30});
    Canvas::ForceUpdateCanvases();
    GameObject* top = EventSystem::RaycastObject({640, 360});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->name, "Label");
    UIDriver::PointerDown({640, 360});
    UIDriver::PointerUp({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverUIFollowsTheMouseAndEachFinger) {
    // Centred 300 below the middle and 120 high, the bar covers y from 0 to 120 over the full
    // width. So y = 50 is on it and y = 400 is not.
    Panel("Bar", nullptr, {0, -300}, {1280, 120});
    Input::PostMouseMove({640, 50});
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Input::PostMouseMove({640, 400});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());

    Input::PostTouchDown(3, {100, 30});
    Input::PostTouchDown(4, {100, 500});
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
    // The mouse was last seen at y = 400, off the bar, so this answer can come only from finger 3.
    EXPECT_TRUE(EventSystem::IsPointerOverUI());  // the first finger plays the mouse
    EXPECT_FALSE(EventSystem::IsPointerOverUI(9));
}

TEST_F(EventSystemTest, SliderTakesTheValueUnderThePointerAndRoundsWholeNumbers) {
    RectTransform& area = Widget("Volume", nullptr, {0, 0}, {400, 20});
    area.gameObject().AddComponent<Image>();
    Slider& slider = area.gameObject().AddComponent<Slider>();
    RectTransform& fill = Widget("Fill", &area.transform(), {0, 0}, {0, 0});
    fill.Stretch();
    slider.fillRect = &fill;
    std::vector<float> changes;
    slider.onValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    // The slider is 400 wide around x = 640, so its left edge is at 440. A press 300 further right
    // gives 300 / 400 = 0.75.
    UIDriver::PointerDown({440 + 300, 360});
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    // The move changes the value by itself, and the release at the same place adds no third entry
    // to changes.
    UIDriver::PointerMove({440 + 100, 360});  // no drag threshold for sliders
    UIDriver::PointerUp({440 + 100, 360});
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    EXPECT_EQ(changes, (std::vector<float>{0.75f, 0.25f}));

    // The same press now means 0.75 * 10 = 7.5 before rounding.
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    UIDriver::PointerDown({440 + 300, 360});
    UIDriver::PointerUp({440 + 300, 360});
    EXPECT_FLOAT_EQ(slider.value(), 8);  // 7.5 rounds up
    slider.SetValue(42);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // The last recorded change is still the 10 from the clamped 42, which shows that the silent
    // setter raised no event.
    slider.SetValueWithoutNotify(3);
    EXPECT_FLOAT_EQ(changes.back(), 10);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndShowsItsCheckMarkOnlyWhenOn) {
    Image& box = Panel("Music", nullptr, {0, 0}, {60, 60});
    // The check mark covers the middle of the box, so the first click lands on it and bubbles up
    // to the toggle. Once it is hidden, the second click hits the box itself.
    Image& check = Panel("Check", &box.transform(), {0, 0}, {40, 40});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(UIDriver::Click("Music"));
    // The toggle starts switched on, so the first click turns it off.
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    ASSERT_TRUE(UIDriver::Click("Music"));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(EventSystemTest, DrawListPutsLaterSiblingsOnTopAndLeavesOutHiddenGraphics) {
    Image& a = Panel("A", nullptr, {0, 0}, {10, 10});
    Image& b = Panel("B", nullptr, {0, 0}, {10, 10});
    Image& hidden = Panel("Hidden", nullptr, {0, 0}, {10, 10});
    hidden.gameObject().SetActive(false);
    Frames(1);
    const auto& list = EventSystem::current().drawList();
    // The hidden panel is left out of the list, and its draw order is -1, below that of any listed
    // graphic.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), &a);
    EXPECT_EQ(list[1].get(), &b);
    EXPECT_EQ(hidden.drawOrder(), -1);
    a.transform().SetAsLastSibling();
    // The new sibling order reaches the draw order when the next frame runs.
    Frames(1);
    EXPECT_GT(a.drawOrder(), b.drawOrder());
}

} // namespace
} // namespace korvath
