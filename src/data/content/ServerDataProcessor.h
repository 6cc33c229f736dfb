#pragma once
// ServerDataProcessor: the long-lived manager that brings the game tables in
// at start-up and holds the process-wide references every subsystem reads
// them through. The references and flags belong to the thread's world.

#include <memory>
#include <string>

#include "data/tables/ServerDataSkillChangedTiming.h"
#include "data/tables/TableSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace korvath {

class ServerDataAddressableObj;

class ServerDataProcessor : public Behaviour {
public:
    static inline thread_local Ref<ServerDataProcessor> instance;

    // Content key of the table object.
    std::string serverDataAddressableKey = "ServerDataAddressableObj";
    // The table component found after loading the table object.
    Ref<ServerDataAddressableObj> serverDataAddressableObj;

    static inline thread_local std::shared_ptr<const ServerDataAlbum> serverDataAlbum;
    static inline thread_local std::shared_ptr<const ServerDataUnitStat> serverDataUnitStat;
    static inline thread_local std::shared_ptr<const ServerDataUnitLvEconRequirement> serverDataUnitLvEconRequirement;
    static inline thread_local std::shared_ptr<const ServerDataBuildingLvEconRequirement>
        serverDataBuildingLvEconRequirement;
    static inline thread_local std::shared_ptr<const ServerDataStageData> serverDataStageData;
    static inline thread_local std::shared_ptr<const ServerDataLootBox> serverDataLootBox;
    static inline thread_local std::shared_ptr<const ServerDataSpriteData> serverDataSpriteData;
    static inline thread_local std::shared_ptr<const ServerDataSkillChangedTiming> serverDataSkillChangedTiming;
    static inline thread_local std::shared_ptr<const ServerDataSkillData> serverDataSkillData;
    static inline thread_local std::shared_ptr<const ServerDataMission> serverDataMission;
    static inline thread_local std::shared_ptr<const ServerDataShop> serverDataShop;
    static inline thread_local std::shared_ptr<const ServerDataServerStatus> serverDataServerStatus;
    static inline thread_local std::shared_ptr<const ServerDataDailyLoginReward> serverDataDailyLoginReward;

    // Set once every table is published; the login waits for it.
    static inline thread_local bool allDataReady = false;

    static void Describe(auto& f) { f("serverDataAddressableKey", &ServerDataProcessor::serverDataAddressableKey); }

    void Awake() override;
    // Sizes, downloads when needed, and loads the table object; from the first frame.
    void Start() override;

    // Copies the twelve downloaded tables into the references and creates the
    // skill-change timing table, then has the save entries loaded before them
    // checked against them. Leaves allDataReady to the caller, which sets
    // it once the whole load is done. Inside a world the references are
    // cleared again when that world ends.
    static void PublishTables(const TableSet& tables);
    // Drops every reference and clears allDataReady.
    static void ClearTables();

private:
    Routine IEUpdateServerData();
    Routine IELoadServerData();
};

} // namespace korvath
