// The unit bar: one entry per owned unit in table order, the category filter
// and the placeholders.

#include "battle/hud/PlacementFixture.h"

namespace korvath {
namespace {

// Five owned units against three placeholders let the tests cover both a full bar and a short one.
class PlayerUnitDataTest : public test::PlacementTest {
protected:
    // Owned in another order than the table's; 201 is not owned.
    PlayerUnitDataTest() : PlacementTest({602, 102, 101, 103, 601}) {}

    // Ids follow the slot list, so a comparison checks order as well as visibility. Hidden cards
    // stay in the list and are skipped.
    std::vector<int32_t> Visible() {
        std::vector<int32_t> ids;
        for (auto& s : bar->placeUnitSlotList)
            if (s->gameObject().activeSelf()) ids.push_back(s->unitID);
        return ids;
    }
    // True only if all placeholders are shown; a single hidden one makes it false.
    bool PlaceholdersShown() {
        for (GameObject* p : placeholders)
            if (!p->activeSelf()) return false;
        return true;
    }
};

TEST_F(PlayerUnitDataTest, TheBarHoldsTheOwnedUnitsInTableOrderWithTheirAlbumData) {
    // Stops the test here if the count is off, because the slot at index 1 is used below.
    ASSERT_EQ(bar->placeUnitSlotList.size(), 5u);
    EXPECT_EQ(Visible(), (std::vector<int32_t>{101, 102, 103, 601, 602}));
    PlaceUnitSlot& slot = *bar->placeUnitSlotList[1];
    EXPECT_EQ(slot.gameObject().name, "UnitCard_102");
    EXPECT_EQ(slot.unitLevel, 3);
    EXPECT_EQ(slot.unitCategory, "Archer");
    EXPECT_EQ(slot.gameObject().GetComponent<PlaceUnitButton>()->unitID, 102);
    EXPECT_EQ(slot.gameObject().GetComponent<PlaceUnitButton>()->unitData.cost, 10);
    EXPECT_FALSE(PlaceholdersShown()) << "five cards need no placeholders";
    EXPECT_FALSE(bar->unitSlotTemplate->activeSelf()) << "the template stays hidden";
}

// All cases run on the same bar, so each filter also has to undo the one before it. "rider" exists
// in the table but is not owned, which gives an empty bar.
TEST_F(PlayerUnitDataTest, TheFilterShowsOneCategoryInAnyCaseAndPlaceholdersFillAShortBar) {
    struct Case {
        const char* filter;
        std::vector<int32_t> visible;
        bool placeholders;
    } cases[] = {
        {"archer", {102, 103}, true},
        {"HERO", {601, 602}, true},
        {"Swordsman", {101}, true},
        {"rider", {}, true},
        {"ALL", {101, 102, 103, 601, 602}, false},
        {"all", {101, 102, 103, 601, 602}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        bar->FilterAlbumCategory(c.filter);
        // The filter is kept in the spelling it was given, although the matching ignores case.
        EXPECT_EQ(bar->filterCategory, c.filter);
        EXPECT_EQ(Visible(), c.visible);
        EXPECT_EQ(PlaceholdersShown(), c.placeholders);
        // The placeholders always close the bar.
        const auto& children = bar->obtainedGroupTransform->transform().children();
        // Guards the subtraction below: the sizes are unsigned, and with fewer than three children
        // the index would wrap round.
        ASSERT_GE(children.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(&children[children.size() - 3 + i]->gameObject(), placeholders[i]);
    }
}

// Hiding cards directly bypasses the filter, so EmptyUnitUI is called after each change to judge
// the bar again. Five cards less one leave four, and less two leave three, the two sides of the
// threshold.
TEST_F(PlayerUnitDataTest, FourVisibleCardsHideThePlaceholdersAndThreeShowThem) {
    Card(103)->gameObject().SetActive(false);
    bar->EmptyUnitUI();
    EXPECT_FALSE(PlaceholdersShown());
    Card(602)->gameObject().SetActive(false);
    bar->EmptyUnitUI();
    EXPECT_TRUE(PlaceholdersShown());
}

TEST_F(PlayerUnitDataTest, ChangingTheFilterCancelsTheLastPressedCard) {
    // Press a card and drag it far enough to show the floating card.
    glm::vec2 from = CardPoint(102), to = OffFloorPoint();
    // The gesture is spelled out because DragGesture would release the button, and the drag must
    // still be under way when the filter changes.
    Input::PostMouseMove(from);
    Input::PostMouseButton(0, true, from);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
        Input::PostMouseMove(from + (to - from) * (float(i) / 8.0f));
        Frames(1);
    }
    // Without a live drag the checks after the filter change would pass without proving anything.
    ASSERT_TRUE(placement->isDraging);
    ASSERT_TRUE(placement->button_choose->activeSelf());
    bar->FilterAlbumCategory("hero");
    EXPECT_FALSE(placement->isDraging);
    EXPECT_FALSE(placement->button_choose->activeSelf());
    // The button is still down after the cancel; releasing it ends the gesture properly.
    Input::PostMouseButton(0, false, to);
    Frames(6);
}

} // namespace
} // namespace korvath
