#pragma once
// TableSet: the twelve downloaded game tables as one loaded package, read
// from the JSON files of a server-data folder (content/server_data/README.md
// gives the files). The tables are read-only once loaded, so worlds on other
// threads may share them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/ServerDataAlbum.h"
#include "data/tables/ServerDataBuildingLvEconRequirement.h"
#include "data/tables/ServerDataDailyLoginReward.h"
#include "data/tables/ServerDataLootBox.h"
#include "data/tables/ServerDataMission.h"
#include "data/tables/ServerDataServerStatus.h"
#include "data/tables/ServerDataShop.h"
#include "data/tables/ServerDataSkillData.h"
#include "data/tables/ServerDataSpriteData.h"
#include "data/tables/ServerDataStageData.h"
#include "data/tables/ServerDataUnitLvEconRequirement.h"
#include "data/tables/ServerDataUnitStat.h"

namespace korvath {

// A loader's fault or warning as data.
struct TableFault {
    std::string file;   // the table's file name inside the server-data folder
    std::string place;  // the member, as TableReader names it; "" for the whole file
    std::string what;
    int line = 0;       // a JSON syntax fault's line (from 1); 0 otherwise
    bool error = true;  // false: a warning
};

struct TableSet {
    // In the order of the content object's fields. A table whose file failed is null.
    std::shared_ptr<const ServerDataAlbum> inputServerDataAlbum;
    std::shared_ptr<const ServerDataUnitStat> inputServerDataUnitStat;
    std::shared_ptr<const ServerDataUnitLvEconRequirement> inputServerDataUnitLvEconRequirement;
    std::shared_ptr<const ServerDataBuildingLvEconRequirement> inputServerDataBuildingLvEconRequirement;
    std::shared_ptr<const ServerDataStageData> inputServerDataStageData;
    std::shared_ptr<const ServerDataLootBox> inputServerDataLootBox;
    std::shared_ptr<const ServerDataSpriteData> inputServerDataSpriteData;
    std::shared_ptr<const ServerDataSkillData> inputServerDataSkillData;
    std::shared_ptr<const ServerDataMission> inputServerDataMission;
    std::shared_ptr<const ServerDataShop> inputServerDataShop;
    std::shared_ptr<const ServerDataServerStatus> inputServerDataServerStatus;
    std::shared_ptr<const ServerDataDailyLoginReward> inputServerDataDailyLoginReward;

    // One line per bad value, file and place first; each was also logged as an error.
    std::vector<std::string> errors;
    // Unknown members and other things that were read past; each was also logged.
    std::vector<std::string> warnings;
    // The same errors and warnings as data, table by table.
    std::vector<TableFault> faults;

    // Every table loaded with no error.
    bool ok() const;
};

// The file of each table inside the server-data folder.
inline constexpr const char* kAlbumTableFile = "ServerDataAlbum.json";
inline constexpr const char* kUnitStatTableFile = "ServerDataUnitStat.json";
inline constexpr const char* kUnitLvEconRequirementTableFile = "ServerDataUnitLvEconRequirement.json";
inline constexpr const char* kBuildingLvEconRequirementTableFile = "ServerDataBuildingLvEconRequirement.json";
inline constexpr const char* kStageDataTableFile = "ServerDataStageData.json";
inline constexpr const char* kLootBoxTableFile = "ServerDataLootBox.json";
inline constexpr const char* kSpriteDataTableFile = "ServerDataSpriteData.json";
inline constexpr const char* kSkillDataTableFile = "ServerDataSkillData.json";
inline constexpr const char* kMissionTableFile = "ServerDataMission.json";
inline constexpr const char* kShopTableFile = "ServerDataShop.json";
inline constexpr const char* kServerStatusTableFile = "ServerDataServerStatus.json";
inline constexpr const char* kDailyLoginRewardTableFile = "ServerDataDailyLoginReward.json";

// Reads and checks every table file of the folder (and the stage texts they
// name). Never throws; a table with any bad value is left out, never guessed.
TableSet LoadTables(const std::filesystem::path& serverDataDir);

} // namespace korvath
