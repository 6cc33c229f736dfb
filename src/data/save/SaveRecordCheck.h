#pragma once
// SaveRecordCheck: the checks a loaded album, inventory or building record
// passes before the game uses it. An entry naming a unit, building or box the
// tables lack, or a second entry for the same one, is left out; a negative
// count becomes 0 and a level below its range its least value. Each change logs one warning
// naming the record's file and the entry.

#include <string_view>

#include "data/save/SaveJson.h"

#include "data/save/DataAlbum.h"
#include "data/save/DataBuildings.h"
#include "data/save/DataInventory.h"

namespace korvath {

class ServerDataBuildingLvEconRequirement;
class ServerDataLootBox;
class ServerDataUnitStat;

class SaveRecordCheck {
public:
    // The tables entries are checked against; a null table checks nothing.
    struct Tables {
        const ServerDataUnitStat* units = nullptr;
        const ServerDataBuildingLvEconRequirement* buildings = nullptr;
        const ServerDataLootBox* boxes = nullptr;
    };

    // The published tables of this thread's world.
    static Tables Published();

    // Opener slots are paired by position, so a slot whose box or time is of
    // the wrong kind is emptied in the file's JSON rather than left out.
    static void EmptyBadOpenerSlots(SaveJson::Json& inventory, std::string_view file);

    static void Check(DataAlbum& album, std::string_view file, const Tables& tables);
    static void Check(DataBuildings& buildings, std::string_view file, const Tables& tables);
    static void Check(DataInventory& inventory, std::string_view file, const Tables& tables);
};

} // namespace korvath
