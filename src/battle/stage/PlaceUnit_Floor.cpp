/*
 * Restores one tile's unit from the preference store. LoadUnitID fills unitID from the saved key,
 * then SpawnUnit drops a banned unit and starts IESpawnUnit, which loads the squad, adds it to the
 * LevelEditor and BattleFlow totals and saves it again. Each way out of the routine calls
 * LoadUnitCheck on the FloorLevel once, if there is one, even for an empty tile or a failed load.
 */
#include "battle/stage/PlaceUnit_Floor.h"

#include <algorithm>
#include <cctype>

#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/DeploymentCheck.h"
#include "battle/stage/FloorLevel.h"
#include "battle/stage/LevelEditor.h"
#include "battle/units/UnitList.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "data/content/UnitPrefabAddressableManager.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/content/ContentStore.h"
#include "platform/log/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/TextCells.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(PlaceUnit_Floor);

namespace {

// The unit's level-1 record; the all-zero miss record when there are no tables.
ServerDataUnitStat::unitStatStruct LevelOneRecord(int32_t _unitID) {
    if (const ServerDataUnitStat* table = ServerDataProcessor::serverDataUnitStat.get())
        return table->GetUnitStat(_unitID, 1);
    return {};
}

FloorLevel* Floor(const Component& tile) {
    if (FloorLevel* floor = FloorLevel::instance.get()) return floor;
    return tile.GetComponentInParent<FloorLevel>();
}

} // namespace

void PlaceUnit_Floor::Awake() { FindManagers(); }

// Fills only references that are still empty, so it can be called again whenever a manager may
// have appeared since.
void PlaceUnit_Floor::FindManagers() {
    if (GameObject* manager = GameObject::Find("GameManager")) {
        if (!battleFlow) battleFlow = manager->GetComponent<BattleFlow>();
        if (!unitList) unitList = manager->GetComponent<UnitList>();
        if (!levelEditor) levelEditor = manager->GetComponent<LevelEditor>();
    }
    // The tile may wake before the manager object exists.
    if (!battleFlow) battleFlow = BattleFlow::instance;
    if (!unitList) unitList = UnitList::instance;
    if (!levelEditor) levelEditor = LevelEditor::instance;
}

// The object's name is the identity of the save: tiles need distinct names, and renaming one cuts
// it off from its saved unit.
std::string PlaceUnit_Floor::SaveKey() const { return "SaveUnit" + gameObject().name; }

void PlaceUnit_Floor::LoadUnitID() {
    const std::string key = SaveKey();
    if (!PlayerPrefs::HasKey(key)) return;
    unitID = PlayerPrefs::GetInt(key);
    haveUnit = true;
}

void PlaceUnit_Floor::ChangeUnitPlace() { PlayerPrefs::DeleteKey(SaveKey()); }

// The id on the squad's own UnitStat wins over unitID. Without a unit nothing is written, and an
// earlier save stays.
void PlaceUnit_Floor::SaveUnit() {
    if (!unit) return;
    const UnitStat* stat = unit->GetComponentInChildren<UnitStat>();
    PlayerPrefs::SetInt(SaveKey(), stat ? stat->unitID : unitID);
}

bool PlaceUnit_Floor::IsBanned(int32_t _unitID) const {
    if (!levelEditor) return false;
    ServerDataUnitStat::unitStatStruct record = LevelOneRecord(_unitID);
    record.unitID = _unitID;  // a unit missing from the table is still banned by its identifier
    return DeploymentCheck::IsBanned(*levelEditor, record);
}

void PlaceUnit_Floor::SpawnUnit() {
    FindManagers();
    if (unitID != 0 && IsBanned(unitID)) {
        haveBan = true;
        haveUnit = false;
        unitID = 0;
        unit = nullptr;
        PlayerPrefs::DeleteKey(SaveKey());
    }
    // Started after a ban too: the routine then makes nothing but still reports to the FloorLevel.
    StartRoutine(IESpawnUnit());
}

Routine PlaceUnit_Floor::IESpawnUnit() {
    if (unitID == 0 || haveBan) {
        if (FloorLevel* floor = Floor(*this)) floor->LoadUnitCheck();
        co_return;
    }

    // Copied because unitID can change while the routine waits for the load.
    const int32_t id = unitID;
    ContentStore::Handle handle;
    if (UnitPrefabAddressableManager* units = UnitPrefabAddressableManager::instance.get())
        handle = units->InstantiateSquadPrefab(id);
    else
        handle = ContentStore::Current().InstantiateAsync("Squad_" + std::to_string(id), transform().position(),
                                                          transform().rotation());
    while (!handle->isDone()) co_await NextFrame();

    GameObject* squad = handle->instance();
    if (!squad) {
        Log::Warning("PlaceUnit_Floor: the saved unit ", id, " of ", gameObject().name,
                     " could not be restored: ", handle->error());
        // The saved key is left alone here, so a later battle can try the unit again.
        haveUnit = false;
        unitID = 0;
        if (FloorLevel* floor = Floor(*this)) floor->LoadUnitCheck();
        co_return;
    }

    FindManagers();
    if (levelEditor && levelEditor->allyFolder) squad->transform().SetParent(&levelEditor->allyFolder->transform());
    squad->transform().SetPosition(transform().position());
    squad->transform().SetRotation(transform().rotation());
    unit = squad;

    const ServerDataUnitStat::unitStatStruct record = LevelOneRecord(id);
    // Counted only once the squad exists, so a failed load costs nothing. A unit that gets the
    // all-zero record adds 0 cost but still takes one place.
    if (levelEditor) {
        levelEditor->nowCost += record.cost;
        levelEditor->nowUnitNum += 1;
    }
    if (battleFlow) battleFlow->playerPower += record.unitGroupPower;

    const UnitStat* stat = squad->GetComponentInChildren<UnitStat>();
    // The squad's own type decides; the table's category, in any letter case, serves only a squad
    // without a UnitStat.
    const bool hero = stat ? stat->myType == UnitStat::unitType::Hero : LowerCase(record.unitCategory) == "hero";
    if (hero)
        if (HeroSkillManager* cards = HeroSkillManager::instance.get()) cards->AssignSkillCard(*squad);

    if (FloorLevel* floor = Floor(*this)) floor->LoadUnitCheck();
    // Writes the key back, which matters when ChangeUnitPlace removed it before the restore.
    SaveUnit();
}

// Empties the tile and its save, but leaves nowCost, nowUnitNum and playerPower as they are.
void PlaceUnit_Floor::DestroyAllUnit() {
    if (GameObject* object = unit.get()) {
        // Restored units came from the content store, placed ones may not have.
        if (!ContentStore::Current().ReleaseInstance(*object)) Destroy(*object);
    }
    haveUnit = false;
    unit = nullptr;
    PlayerPrefs::DeleteKey(SaveKey());
}

} // namespace korvath
