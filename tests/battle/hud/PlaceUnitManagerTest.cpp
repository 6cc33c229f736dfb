// Moving placed units: swapping with an occupant, removing with a refund,
// and the pick-up rules, through real pointer input.

#include "battle/hud/PlacementFixture.h"

namespace korvath {
namespace {

using test::PlacementTest;

// Each test starts from PlaceTwo, so tiles 3 and 4 are free and the running cost is 5 + 10 = 15.
class PlaceUnitManagerTest : public PlacementTest {
protected:
    // 101 on tile 1, 102 on tile 2, by taps.
    void PlaceTwo() {
        Tap(CardPoint(101));
        Tap(CardPoint(102));
        // A failed ASSERT leaves only this helper and the calling test goes on, so look here first
        // when later checks fail too.
        ASSERT_EQ(UnitIdOn(1), 101);
        ASSERT_EQ(UnitIdOn(2), 102);
        ASSERT_EQ(stage->nowCost, 15);
    }
};

TEST_F(PlaceUnitManagerTest, DraggingAPlacedUnitOntoAnotherOccupiedTileSwapsThem) {
    PlaceTwo();
    // The units are held before the drag because the checks compare identity: a swap must move the
    // same two objects and not build new ones.
    Ref<GameObject> a = UnitOn(1), b = UnitOn(2);
    DragGesture(TilePoint(1), TilePoint(2));

    EXPECT_EQ(UnitOn(2), a.get());
    EXPECT_EQ(UnitOn(1), b.get());
    EXPECT_EQ(a->transform().position(), tiles[1]->transform().position());
    EXPECT_EQ(b->transform().position(), tiles[0]->transform().position());
    EXPECT_TRUE(tiles[0]->haveUnit);
    EXPECT_TRUE(tiles[1]->haveUnit);
    EXPECT_EQ(SavedOn(1), 102);
    EXPECT_EQ(SavedOn(2), 101);
    EXPECT_EQ(stage->nowCost, 15) << "a move costs nothing";
    EXPECT_EQ(stage->nowUnitNum, 2);
    EXPECT_EQ(ArmySize(), 2);
    EXPECT_FALSE(placement->isDraging);
    EXPECT_FALSE(placement->isDragingUnit);
    EXPECT_EQ(placement->lastTarget_unit.get(), a.get());
}

TEST_F(PlaceUnitManagerTest, DraggingAPlacedUnitOntoAFreeTileMovesIt) {
    PlaceTwo();
    Ref<GameObject> a = UnitOn(1);
    DragGesture(TilePoint(1), TilePoint(4));
    EXPECT_EQ(UnitOn(4), a.get());
    EXPECT_EQ(UnitOn(1), nullptr);
    EXPECT_FALSE(tiles[0]->haveUnit);
    EXPECT_EQ(SavedOn(1), 0) << "the old tile's key is deleted";
    EXPECT_EQ(SavedOn(4), 101);
    EXPECT_EQ(a->transform().position(), tiles[3]->transform().position());
}

TEST_F(PlaceUnitManagerTest, DraggingAPlacedUnitOffTheFloorRemovesItAndRefundsItsCost) {
    PlaceTwo();
    Ref<GameObject> b = UnitOn(2);
    DragGesture(TilePoint(2), OffFloorPoint());

    // The unit is destroyed and not just taken off its tile, so the Ref turns false; the refund is
    // 102's table cost, 15 - 10 = 5.
    EXPECT_FALSE(b);
    EXPECT_EQ(UnitOn(2), nullptr);
    EXPECT_FALSE(tiles[1]->haveUnit);
    EXPECT_EQ(SavedOn(2), 0);
    EXPECT_EQ(stage->nowCost, 5);
    EXPECT_EQ(stage->nowUnitNum, 1);
    EXPECT_EQ(ArmySize(), 1);
    EXPECT_FALSE(placement->target_unit);
    EXPECT_EQ(placement->target_effect->transform().position(), PlaceUnitManager::kHiddenPosition);
    // The freed tile takes the next tap.
    Tap(CardPoint(102));
    EXPECT_EQ(UnitIdOn(2), 102);
}

TEST_F(PlaceUnitManagerTest, ACarriedUnitFloatsOverTheGroundAndTheHighlightMarksTheTileUnderIt) {
    PlaceTwo();
    Ref<GameObject> a = UnitOn(1);
    // The press is held through the checks, so the gesture is written out; floor_Record keeps the
    // tile the unit came from while place_floor follows the pointer.
    const glm::vec2 from = TilePoint(1), to = TilePoint(3);
    Input::PostMouseMove(from);
    Input::PostMouseButton(0, true, from);
    Frames(1);
    EXPECT_EQ(placement->target_unit.get(), a.get());
    EXPECT_EQ(placement->floor_Record.get(), tiles[0]);
    // Tile 1 is at x = -9 and tile 3 at x = 0, so each of the five moves carries the unit about
    // 1.8 units further.
    for (int i = 1; i <= 5; ++i) {
        Input::PostMouseMove(from + (to - from) * (float(i) / 5.0f));
        Frames(1);
    }
    EXPECT_TRUE(placement->isDragingUnit);
    EXPECT_NEAR(a->transform().position().y, tiles[2]->transform().position().y + PlaceUnitManager::kCarryHeight, 0.3f);
    EXPECT_EQ(placement->place_floor.get(), tiles[2]);
    EXPECT_EQ(placement->unitWillPlaceFloor->transform().position(), tiles[2]->transform().position());

    // While a unit is carried the cards take no drops.
    Card(102)->Drop();
    // Six frames match the wait after a tap, so a unit spawned by Drop would have been counted by
    // now.
    Frames(6);
    EXPECT_EQ(ArmySize(), 2);

    Input::PostMouseButton(0, false, to);
    Frames(2);
    EXPECT_EQ(UnitOn(3), a.get());
    EXPECT_EQ(placement->unitWillPlaceFloor->transform().position(), PlaceUnitManager::kHiddenPosition);
}

TEST_F(PlaceUnitManagerTest, PlacedUnitsStayPutWhileTheCameraIsZoomedOutOrAfterTheStart) {
    PlaceTwo();
    // Each pass sets one condition and clears the other: first zoomed out before the start, then
    // zoomed in after it, so either alone must hold the unit in place.
    for (bool zoomedOut : {true, false}) {
        SCOPED_TRACE(zoomedOut);
        ui->camZoomOut = zoomedOut;
        flow->startBtnPressed = !zoomedOut;
        Ref<GameObject> a = UnitOn(1);
        DragGesture(TilePoint(1), OffFloorPoint());
        EXPECT_TRUE(a);
        EXPECT_EQ(UnitOn(1), a.get());
        EXPECT_EQ(stage->nowCost, 15);
    }
}

TEST_F(PlaceUnitManagerTest, PressingEmptyGroundDropsThePickUp) {
    PlaceTwo();
    Tap(TilePoint(1));
    EXPECT_TRUE(placement->target_unit) << "a tap on a unit picks it up (and puts it back)";
    EXPECT_EQ(UnitIdOn(1), 101);
    EXPECT_EQ(SavedOn(1), 101);
    // z = 14 lies well past the tiles, which reach only to z = 2, so the press meets open ground.
    Tap(WorldPoint({0, 0, 14}));
    EXPECT_EQ(placement->target_unit.get(), nullptr);
    EXPECT_EQ(placement->target_effect->transform().position(), PlaceUnitManager::kHiddenPosition);
}

} // namespace
} // namespace korvath
