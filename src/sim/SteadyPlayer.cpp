/*
 * Spends a save's rewards by a fixed rule and lists the stages to play. SpendRewards opens the
 * held loot boxes first, so that their contents can help pay for upgrades, then asks
 * CheapestUpgrade again after each purchase until it finds nothing affordable. Both work on the
 * global save records and tables, which must be loaded, while MainStages loads tables from the
 * content folder itself.
 */
#include "sim/SteadyPlayer.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/content/ServerDataProcessor.h"
#include "data/items/ItemObtainer.h"
#include "data/save/DataAlbum.h"
#include "data/save/DataBuildings.h"
#include "data/save/DataInventory.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataLootBox.h"
#include "data/tables/ServerDataStageData.h"
#include "data/tables/ServerDataUnitLvEconRequirement.h"
#include "data/tables/ServerDataUnitStat.h"
#include "data/tables/TableSet.h"

namespace korvath {

namespace {

struct Upgrade {
    int32_t unitID = 0;
    int32_t level = 0;  // the level it is bought from
    int32_t coins = 0;
    int32_t fragments = 0;
};

// The cheapest level-up the save can pay for at this moment, if any.
std::optional<Upgrade> CheapestUpgrade() {
    const auto& units = *ServerDataProcessor::serverDataUnitStat;
    const auto& econ = *ServerDataProcessor::serverDataUnitLvEconRequirement;
    const DataAlbum& album = *UserDataProcessor::dataAlbum;
    const DataInventory& inventory = *UserDataProcessor::dataInventory;
    const DataBuildings& buildings = *UserDataProcessor::dataBuildings;
    std::optional<Upgrade> best;
    std::vector<int32_t> seen;
    for (const auto& row : units.unitStatList) {
        // A unit may appear in several rows; rarity and category are taken from its level 1
        // record, so one look per unit is enough.
        if (std::find(seen.begin(), seen.end(), row.unitID) != seen.end()) continue;
        seen.push_back(row.unitID);
        // A unit the album lacks counts as level 0, so buying it goes through the same price
        // lookup as a level-up.
        const int32_t level = album.ContainUnit(row.unitID) ? album.ReadUnitLevel(row.unitID) : 0;
        // Level 19 is the last one an upgrade is bought from.
        if (level >= SteadyPlayer::kMaxUnitLevel) continue;
        const auto record = units.GetUnitStat(row.unitID, 1);
        Upgrade u{row.unitID, level, econ.ReadRequiredCoin(record.unitRarity, level),
                  econ.ReadRequiredFragment(record.unitRarity, level)};
        const int32_t building = econ.ReadRequiredBuildingID(record.unitCategory);
        const bool buildingOk =
            buildings.GetBuildingLevel(building) >= econ.ReadRequiredBuildingLevel(record.unitRarity, level);
        if (u.coins <= 0 && u.fragments <= 0) continue;  // no price in the table: not for sale
        if (!buildingOk || inventory.ReadCoinAmount() < u.coins ||
            inventory.ReadFragmentCount(row.unitID) < u.fragments)
            continue;
        // Coins alone rank the offers: 50 coins with 10 fragments beats 60 coins with 2. The
        // strict comparison leaves a tie with the unit listed first.
        if (!best || u.coins < best->coins) best = u;
    }
    return best;
}

} // namespace

std::vector<int32_t> SteadyPlayer::MainStages(const WorldOptions& options) {
    TableSet tables = LoadTables(options.contentDir / "server_data");
    std::vector<int32_t> stages;
    // Without a stage table the list is empty; no error is raised.
    if (!tables.inputServerDataStageData) return stages;
    for (const auto& stage : tables.inputServerDataStageData->stageDataList)
        if (stage.stageNumber >= ServerDataStageData::kFirstStage && stage.stageNumber <= ServerDataStageData::kLastStage)
            stages.push_back(stage.stageNumber);
    std::sort(stages.begin(), stages.end());
    // unique drops only neighbouring duplicates, so the sort has to come first.
    stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
    return stages;
}

void SteadyPlayer::SpendRewards() {
    DataInventory& inventory = *UserDataProcessor::dataInventory;
    DataAlbum& album = *UserDataProcessor::dataAlbum;
    // Copied because the record's own list is emptied before the boxes are opened.
    const std::vector<int32_t> boxes = inventory.timeGatedLootBoxIDList;
    inventory.timeGatedLootBoxIDList.clear();
    for (int32_t box : boxes) {
        auto items = ServerDataProcessor::serverDataLootBox->GetAllFinalizeItem(box);
        if (ItemObtainer* obtainer = ItemObtainer::instance.get()) obtainer->AddItem(items);
    }
    // A purchase changes what the save can afford, so the search starts afresh each time. With 100
    // coins and offers at 30 and 80, the 30 is bought and the 80 is then out of reach.
    while (auto upgrade = CheapestUpgrade()) {
        inventory.AddCoin(-upgrade->coins);
        inventory.AddFragment(upgrade->unitID, -upgrade->fragments);
        // A new unit is entered at level 0 first, so that the raise below has an entry to work on
        // and brings it to level 1.
        if (!album.ContainUnit(upgrade->unitID)) album.AddUnit(upgrade->unitID, 0);
        album.AddUnitLevel(upgrade->unitID, 1);
    }
    if (ItemObtainer* obtainer = ItemObtainer::instance.get()) obtainer->CleanAnimation();
}

} // namespace korvath
