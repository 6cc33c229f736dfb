/*
 * Tracks today's missions in three separate lists: progress entries, completed IDs and claimed
 * IDs. ResetTodayMission replaces the first and empties the other two, and the remaining calls
 * read or update one list each. The lists are not checked against each other: progress does not
 * mark a mission completed, and a claim does not require completion, so the caller decides when to
 * make each call.
 */
#include "data/save/DataMission.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace korvath {

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

void DataMission::ResetTodayMission(const std::vector<int32_t>& _newMissionIDList) {
    todayMissionList.clear();
    for (int32_t id : _newMissionIDList) todayMissionList.push_back({id, 0});
    // An ID drawn again would otherwise count as completed and claimed from the start. The draw
    // time in lastMissionTime is left as it was.
    completedMissionIDList.clear();
    obtainedRewardMissionIDList.clear();
}

bool DataMission::HaveMission(int32_t _missionID) const {
    return std::any_of(todayMissionList.begin(), todayMissionList.end(),
                       [&](const auto& m) { return m.missionID == _missionID; });
}

void DataMission::AddMissionProgress(int32_t _missionID, int32_t _addAmount) {
    bool found = false;
    for (auto& m : todayMissionList) {
        // The loop goes on after a match, so a mission listed twice advances in both entries.
        if (m.missionID != _missionID) continue;
        m.missionProgress += _addAmount;
        found = true;
    }
    if (!found) Log::Warning("User data: mission, add mission progress, does not have missionID of: ", _missionID);
}

int32_t DataMission::ReadMissionProgress(int32_t _missionID) const {
    for (auto it = todayMissionList.rbegin(); it != todayMissionList.rend(); ++it)
        if (it->missionID == _missionID) return it->missionProgress;
    Log::Warning("User data: mission, read mission progress, does not have missionID of: ", _missionID);
    return 0;
}

void DataMission::AddCompletedMission(int32_t _missionID) {
    // The membership test makes a repeated call harmless and keeps each ID in the list once.
    if (!Contains(completedMissionIDList, _missionID)) completedMissionIDList.push_back(_missionID);
}

void DataMission::AddObtainedMission(int32_t _missionID) {
    if (!Contains(obtainedRewardMissionIDList, _missionID)) obtainedRewardMissionIDList.push_back(_missionID);
}

bool DataMission::ReadMissionCompletion(int32_t _missionID) const {
    return Contains(completedMissionIDList, _missionID);
}

bool DataMission::ReadMissionObtained(int32_t _missionID) const {
    return Contains(obtainedRewardMissionIDList, _missionID);
}

} // namespace korvath
