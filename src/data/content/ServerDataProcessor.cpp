#include "data/content/ServerDataProcessor.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ServerDataProcessor);

namespace {

// Ties the published tables to the world that published them, so the next
// world on this thread does not start with the last one's tables.
class PublishedTables : public WorldService {
public:
    ~PublishedTables() override { ServerDataProcessor::ClearTables(); }
};

} // namespace

void ServerDataProcessor::Awake() {
    if (!ClaimSingleton(*this, "ServerDataProcessor already exsists, destorying object!")) return;
}

void ServerDataProcessor::PublishTables(const TableSet& tables) {
    serverDataAlbum = tables.inputServerDataAlbum;
    serverDataUnitStat = tables.inputServerDataUnitStat;
    serverDataUnitLvEconRequirement = tables.inputServerDataUnitLvEconRequirement;
    serverDataBuildingLvEconRequirement = tables.inputServerDataBuildingLvEconRequirement;
    serverDataStageData = tables.inputServerDataStageData;
    serverDataLootBox = tables.inputServerDataLootBox;
    serverDataSpriteData = tables.inputServerDataSpriteData;
    serverDataSkillData = tables.inputServerDataSkillData;
    serverDataMission = tables.inputServerDataMission;
    serverDataShop = tables.inputServerDataShop;
    serverDataServerStatus = tables.inputServerDataServerStatus;
    serverDataDailyLoginReward = tables.inputServerDataDailyLoginReward;
    serverDataSkillChangedTiming = std::make_shared<const ServerDataSkillChangedTiming>();
    if (World* world = World::TryCurrent()) world->Service<PublishedTables>();
}

void ServerDataProcessor::ClearTables() {
    serverDataAlbum.reset();
    serverDataUnitStat.reset();
    serverDataUnitLvEconRequirement.reset();
    serverDataBuildingLvEconRequirement.reset();
    serverDataStageData.reset();
    serverDataLootBox.reset();
    serverDataSpriteData.reset();
    serverDataSkillChangedTiming.reset();
    serverDataSkillData.reset();
    serverDataMission.reset();
    serverDataShop.reset();
    serverDataServerStatus.reset();
    serverDataDailyLoginReward.reset();
    allDataReady = false;
}

} // namespace korvath
