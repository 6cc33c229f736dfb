/*
 * Decides whether a deployment may start. The stage's ban lists become a Bans view and each unit
 * becomes a Subject, built from a table record or from a tile, so one comparison serves both
 * sources. ArmyHasBan runs it over the occupied tiles, and Check turns that result and the totals
 * into a single verdict.
 */
#include "battle/stage/DeploymentCheck.h"

#include <algorithm>

#include "battle/stage/LevelEditor.h"
#include "battle/stage/PlaceUnit_Floor.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "platform/text/TextCells.h"

namespace korvath {

namespace {

template <class T, class U>
bool Holds(std::span<const T> list, const U& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

DeploymentCheck::Bans DeploymentCheck::Bans::Of(const LevelEditor& stage) {
    // These are spans over the stage's own lists, so the result must not outlive the stage or a
    // change to those lists.
    return {stage.banUnitID, stage.banUnitCategoryName, stage.banUnitRarityName};
}

DeploymentCheck::Subject DeploymentCheck::Subject::Of(const ServerDataUnitStat::unitStatStruct& levelOneRecord) {
    return {levelOneRecord.unitID, LowerCase(levelOneRecord.unitCategory), LowerCase(levelOneRecord.unitRarity)};
}

DeploymentCheck::Subject DeploymentCheck::Subject::OnTile(const PlaceUnit_Floor& tile) {
    // Without the table the rarity stays empty, but the identifier is still there for the bans to
    // match.
    Subject unit{tile.unitID, {}, {}};
    if (const ServerDataUnitStat* table = ServerDataProcessor::serverDataUnitStat.get()) {
        unit = Of(table->GetUnitStat(tile.unitID, 1));
        // Puts the tile's identifier back, so the ban is tested against the tile whatever the
        // record holds.
        unit.unitID = tile.unitID;
    }
    // The unit's own type wins over the table's category spelling.
    if (tile.unit)
        if (const UnitStat* stat = tile.unit->GetComponentInChildren<UnitStat>())
            unit.category = LowerCase(Name(stat->myType));
    return unit;
}

bool DeploymentCheck::IsBanned(const Bans& bans, const Subject& unit) {
    return Holds(bans.unitID, unit.unitID) || Holds(bans.categoryName, unit.category) ||
           Holds(bans.rarityName, unit.rarity);
}

bool DeploymentCheck::IsBanned(const LevelEditor& stage, const ServerDataUnitStat::unitStatStruct& levelOneRecord) {
    return IsBanned(Bans::Of(stage), Subject::Of(levelOneRecord));
}

bool DeploymentCheck::ArmyHasBan(const LevelEditor& stage, const std::vector<Ref<PlaceUnit_Floor>>& tiles) {
    const Bans bans = Bans::Of(stage);
    return std::any_of(tiles.begin(), tiles.end(), [&](const Ref<PlaceUnit_Floor>& tile) {
        return tile && tile->haveUnit && IsBanned(bans, Subject::OnTile(*tile));
    });
}

DeploymentCheck::Verdict DeploymentCheck::Check(const Army& army) {
    if (army.hasBan) return Verdict::ProhibitedUnit;
    // The first failure wins: cost 12 of 10 with 9 units of 8 reports OutOfCost, not
    // ExceedUnitLimit.
    if (army.nowCost > army.maxCost) return Verdict::OutOfCost;
    if (army.nowUnitNum > army.maxUnitNum) return Verdict::ExceedUnitLimit;
    if (army.nowCost > 0) return Verdict::Start;
    return Verdict::NoUnit;
}

} // namespace korvath
