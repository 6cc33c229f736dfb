#pragma once
// ServerDataStageData: the layout text of every main stage, by stage number,
// and the stage's loot-box reward read straight from that text.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class ServerDataStageData {
public:
    struct stageDataStruct {
        std::string stageName;  // label for the table's editors
        int32_t stageNumber = 0;
        // The stage layout text itself. In the table file this member names the
        // CSV file (relative to the table folder) that the loader reads in.
        std::string csvFile;

        static void Describe(auto& f) {
            f("stageName", &stageDataStruct::stageName);
            f("stageNumber", &stageDataStruct::stageNumber);
            f("csvFile", &stageDataStruct::csvFile);
        }
        bool operator==(const stageDataStruct&) const = default;
    };

    // The main stages are numbered from -24 (shown as level 1) to 60.
    static constexpr int32_t kFirstStage = -24;
    static constexpr int32_t kLastStage = 60;
    // The number a player sees for a stage: the first stage is level 1.
    static constexpr int32_t ShownNumber(int32_t stage) { return stage - kFirstStage + 1; }

    int32_t mainStageCount = 0;
    std::vector<stageDataStruct> stageDataList;

    static void Describe(auto& f) {
        f("mainStageCount", &ServerDataStageData::mainStageCount);
        f("stageDataList", &ServerDataStageData::stageDataList);
    }

    // The stage's text split at every line feed; carriage returns stay in the lines.
    std::vector<std::string> ReadCsvStringArray(int32_t _stageNumber) const;
    // The stage text's loot box cell (StageLayout::ReadChest); -1 when there
    // is no text, the text is too short, or the cell does not parse.
    int32_t ReadLootBoxRewardID(int32_t _stageNumber) const;
};

} // namespace korvath
