/*
 * Runs one press, hold and release pass per frame on the units standing on the floor, until the
 * battle starts and only while camZoomOut is unset. Choose lifts a unit and empties its tile, Drag
 * carries it while place_floor follows the last tile hit, and on release Canel either removes the
 * unit or leaves it for Controller to set down. target_unit, place_floor and floor_Record carry
 * the gesture across frames. The static helpers also serve the cards, so both sides find tiles,
 * recognise heroes and release squads in the same way.
 */
#include "battle/hud/PlaceUnitManager.h"

#include <algorithm>
#include <cctype>

#include "battle/hud/UIManager.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/stage/PointerRay.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "data/content/UnitPrefabAddressableManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/text/TextCells.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(PlaceUnitManager);

namespace {

constexpr glm::vec3 kBelowField{0, -1000, 0};

} // namespace

// ---- shared helpers -------------------------------------------------------

void PlaceUnitManager::HideMarker(GameObject* marker) {
    // The marker is moved away, not deactivated, so a later SetPosition is enough to bring it
    // back.
    if (marker) marker->transform().SetPosition(kHiddenPosition);
}

PlaceUnit_Floor* PlaceUnitManager::TileOf(const RaycastHit& hit) {
    if (!hit.collider) return nullptr;
    GameObject& object = hit.collider->gameObject();
    if (!object.CompareTag("Place ground")) return nullptr;
    // The tag is checked on the object that was hit, but the tile component may sit on a parent;
    // the result is still null if none is found.
    return object.GetComponentInParent<PlaceUnit_Floor>();
}

int32_t PlaceUnitManager::UnitIdOf(const GameObject& unit) {
    if (UnitStat* stat = unit.GetComponentInChildren<UnitStat>(true)) return stat->unitID;
    return 0;
}

ServerDataUnitStat::unitStatStruct PlaceUnitManager::LevelOneStat(int32_t unitID) {
    if (const auto& table = ServerDataProcessor::serverDataUnitStat) return table->GetUnitStat(unitID, 1);
    return {};
}

bool PlaceUnitManager::IsHero(const ServerDataUnitStat::unitStatStruct& stat) {
    // Case is ignored, so "Hero" and "HERO" both match.
    return LowerCase(stat.unitCategory) == "hero";
}

ContentStore::Handle PlaceUnitManager::InstantiateSquad(int32_t unitID) {
    if (UnitPrefabAddressableManager* content = UnitPrefabAddressableManager::instance.get())
        return content->InstantiateSquadPrefab(unitID);
    return ContentStore::Current().InstantiateAsync("Squad_" + std::to_string(unitID), kBelowField,
                                                    glm::quat(1, 0, 0, 0));
}

void PlaceUnitManager::ReleaseUnitObject(GameObject& unit) {
    if (UnitPrefabAddressableManager* content = UnitPrefabAddressableManager::instance.get()) {
        content->DestoryAddressableObject(&unit);
        return;
    }
    // Mirrors InstantiateSquad: the content manager when there is one, otherwise the store. An
    // object the store does not accept as its own instance is destroyed directly.
    if (!ContentStore::Current().ReleaseInstance(unit)) Destroy(unit);
}

void PlaceUnitManager::EmptyTile(PlaceUnit_Floor& tile) {
    // The fields are cleared first, so ChangeUnitPlace runs on a tile that is already empty.
    tile.unit = nullptr;
    tile.haveUnit = false;
    tile.unitID = 0;
    tile.ChangeUnitPlace();
}

// Updates the tile in memory only; callers must follow with SaveUnit to keep the new formation.
void PlaceUnitManager::PutOnTile(PlaceUnit_Floor& tile, GameObject& unit) {
    unit.transform().SetPosition(tile.transform().position());
    tile.unit = &unit;
    tile.haveUnit = true;
    tile.unitID = UnitIdOf(unit);
}

// ---- the component ------------------------------------------------------

void PlaceUnitManager::Awake() { instance = this; }

void PlaceUnitManager::Start() {
    // A component on the same object wins over the global instance.
    levelEditor = GetComponent<LevelEditor>();
    if (!levelEditor) levelEditor = LevelEditor::instance;
    uIManager = GetComponent<UIManager>();
    if (!uIManager) uIManager = UIManager::instance;
}

void PlaceUnitManager::Update() {
    if (!uIManager) return;
    const BattleFlow* flow = BattleFlow::instance.get();
    if (flow && flow->startBtnPressed) {
        // Deployment is over: the selection and tile markers leave the field once.
        if (!markersCleared_) {
            markersCleared_ = true;
            HideMarker(target_effect.get());
            HideMarker(unitWillPlaceFloor.get());
        }
        return;
    }
    if (!uIManager->camZoomOut) Controller();
}

void PlaceUnitManager::Controller() {
    // 1. The marker stays under the unit that is picked up.
    if (target_unit && target_effect) target_effect->transform().SetPosition(target_unit->transform().position());

    // 2. Press; one on a HUD control (a card, a button) picks nothing up behind it.
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI()) {
        if (placeModeOn || deleteModeOn) {
            RaycastHit hit;
            if (PointerRay::Raycast(PointerRay::GroundMask(), hit))
                if (PlaceUnit_Floor* tile = TileOf(hit)) place_floor = tile;
        } else {
            Choose();
        }
    }

    // 3. Held outside the HUD. Over the unit bar the unit would leave the army: no tile lights up.
    if (Input::GetMouseButton(0) && !EventSystem::IsPointerOverUI()) Drag();
    else if (Input::GetMouseButton(0) && target_unit && PointerOverUnitBar()) HideMarker(unitWillPlaceFloor.get());

    // 4. Release over a tile: the picked-up unit lands there, swapping with an occupant.
    if (Input::GetMouseButtonUp(0) && place_floor) {
        // Canel comes first because it may remove the unit and clear target_unit, hence the test
        // that follows.
        Canel();
        if (target_unit && place_floor) {
            // Read before PutOnTile overwrites it. If A from tile 1 lands on B's tile 2, A takes
            // tile 2, B goes to tile 1 through floor_Record, and both tiles are saved.
            Ref<GameObject> occupant = place_floor->unit;
            PutOnTile(*place_floor, *target_unit);
            if (occupant && occupant.get() != target_unit.get()) {
                if (floor_Record) {
                    PutOnTile(*floor_Record, *occupant);
                    floor_Record->SaveUnit();
                } else {
                    Log::Warning("PlaceUnitManager: a unit was dropped on an occupied tile without a tile to swap to");
                }
            }
        }
        if (place_floor) place_floor->SaveUnit();
    }
}

void PlaceUnitManager::Choose() {
    RaycastHit hit;
    // Two separate rays are cast: this one against units, and a later one against the ground to
    // find the tile. Hitting no unit drops the previous selection.
    if (PointerRay::Raycast(PointerRay::UnitMask(), hit)) {
        GameObject& object = hit.collider->gameObject();
        if (object.CompareTag("PlaceUnit")) {
            target_unit = &object;
            if (target_effect) target_effect->transform().SetPosition(object.transform().position());
        }
    } else {
        target_unit = nullptr;
        HideMarker(target_effect.get());
    }

    if (PointerRay::Raycast(PointerRay::GroundMask(), hit))
        if (PlaceUnit_Floor* tile = TileOf(hit)) {
            place_floor = tile;
            // place_floor will follow the pointer, while floor_Record keeps the origin, which a
            // swap needs later.
            floor_Record = tile;
            // Emptied at pick-up, so a unit dropped back on its own tile finds no occupant and no
            // swap happens.
            EmptyTile(*tile);
        }
}

void PlaceUnitManager::Drag() {
    // Called first because it also updates place_floor, which the highlight below uses. With no
    // ground under the pointer the unit keeps its last position.
    std::optional<glm::vec3> point = DragPosition();
    if (target_unit) {
        if (point) target_unit->transform().SetPosition(*point + glm::vec3(0, kCarryHeight, 0));
        isDraging = true;
        // While this is set, the cards ignore their own Drag and Drop events.
        isDragingUnit = true;
    }
    RaycastHit hit;
    bool overTile = PointerRay::Raycast(PointerRay::GroundMask(), hit) && TileOf(hit);
    if (!overTile) {
        if (target_effect) target_effect->SetActive(true);
        HideMarker(unitWillPlaceFloor.get());
    } else {
        if (unitWillPlaceFloor && place_floor)
            unitWillPlaceFloor->transform().SetPosition(place_floor->transform().position());
        HideMarker(target_effect.get());
    }
}

void PlaceUnitManager::Canel() {
    isDraging = false;
    isDragingUnit = false;
    HideMarker(unitWillPlaceFloor.get());
    if (!target_unit) return;
    lastTarget_unit = target_unit;
    // If the ray misses the ground altogether and the pointer is not over the bar, the unit is
    // kept, and Controller sets it on the last tile recorded in place_floor.
    RaycastHit hit;
    // Dropped on open ground off the floor, or on the unit bar: the unit leaves the army.
    if (PointerOverUnitBar() || (PointerRay::Raycast(PointerRay::GroundMask(), hit) && !TileOf(hit)))
        RemoveTargetUnit();
}

bool PlaceUnitManager::PointerOverUnitBar() const {
    if (!unitBar) return false;
    // Children of the bar count too, so a release over a card inside it is a release over the bar.
    GameObject* over = EventSystem::RaycastObject(Input::mousePosition());
    return over && over->transform().IsChildOf(unitBar->transform());
}

void PlaceUnitManager::RemoveTargetUnit() {
    // Needs a target_unit, which Canel has checked. Identifier and cost are read before the
    // release, as the unit must not be used afterwards.
    GameObject& unit = *target_unit;
    const int32_t id = UnitIdOf(unit);
    const auto stat = LevelOneStat(id);
    if (levelEditor) {
        levelEditor->nowCost -= stat.cost;
        levelEditor->nowUnitNum -= 1;
    }
    if (IsHero(stat))
        if (HeroSkillManager* skills = HeroSkillManager::instance.get())
            for (int i = 0; i < 3; ++i) skills->DeleteSkillCard(id);
    ReleaseUnitObject(unit);
    target_unit = nullptr;
    HideMarker(target_effect.get());
    if (floor_Record) EmptyTile(*floor_Record);
}

std::optional<glm::vec3> PlaceUnitManager::DragPosition() {
    RaycastHit hit;
    if (!PointerRay::Raycast(PointerRay::GroundMask(), hit)) return std::nullopt;
    // Overwritten only by a tile hit, so place_floor keeps the last tile when the pointer moves
    // onto open ground.
    if (PlaceUnit_Floor* tile = TileOf(hit)) place_floor = tile;
    return hit.point;
}

} // namespace korvath
