/*
 * Draws a day's mission IDs from five lists and looks missions up again by ID. The draw uses the
 * shared random generator in the order A, B, C, System, so reordering the calls changes which
 * missions a given generator state yields. IDs are not compared across lists, so one present in
 * two lists can come out twice.
 */
#include "data/tables/ServerDataMission.h"

#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace korvath {
namespace {

using Missions = std::vector<ServerDataMission::missionStruct>;

// Two different missions of the list, first drawn first. A list shorter than
// two gives what it has (the loader refuses such tables; this only keeps the
// redraw loop from running forever).
void AddTwoDifferent(const Missions& list, std::vector<int32_t>& out) {
    const int32_t count = int32_t(list.size());
    if (count < 2) {
        for (const auto& mission : list) out.push_back(mission.missionID);
        return;
    }
    const int32_t i = Random::Range(0, count);
    // Only j is redrawn, and the loop compares positions, not mission IDs. Range leaves out its
    // upper bound, so both indexes stay within the list.
    int32_t j = Random::Range(0, count);
    while (j == i) j = Random::Range(0, count);
    out.push_back(list[size_t(i)].missionID);
    out.push_back(list[size_t(j)].missionID);
}

void AddOne(const Missions& list, std::vector<int32_t>& out) {
    // Without this check an empty list would be indexed at a position it does not have.
    if (list.empty()) return;
    out.push_back(list[size_t(Random::Range(0, int32_t(list.size())))].missionID);
}

} // namespace

// Three fixed missions and well-filled other lists give 3 + 2 + 2 + 1 + 1 = 9 IDs, the fixed ones
// first.
std::vector<int32_t> ServerDataMission::GetNewDailyMission() const {
    std::vector<int32_t> ids;
    for (const missionStruct& mission : missionLists_Fix) ids.push_back(mission.missionID);
    AddTwoDifferent(missionLists_A, ids);
    AddTwoDifferent(missionLists_B, ids);
    AddOne(missionLists_C, ids);
    AddOne(missionLists_System, ids);
    return ids;
}

const ServerDataMission::missionStruct* ServerDataMission::Find(int32_t _missionID) const {
    for (const Missions* list : {&missionLists_Fix, &missionLists_A, &missionLists_B, &missionLists_C,
                                 &missionLists_System})
        for (const missionStruct& mission : *list)
            if (mission.missionID == _missionID) return &mission;
    return nullptr;
}

int32_t ServerDataMission::ReadMissionRequirement(int32_t _missionID) const {
    if (const missionStruct* mission = Find(_missionID)) return mission->eventRequired;
    Log::Warning("Server data mission, get mission req event, cannot find mission of id: ", _missionID);
    return 0;
}

ServerDataMission::missionStruct ServerDataMission::ReadMissionStruct(int32_t _missionID) const {
    if (const missionStruct* mission = Find(_missionID)) return *mission;
    Log::Warning("Server data mission, read mission struct, cannot find mission of id: ", _missionID);
    return {};
}

} // namespace korvath
