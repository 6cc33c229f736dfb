// Deploying an army by hand in the real battle scene: every placement
// gesture a player makes, with the mouse and with one finger, as raw pointer
// events at screen points (the tiles seen through the battle's own camera,
// the cards where the HUD lays them out), ending in the tiles' units, the
// counters and the saved formation.

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/BootLoader.h"
#include "app/GamePlayScene.h"
#include "battle/hud/PlaceUnitManager.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Where a gesture starts or ends.
struct Spot {
    enum class Kind { Tile, Card, OpenGround } kind;
    int id;  // tile number or unit identifier
};
Spot Tile(int k) { return {Spot::Kind::Tile, k}; }
Spot Card(int id) { return {Spot::Kind::Card, id}; }
Spot OpenGround() { return {Spot::Kind::OpenGround, 0}; }

struct GestureCase {
    const char* name;
    Spot from, to;
    int holdFrames;                // frames the pointer rests before it moves
    std::map<int, int32_t> tiles;  // tile number -> unit identifier afterwards, 0 for empty
    int32_t cost, units;
    int moves = 12;                // pointer moves between press and release
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }

// Before every gesture two taps put 101 (cost 3) on tile 3 and 201 (cost 3) on tile 4.
const GestureCase kGestures[] = {
    {"MovesASquadToAFreeTile", Tile(3), Tile(15), 0, {{3, 0}, {4, 201}, {15, 101}}, 6, 2},
    {"SwapsASquadWithTheOccupantOfATakenTile", Tile(3), Tile(4), 0, {{3, 201}, {4, 101}}, 6, 2},
    {"RemovesASquadDraggedOffTheFloor", Tile(3), OpenGround(), 0, {{3, 0}, {4, 201}}, 3, 1},
    {"RemovesASquadDroppedOnTheUnitBar", Tile(4), Card(501), 0, {{3, 101}, {4, 0}}, 3, 1},
    {"PlacesADraggedCardOnTheTileUnderThePointer", Card(401), Tile(9), 0, {{3, 101}, {4, 201}, {9, 401}}, 10, 3},
    {"ADraggedCardReplacesTheSquadOnATakenTile", Card(401), Tile(3), 0, {{3, 401}, {4, 201}}, 7, 2},
    {"ALongPressOnASquadWithoutAMoveLeavesItWhereItWas", Tile(3), Tile(3), 90, {{3, 101}, {4, 201}}, 6, 2},
    // Two moves are fewer drag events than a drag needs: let go over a tile, the card still lands there.
    {"AQuickCardDragLandsUnderThePointer", Card(401), Tile(9), 0, {{3, 101}, {4, 201}, {9, 401}}, 10, 3, 2},
};

// The battle of the save's current stage, opened as the game opens it, and a pointer.
class DeployedBattle : public test::WorldTest {
protected:
    DeployedBattle() {
        UseContent(KORVATH_SOURCE_CONTENT_DIR);
        GamePlayScene::Register();
        BootLoader::RegisterBootScene("GamePlay");
        SceneManager::LoadScene("Boot");
        const double end = Time::timeAsDouble() + 30;
        while (!Opened() && Time::timeAsDouble() < end) Frames(1);
        Seconds(1);  // the camera zooms in to the deployment view
    }

    static bool Opened() {
        return LevelEditor::instance && FloorLevel::instance && LevelEditor::instance->spawnDone &&
               FloorLevel::instance->allUnitSpawnDone;
    }

    bool touch = false;  // one finger instead of the mouse

    PlaceUnit_Floor& TileObject(int k) { return *FloorLevel::instance->floor[size_t(k - 1)]->GetComponent<PlaceUnit_Floor>(); }
    int32_t UnitOn(int k) {
        PlaceUnit_Floor& tile = TileObject(k);
        return tile.unit ? PlaceUnitManager::UnitIdOf(*tile.unit) : 0;
    }
    int32_t SavedOn(int k) { return PlayerPrefs::GetInt("SaveUnit" + GamePlayScene::TileName(k), 0); }

    glm::vec2 PointOf(Spot spot) {
        if (spot.kind == Spot::Kind::Card) {
            GameObject* card = GameObject::Find("UnitCard_" + std::to_string(spot.id));
            EXPECT_NE(card, nullptr) << spot.id;
            return card ? RectTransform::Of(*card).screenRect().center() : glm::vec2(0);
        }
        // Open ground: beside the floor's front right corner.
        const glm::vec3 at = spot.kind == Spot::Kind::Tile ? TileObject(spot.id).transform().position()
                                                           : GamePlayScene::TilePosition(6) + glm::vec3(7, 0, 0);
        return glm::vec2(Camera::main()->WorldToScreenPoint(at));
    }

    // The mouse's left button, or one finger.
    void Down(glm::vec2 p) {
        if (touch) {
            Input::PostTouchDown(0, p);
        } else {
            Input::PostMouseMove(p);
            Input::PostMouseButton(0, true, p);
        }
        Frames(1);
    }
    void Move(glm::vec2 p) {
        if (touch) Input::PostTouchMove(0, p);
        else Input::PostMouseMove(p);
        Frames(1);
    }
    void Up(glm::vec2 p) {
        if (touch) Input::PostTouchUp(0, p);
        else Input::PostMouseButton(0, false, p);
        Frames(10);  // the squad's content arrives
    }
    void Gesture(glm::vec2 from, glm::vec2 to, int holdFrames = 0, int moves = 12) {
        Down(from);
        for (int i = 0; i < holdFrames; ++i) Frames(1);
        if (from != to)
            for (int i = 1; i <= moves; ++i) Move(from + (to - from) * (float(i) / float(moves)));
        Up(to);
    }
};

class PlacementGesturesTest : public DeployedBattle,
                              public ::testing::WithParamInterface<std::tuple<GestureCase, bool>> {};

TEST_P(PlacementGesturesTest, EndsWithTheExpectedFormation) {
    const GestureCase& c = std::get<0>(GetParam());
    touch = std::get<1>(GetParam());
    ASSERT_TRUE(Opened()) << "the battle scene did not open";
    const LevelEditor& stage = *LevelEditor::instance;
    Gesture(PointOf(Card(101)), PointOf(Card(101)));
    Gesture(PointOf(Card(201)), PointOf(Card(201)));
    ASSERT_EQ(UnitOn(3), 101) << "a tap places on the first free tile, once";
    ASSERT_EQ(UnitOn(4), 201);
    ASSERT_EQ(stage.nowUnitNum, 2);

    Gesture(PointOf(c.from), PointOf(c.to), c.holdFrames, c.moves);

    for (const auto& [k, id] : c.tiles) {
        SCOPED_TRACE("tile " + std::to_string(k));
        EXPECT_EQ(UnitOn(k), id);
        EXPECT_EQ(TileObject(k).haveUnit, id != 0);
        EXPECT_EQ(SavedOn(k), id) << "the saved formation";
    }
    EXPECT_EQ(stage.nowCost, c.cost);
    EXPECT_EQ(stage.nowUnitNum, c.units);
    const PlaceUnitManager& placement = *PlaceUnitManager::instance;
    EXPECT_FALSE(placement.isDraging);
    EXPECT_EQ(placement.unitWillPlaceFloor->transform().position(), PlaceUnitManager::kHiddenPosition)
        << "no tile stays lit after the drop";
}

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, PlacementGesturesTest,
                         ::testing::Combine(::testing::ValuesIn(kGestures), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Finger" : "_Mouse");
                         });

TEST_F(DeployedBattle, TheTileUnderADraggedCardOrACarriedSquadLightsUp) {
    ASSERT_TRUE(Opened());
    const PlaceUnitManager& placement = *PlaceUnitManager::instance;
    const glm::vec3 hidden = PlaceUnitManager::kHiddenPosition;

    // A card held over tile 9, halfway through its drag.
    const glm::vec2 card = PointOf(Card(401)), tile9 = PointOf(Tile(9));
    Down(card);
    for (int i = 1; i <= 12; ++i) Move(card + (tile9 - card) * (float(i) / 12.0f));
    Frames(10);
    EXPECT_EQ(placement.unitWillPlaceFloor->transform().position(), TileObject(9).transform().position());
    Up(tile9);
    ASSERT_EQ(UnitOn(9), 401);
    EXPECT_EQ(placement.unitWillPlaceFloor->transform().position(), hidden);

    // The squad carried from tile 9 over tile 15 floats there; over the unit bar no tile is lit.
    const glm::vec2 tile15 = PointOf(Tile(15)), bar = PointOf(Card(501));
    Down(tile9);
    for (int i = 1; i <= 12; ++i) Move(tile9 + (tile15 - tile9) * (float(i) / 12.0f));
    EXPECT_EQ(placement.unitWillPlaceFloor->transform().position(), TileObject(15).transform().position());
    ASSERT_TRUE(placement.target_unit) << "the press on tile 9 picked nothing up";
    EXPECT_GT(placement.target_unit->transform().position().y, 2.0f);
    for (int i = 1; i <= 12; ++i) Move(tile15 + (bar - tile15) * (float(i) / 12.0f));
    EXPECT_EQ(placement.unitWillPlaceFloor->transform().position(), hidden);
    EXPECT_EQ(placement.target_effect->transform().position(), placement.target_unit->transform().position())
        << "the marker of a drop that leaves the army stays under the squad";
    Up(bar);
    EXPECT_EQ(UnitOn(9), 0);
    EXPECT_EQ(UnitOn(15), 0);
}

TEST_F(DeployedBattle, TheSelectionMarkerLeavesTheFieldWhenTheBattleStarts) {
    ASSERT_TRUE(Opened());
    const PlaceUnitManager& placement = *PlaceUnitManager::instance;
    Gesture(PointOf(Card(101)), PointOf(Card(101)));
    Gesture(PointOf(Tile(3)), PointOf(Tile(15)));
    ASSERT_EQ(UnitOn(15), 101);
    EXPECT_NE(placement.target_effect->transform().position(), PlaceUnitManager::kHiddenPosition)
        << "the squad just moved stays marked during deployment";
    UIManager::instance->BattleStart();
    Frames(2);
    EXPECT_EQ(placement.target_effect->transform().position(), PlaceUnitManager::kHiddenPosition);
    EXPECT_EQ(placement.unitWillPlaceFloor->transform().position(), PlaceUnitManager::kHiddenPosition);
}

} // namespace
} // namespace korvath
