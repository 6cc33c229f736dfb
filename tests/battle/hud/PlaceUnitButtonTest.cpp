// The unit bar's cards: taps, drags and drops onto the deployment floor, the
// tap limits, and the hero limit, driven through real pointer input.

#include "battle/hud/PlacementFixture.h"
#include "battle/skills/HeroSkillCard.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/FloorLevel.h"

namespace korvath {
namespace {

using test::PlacementTest;

// Tile 1 is inactive and tile 2 is marked as taken, so the search ends at tile 3; the second tap
// must then skip tile 3 as well and end at tile 4.
TEST_F(PlacementTest, ATapPlacesOnTheFirstOpenFreeTileInHudOrder) {
    tiles[0]->gameObject().SetActive(false);  // closed by the floor level
    tiles[1]->haveUnit = true;                // taken
    Tap(CardPoint(101));
    ASSERT_EQ(UnitIdOn(3), 101);
    EXPECT_TRUE(tiles[2]->haveUnit);
    EXPECT_EQ(UnitOn(3)->transform().position(), tiles[2]->transform().position());
    EXPECT_EQ(UnitOn(3)->transform().parent(), &allyFolder->transform());
    EXPECT_EQ(SavedOn(3), 101);
    // Only the unit's own table cost is added: 5 for 101 here, then 10 for 102, which makes 15.
    EXPECT_EQ(stage->nowCost, 5);
    EXPECT_EQ(stage->nowUnitNum, 1);
    EXPECT_EQ(ArmySize(), 1) << "one tap, one drop";
    EXPECT_FALSE(placement->isDraging);
    EXPECT_EQ(Card(101)->pressTime, 0);

    Tap(CardPoint(102));
    EXPECT_EQ(UnitIdOn(4), 102);
    EXPECT_EQ(stage->nowCost, 15);
    EXPECT_EQ(ArmySize(), 2);
}

// One row of starting counters; name becomes part of the generated test's name, so it must be
// unique and free of spaces and punctuation.
struct TapLimitCase {
    const char* name;
    int32_t nowCost, maxCost, nowUnitNum, maxUnitNum;
    bool places;
};

class TapLimitTest : public PlacementTest, public testing::WithParamInterface<TapLimitCase> {};

// Only the current counters are checked, not what the unit would add.
TEST_P(TapLimitTest, ATapPlacesOnlyBelowBothLimits) {
    const TapLimitCase& c = GetParam();
    stage->nowCost = c.nowCost;
    stage->maxCost = c.maxCost;
    stage->nowUnitNum = c.nowUnitNum;
    stage->maxUnitNum = c.maxUnitNum;
    Tap(CardPoint(101));
    EXPECT_EQ(UnitIdOn(1), c.places ? 101 : 0);
    EXPECT_EQ(stage->nowCost, c.nowCost + (c.places ? 5 : 0));
    EXPECT_EQ(stage->nowUnitNum, c.nowUnitNum + (c.places ? 1 : 0));
    EXPECT_EQ(SavedOn(1), c.places ? 101 : 0);
}

// At 44 of 45 the tap is still accepted and the cost ends at 49, while exactly 45 refuses it; the
// unit rows hold the cost at 0 so that only the unit limit can decide.
INSTANTIATE_TEST_SUITE_P(Limits, TapLimitTest,
                         testing::Values(TapLimitCase{"CostOneBelowTheLimitGoesOver", 44, 45, 0, 16, true},
                                         TapLimitCase{"CostAtTheLimit", 45, 45, 0, 16, false},
                                         TapLimitCase{"CostOverTheLimit", 60, 45, 0, 16, false},
                                         TapLimitCase{"UnitsOneBelowTheLimit", 0, 100, 15, 16, true},
                                         TapLimitCase{"UnitsAtTheLimit", 0, 100, 16, 16, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementTest, ACardIsCaptionedWithItsUnitsNameOrElseItsIdentifier) {
    EXPECT_EQ(Card(101)->unitIDText->text, "Militia Blades");
    EXPECT_EQ(Card(102)->unitIDText->text, "ID: 102") << "a record without a name";
}

// The power label's sum follows every change of the army; playerPower keeps
// the power of the formation the floor restored (none here).
TEST_F(PlacementTest, TheDeployedPowerFollowsPlacingReplacingAndClearing) {
    // The sums come from the unit table: 120.5 for 101, plus 300 for 102 gives 420.5, and once 102
    // also stands on tile 1 it is 300 + 300 = 600.
    auto power = [&] { return UIManager::DeployedPower(ui->place_floor); };
    EXPECT_EQ(power(), 0);
    Tap(CardPoint(101));
    EXPECT_FLOAT_EQ(power(), 120.5f);
    Tap(CardPoint(102));
    EXPECT_FLOAT_EQ(power(), 420.5f);
    DragGesture(CardPoint(102), TilePoint(1));  // the archers replace the swordsmen
    EXPECT_FLOAT_EQ(power(), 600);
    ui->DestroyAllUnit();
    Frames(1);
    EXPECT_EQ(power(), 0);
    EXPECT_EQ(flow->playerPower, 0);
}

TEST_F(PlacementTest, ATapWithEveryOpenTileTakenPlacesNothing) {
    // Only the flags are set and no unit is created, so ArmySize would rise from 0 if the tap
    // placed anything.
    for (PlaceUnit_Floor* t : tiles) t->haveUnit = true;
    Tap(CardPoint(101));
    EXPECT_EQ(ArmySize(), 0);
    EXPECT_EQ(stage->nowCost, 0);
    EXPECT_FALSE(Card(101)->IECancelling);
}

TEST_F(PlacementTest, ADragOntoAnOccupiedTileReplacesItsUnitEvenAtTheLimits) {
    Tap(CardPoint(101));
    ASSERT_EQ(UnitIdOn(1), 101);
    // The Ref turns false once its object is destroyed, so it can be tested after the drop, where
    // a raw pointer would dangle.
    Ref<GameObject> old = UnitOn(1);
    // With cost 5 of 5 and 1 unit of 1 a tap would be refused; replacing refunds 5 and charges 10,
    // so the cost ends at 10 and the count stays at 1.
    stage->maxCost = 5;  // reached
    stage->maxUnitNum = 1;

    DragGesture(CardPoint(102), TilePoint(1));
    EXPECT_FALSE(old) << "the occupant is destroyed";
    EXPECT_EQ(UnitIdOn(1), 102);
    EXPECT_EQ(SavedOn(1), 102);
    EXPECT_EQ(stage->nowCost, 10);
    EXPECT_EQ(stage->nowUnitNum, 1);
    EXPECT_EQ(ArmySize(), 1) << "one drag, one drop";
    EXPECT_FALSE(Card(102)->unit_example) << "the preview is gone";
    EXPECT_EQ(Card(102)->pressTime, 0);
    EXPECT_FALSE(placement->button_choose->activeSelf());
    EXPECT_EQ(placement->unitWillPlaceFloor->transform().position(), PlaceUnitManager::kHiddenPosition);
}

TEST_F(PlacementTest, DraggingACardShowsAPreviewAndTheCardReturnsToTheBar) {
    const glm::vec2 home = RectTransform::Of(*Card(102)->button).anchoredPosition;
    const glm::vec2 from = CardPoint(102), to = OffFloorPoint();
    // The gesture is spelled out instead of using DragGesture because the preview has to be
    // inspected while the button is still down.
    Input::PostMouseMove(from);
    Input::PostMouseButton(0, true, from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Input::PostMouseMove(from + (to - from) * (float(i) / 10.0f));
        Frames(1);
    }
    // Squad content does not arrive at once, so a few frames pass before the preview is expected.
    Frames(4);
    Input::PostMouseMove(to + glm::vec2(1, 0));  // one more drag event moves the preview
    Frames(1);
    PlaceUnitButton* card = Card(102);
    ASSERT_TRUE(card->unit_example);
    // OffFloorPoint is the projection of world z = 10, so a preview that follows the pointer must
    // be close to that z.
    EXPECT_NEAR(card->unit_example->transform().position().z, 10, 0.5f);
    EXPECT_TRUE(placement->button_choose->activeSelf()) << "off the floor the floating card shows";
    EXPECT_TRUE(placement->isDraging);

    Input::PostMouseButton(0, false, to);
    Frames(6);
    EXPECT_FALSE(card->unit_example);
    EXPECT_EQ(ArmySize(), 0) << "a drop off the floor places nothing";
    EXPECT_EQ(RectTransform::Of(*card->button).anchoredPosition, home);
    EXPECT_FALSE(placement->isDraging);
}

TEST_F(PlacementTest, AfterTheStartNoCardPlaces) {
    flow->startBtnPressed = true;
    Tap(CardPoint(101));
    DragGesture(CardPoint(101), TilePoint(2));
    EXPECT_EQ(ArmySize(), 0);
}

TEST_F(PlacementTest, WithThreeHeroCardsInUseHeroCardsWithoutAHeroOnTheFloorAreBlocked) {
    Tap(CardPoint(601));
    ASSERT_EQ(UnitIdOn(1), 601);
    PlaceUnitButton* placed = Card(601);
    PlaceUnitButton* other = Card(602);
    EXPECT_TRUE(placed->heroUnit);
    EXPECT_TRUE(placed->banIcon->activeSelf()) << "a card's own hero blocks it";

    // The count is set by hand while just one hero stands on the floor: at 3 the card of 602 is
    // blocked, at 2 it opens again, and 601 stays blocked because its own hero is still placed.
    flow->heroNum = 3;
    Frames(1);
    EXPECT_TRUE(other->banIcon->activeSelf());
    EXPECT_FALSE(other->button->GetComponent<EventTrigger>()->enabled());
    Tap(CardPoint(602));
    EXPECT_EQ(ArmySize(), 1) << "a blocked card cannot be pressed";

    flow->heroNum = 2;
    Frames(1);
    EXPECT_FALSE(other->banIcon->activeSelf());
    EXPECT_TRUE(other->button->GetComponent<EventTrigger>()->enabled());
    EXPECT_TRUE(placed->banIcon->activeSelf());
    EXPECT_FALSE(placed->button->GetComponent<EventTrigger>()->enabled());
    Tap(CardPoint(602));
    EXPECT_EQ(UnitIdOn(2), 602);

    // Taking the hero back off the floor frees its card.
    DragGesture(TilePoint(1), OffFloorPoint());
    EXPECT_FALSE(placed->heroUnit);
    // At 1 the hero count cannot be what blocks the card, so the check depends on heroUnit having
    // been let go.
    flow->heroNum = 1;
    Frames(1);
    EXPECT_FALSE(placed->banIcon->activeSelf());
    EXPECT_TRUE(placed->button->GetComponent<EventTrigger>()->enabled());
}

TEST_F(PlacementTest, ADragThatReplacesAHeroGivesItsSkillCardBack) {
    GameObject& cards = GameObject::Create("HeroCards");
    HeroSkillManager& skills = cards.AddComponent<HeroSkillManager>();
    // The fixture builds no skill cards, so three inactive ones are registered here for the placed
    // hero to take.
    for (int i = 1; i <= 3; ++i) {
        GameObject& card = GameObject::Create("SkillCard" + std::to_string(i), &cards.transform());
        card.SetActive(false);
        skills.heroSkillCards.emplace_back(&card.AddComponent<HeroSkillCard>());
    }
    Tap(CardPoint(601));
    ASSERT_EQ(UnitIdOn(1), 601);
    ASSERT_EQ(flow->heroNum, 1);

    DragGesture(CardPoint(101), TilePoint(1));
    EXPECT_EQ(UnitIdOn(1), 101);
    EXPECT_EQ(flow->heroNum, 0);
    for (const Ref<HeroSkillCard>& card : skills.heroSkillCards) EXPECT_EQ(card->unit_ID, 0);
}

TEST_F(PlacementTest, AHeroRestoredFromTheSavedFormationBlocksItsCardOnceAllTilesReported) {
    // The hero stands on a tile as the floor restores it.
    Tap(CardPoint(601));
    Ref<GameObject> hero = UnitOn(1);
    ASSERT_TRUE(hero);
    PlaceUnitButton* card = Card(601);
    // The card is put back by hand to the state it has without a hero, while the hero itself stays
    // on tile 1.
    card->heroUnit = nullptr;
    card->banIcon->SetActive(false);
    card->button->GetComponent<EventTrigger>()->SetEnabled(true);

    FloorLevel& floor = GameObject::Create("Floor").AddComponent<FloorLevel>();
    floor.SetEnabled(false);  // its own setup is not under test
    floor.floorActive.emplace_back(&tiles[0]->gameObject());

    // A fresh card waits for the floor.
    GameObject& entry = Instantiate(card->gameObject(), &card->transform().parent()->transform());
    PlaceUnitButton* fresh = entry.GetComponent<PlaceUnitButton>();
    fresh->banIcon->SetActive(false);
    // Three frames without allUnitSpawnDone show that the card does not pick up the hero early,
    // although it is there to be found.
    Frames(3);
    EXPECT_FALSE(fresh->heroUnit);
    floor.allUnitSpawnDone = true;
    Frames(2);
    EXPECT_EQ(fresh->heroUnit.get(), hero.get());
    EXPECT_TRUE(fresh->banIcon->activeSelf());
    EXPECT_FALSE(fresh->button->GetComponent<EventTrigger>()->enabled());
}

TEST_F(PlacementTest, BannedCardsAreBlockedAndMovedToTheEndOfTheBar) {
    // Categories and rarities are compared lower-cased.
    stage->banUnitCategoryName = {"archer"};
    // 102 is caught by its category, stored as Archer in the table, and 601 by its id; 602 shares
    // the Hero category with 601 and must stay free.
    stage->banUnitID = {601};
    for (int32_t id : {101, 102, 601, 602}) Card(id)->BanUnitBlock();

    for (int32_t id : {102, 601}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Card(id)->isBan);
        EXPECT_TRUE(Card(id)->banIcon->activeSelf());
        EXPECT_FALSE(Card(id)->button->GetComponent<EventTrigger>()->enabled());
    }
    for (int32_t id : {101, 602}) EXPECT_FALSE(Card(id)->isBan) << id;
    // Banned cards sit after the others, the placeholders after them.
    std::vector<std::string> order;
    // The expected order keeps the sequence inside each group: 101 before 602, then 102 before 601
    // as they were banned.
    for (Transform* c : bar->obtainedGroupTransform->transform().children()) order.push_back(c->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"UnitCard_101", "UnitCard_602", "UnitCard_102", "UnitCard_601",
                                               "Empty0", "Empty1", "Empty2"}));

    // A banned hero card stays blocked whatever the hero count.
    flow->heroNum = 0;
    // With heroNum at 0 the hero limit gives no reason to block the card, so the ban alone has to
    // keep it blocked.
    Frames(2);
    EXPECT_TRUE(Card(601)->banIcon->activeSelf());
    Tap(CardPoint(102));
    EXPECT_EQ(ArmySize(), 0);
}

TEST_F(PlacementTest, ABannedRarityBlocksTheCard) {
    stage->banUnitRarityName = {"epic"};
    // 101 is common and 601 epic in the unit table, so the same rule is seen passing one card and
    // blocking the other.
    for (int32_t id : {101, 601}) Card(id)->BanUnitBlock();
    EXPECT_FALSE(Card(101)->isBan);
    EXPECT_TRUE(Card(601)->isBan);
}

} // namespace
} // namespace korvath
