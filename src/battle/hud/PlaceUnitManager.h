#pragma once
// PlaceUnitManager: moves the units already standing on the deployment floor:
// picks them up, carries them, swaps them with an occupant or removes them
// when dropped off the floor. It also holds the drag state that the cards
// share and the markers that show where a drop lands.

#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "data/tables/ServerDataUnitStat.h"
#include "platform/content/ContentStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace korvath {

class Image;
class LevelEditor;
class PlaceUnitButton;
class PlaceUnit_Floor;
class Text;
class UIManager;

class PlaceUnitManager : public Behaviour {
public:
    static inline thread_local Ref<PlaceUnitManager> instance;

    // Where a hidden marker waits.
    static constexpr glm::vec3 kHiddenPosition{100, 100, 100};
    // A carried unit floats this high over the ground.
    static constexpr float kCarryHeight = 3;

    Ref<PlaceUnitButton> chooseUnitComponent;  // the card last pressed
    int32_t chooseUnitID = 0;
    bool isDraging = false;       // a card or a unit is being dragged
    bool isDragingUnit = false;   // a placed unit is being dragged
    bool placeModeOn = false;
    bool deleteModeOn = false;

    Ref<GameObject> target_unit;      // the placed unit picked up
    Ref<GameObject> lastTarget_unit;  // the last one dropped
    Ref<GameObject> target_effect;    // marker under a picked-up unit or an off-floor drop
    Ref<GameObject> unitWillPlaceFloor;  // tile highlight
    Ref<PlaceUnit_Floor> place_floor;    // the tile under the finger
    Ref<PlaceUnit_Floor> floor_Record;   // the tile the picked-up unit came from

    // Ours: the unit bar. It is HUD over the ground, and a unit dropped on it
    // leaves the army as one dropped off the floor does: where the cards came
    // from is where a player puts one back.
    Ref<GameObject> unitBar;

    // The floating card and its widgets.
    Ref<GameObject> button_choose;
    Ref<Image> unitCard;
    Ref<Image> unitType;
    Ref<Text> unitCost;
    Ref<Text> unitLevel;

    Ref<LevelEditor> levelEditor;
    Ref<UIManager> uIManager;

    void Awake() override;
    void Start() override;
    void Update() override;

    // One frame of moving placed units (pointer down, held, up).
    void Controller();
    void Choose();
    void Drag();
    void Canel();
    // The ground point under the pointer; records a tile there in place_floor.
    std::optional<glm::vec3> DragPosition();

    static void HideMarker(GameObject* marker);

    // Shared with the cards.
    // The tile struck by a hit on a deployment tile ("Place ground"), else null.
    static PlaceUnit_Floor* TileOf(const RaycastHit& hit);
    // The pointer is over the unit bar (a drop there takes a squad back, a card release there is a tap).
    bool PointerOverUnitBar() const;
    // The unit identifier of a placed squad (from its statistics), 0 when it has none.
    static int32_t UnitIdOf(const GameObject& unit);
    static ServerDataUnitStat::unitStatStruct LevelOneStat(int32_t unitID);
    static bool IsHero(const ServerDataUnitStat::unitStatStruct& stat);
    // Starts making a unit's squad through the unit content (below the field, unparented).
    static ContentStore::Handle InstantiateSquad(int32_t unitID);
    // Gives an object made from the unit content back (destroys it).
    static void ReleaseUnitObject(GameObject& unit);

    static void Describe(auto& f) {
        f("placeModeOn", &PlaceUnitManager::placeModeOn);
        f("deleteModeOn", &PlaceUnitManager::deleteModeOn);
        f("target_effect", &PlaceUnitManager::target_effect);
        f("unitWillPlaceFloor", &PlaceUnitManager::unitWillPlaceFloor);
        f("button_choose", &PlaceUnitManager::button_choose);
        f("unitCard", &PlaceUnitManager::unitCard);
        f("unitType", &PlaceUnitManager::unitType);
        f("unitCost", &PlaceUnitManager::unitCost);
        f("unitLevel", &PlaceUnitManager::unitLevel);
        f("unitBar", &PlaceUnitManager::unitBar);
    }

private:
    // A tile loses its unit (picked up or removed): forgets it and its saved key.
    static void EmptyTile(PlaceUnit_Floor& tile);
    static void PutOnTile(PlaceUnit_Floor& tile, GameObject& unit);
    void RemoveTargetUnit();

    bool markersCleared_ = false;
};

} // namespace korvath
