/*
 * Finds a stage's layout text by number and splits it into lines, from which the loot box reward
 * is then read.
 */
#include "data/tables/ServerDataStageData.h"

#include "data/tables/StageLayout.h"
#include "platform/log/Log.h"
#include "platform/text/TextCells.h"

namespace korvath {

std::vector<std::string> ServerDataStageData::ReadCsvStringArray(int32_t _stageNumber) const {
    for (const stageDataStruct& stage : stageDataList) {
        if (stage.stageNumber != _stageNumber) continue;
        std::vector<std::string> lines;
        // Each line is copied into its own string, so the result does not point into the table's
        // text.
        for (std::string_view line : SplitCells(stage.csvFile, '\n')) lines.emplace_back(line);
        return lines;
    }
    Log::Warning("Read Stage Data CSV string array: no csv for stage: ", _stageNumber);
    return {};
}

int32_t ServerDataStageData::ReadLootBoxRewardID(int32_t _stageNumber) const {
    return StageLayout::ReadChest(ReadCsvStringArray(_stageNumber));
}

} // namespace korvath
