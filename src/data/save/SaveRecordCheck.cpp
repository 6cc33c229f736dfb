/*
 * Repairs loaded records in place, so a save with a few bad entries loses just those entries and
 * not the whole record. EmptyBadOpenerSlots works on the raw JSON and has to run before that JSON
 * is read into a DataInventory; the Check overloads work on the filled records afterwards. Album,
 * building and fragment lists share one filter that drops unknown and repeated identifiers, then
 * mends what stays. With a null table every identifier counts as known, yet repeats are still
 * dropped and negative values still mended.
 */
#include "data/save/SaveRecordCheck.h"

#include <algorithm>
#include <set>

#include "data/content/ServerDataProcessor.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {

bool HasUnit(const ServerDataUnitStat& table, int32_t unitID) {
    return std::any_of(table.unitStatList.begin(), table.unitStatList.end(),
                       [&](const auto& u) { return u.unitID == unitID; });
}

bool HasBuilding(const ServerDataBuildingLvEconRequirement& table, int32_t buildingID) {
    return std::any_of(table.buildingLvRequirementDataList.begin(), table.buildingLvRequirementDataList.end(),
                       [&](const auto& b) { return b.buildingID == buildingID; });
}

bool HasBox(const ServerDataLootBox& table, int32_t boxID) {
    return std::any_of(table.boxList.begin(), table.boxList.end(), [&](const auto& b) { return b.boxID == boxID; });
}

// Leaves out each entry whose identifier `known` refuses and each second
// entry of one identifier; `mend` fixes the entries kept.
template <class E, class Known, class Mend>
void KeepKnownEntries(std::vector<E>& entries, int32_t E::*id, std::string_view file, std::string_view what,
                      std::string_view table, Known known, Mend mend) {
    // The first entry of an identifier wins, whatever the later ones hold. With 9 unknown, the
    // identifiers 5, 9, 5 leave just the first 5.
    std::set<int32_t> seen;
    std::erase_if(entries, [&](E& entry) {
        const int32_t identifier = entry.*id;
        if (!known(identifier)) {
            Log::Warning(file, ": ", what, " ", identifier, " is not in the ", table, " table; left out");
            return true;
        }
        // Tested after the table lookup, so an unknown identifier that occurs twice is reported
        // both times as not in the table, never as a repeat.
        if (!seen.insert(identifier).second) {
            Log::Warning(file, ": ", what, " ", identifier, " appears again; left out");
            return true;
        }
        // Runs for kept entries alone, so no value is reported as mended in an entry that is then
        // dropped.
        mend(entry);
        return false;
    });
}

// A negative counter becomes 0.
void RaiseCount(int32_t& count, std::string_view file, std::string_view what) {
    if (count >= 0) return;
    Log::Warning(file, ": ", what, " is ", count, "; set to 0");
    count = 0;
}

} // namespace

// The result holds plain pointers that own nothing, so it must not be used after the published
// tables are replaced or freed.
SaveRecordCheck::Tables SaveRecordCheck::Published() {
    return {ServerDataProcessor::serverDataUnitStat.get(), ServerDataProcessor::serverDataBuildingLvEconRequirement.get(),
            ServerDataProcessor::serverDataLootBox.get()};
}

// ReadKeepingGood leaves out a bad list element and moves later ones forward, which would pair
// boxes with the wrong times. From boxes 4, "x", 6 and times a, b, c it would give box 6 the time
// b; emptying slot 1 in both arrays first keeps 6 with c.
void SaveRecordCheck::EmptyBadOpenerSlots(SaveJson::Json& inventory, std::string_view file) {
    auto boxes = inventory.find("timeGatedLootBoxOpener_BoxID");
    auto times = inventory.find("timeGatedLootBoxOpener_CompleteTime");
    if (boxes == inventory.end() || times == inventory.end() || !boxes->is_array() || !times->is_array()) return;
    for (size_t slot = 0; slot < std::min(boxes->size(), times->size()); ++slot) {
        int32_t box = -1;
        std::string time, why;
        // The time is read only if the box was sound, so the reason logged is the slot's first
        // fault.
        const bool sound = SaveJson::Codec<int32_t>::Read(box, (*boxes)[slot], why) &&
                           SaveJson::Codec<std::string>::Read(time, (*times)[slot], why);
        if (sound) continue;
        // The reason already begins with ": ", hence no separator after the slot number.
        Log::Warning(file, ": opener slot ", slot, why, "; slot emptied");
        (*boxes)[slot] = -1;
        (*times)[slot] = "";
    }
}

void SaveRecordCheck::Check(DataAlbum& album, std::string_view file, const Tables& tables) {
    KeepKnownEntries(
        album.unitData, &DataAlbum::unitDataStruct::unitID, file, "unit", "unit",
        [&](int32_t unit) { return !tables.units || HasUnit(*tables.units, unit); },
        [&](DataAlbum::unitDataStruct& unit) {
            // Level 0 passes unchanged; only negative levels are raised, and to 1 rather than 0.
            if (unit.unitLevel >= 0) return;
            Log::Warning(file, ": unit ", unit.unitID, " has level ", unit.unitLevel, "; set to 1");
            unit.unitLevel = 1;
        });
}

void SaveRecordCheck::Check(DataBuildings& buildings, std::string_view file, const Tables& tables) {
    KeepKnownEntries(
        buildings.buildingDataList, &DataBuildings::buildingDataStruct::buildingID, file, "building", "building",
        [&](int32_t building) { return !tables.buildings || HasBuilding(*tables.buildings, building); },
        [&](DataBuildings::buildingDataStruct& building) {
            // -1 is a stored "does not exist" the building reads report.
            if (building.buildingLevel >= -1) return;
            // Reached from -2 downwards: -5 becomes 0, while -1 stays.
            Log::Warning(file, ": building ", building.buildingID, " has level ", building.buildingLevel,
                         "; set to 0");
            building.buildingLevel = 0;
        });
}

void SaveRecordCheck::Check(DataInventory& inventory, std::string_view file, const Tables& tables) {
    RaiseCount(inventory.coin, file, "coin");
    RaiseCount(inventory.gem, file, "gem");
    RaiseCount(inventory.commonFragCount, file, "commonFragCount");
    RaiseCount(inventory.explorePassCount, file, "explorePassCount");
    RaiseCount(inventory.trainingPassCount, file, "trainingPassCount");

    // Fragments are looked up in the unit table, so a fragmentID has to equal some unitID to be
    // kept.
    KeepKnownEntries(
        inventory.fragmentData, &DataInventory::fragmentDataStruct::fragmentID, file, "fragment", "unit",
        [&](int32_t unit) { return !tables.units || HasUnit(*tables.units, unit); },
        [&](DataInventory::fragmentDataStruct& fragment) {
            RaiseCount(fragment.fragmentCount, file, fmt::format("fragment {} count", fragment.fragmentID));
        });

    if (tables.boxes) {
        // Unlike the keyed lists above, repeated identifiers stay here; each element is judged by
        // the table alone.
        std::erase_if(inventory.timeGatedLootBoxIDList, [&](int32_t box) {
            if (HasBox(*tables.boxes, box)) return false;
            Log::Warning(file, ": loot box ", box, " is not in the loot box table; left out");
            return true;
        });
    }

    // The loot-box screen walks both opener arrays side by side.
    auto& boxes = inventory.timeGatedLootBoxOpener_BoxID;
    auto& times = inventory.timeGatedLootBoxOpener_CompleteTime;
    // The box list decides the length: surplus times are cut off and missing ones are added as "".
    // This must come before the loop below, which indexes times by box position.
    if (times.size() != boxes.size()) {
        Log::Warning(file, ": ", boxes.size(), " opener boxes but ", times.size(), " opener times; times fitted");
        times.resize(boxes.size());
    }
    for (size_t slot = 0; slot < boxes.size(); ++slot) {
        // -1 marks an empty slot and is skipped before the lookup, so it is not reported as an
        // unknown box.
        if (boxes[slot] == -1 || !tables.boxes || HasBox(*tables.boxes, boxes[slot])) continue;
        Log::Warning(file, ": opener slot ", slot, " holds loot box ", boxes[slot],
                     ", which is not in the loot box table; slot emptied");
        // The slot is emptied, not erased, so the slots after it keep their positions and their
        // times.
        boxes[slot] = -1;
        times[slot] = "";
    }
}

} // namespace korvath
