#pragma once
// DataMission: the save record of today's daily missions: their progress,
// which reached their target, which rewards were claimed, and when the
// missions were drawn.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class DataMission {
public:
    struct missionProgressStruct {
        int32_t missionID = 0;
        int32_t missionProgress = 0;  // events counted so far

        static void Describe(auto& f) {
            f("missionID", &missionProgressStruct::missionID);
            f("missionProgress", &missionProgressStruct::missionProgress);
        }
        bool operator==(const missionProgressStruct&) const = default;
    };

    std::vector<missionProgressStruct> todayMissionList;
    std::vector<int32_t> completedMissionIDList;       // each once
    std::vector<int32_t> obtainedRewardMissionIDList;  // each once
    std::string lastMissionTime;                        // stored time, "" never

    static void Describe(auto& f) {
        f("todayMissionList", &DataMission::todayMissionList);
        f("completedMissionIDList", &DataMission::completedMissionIDList);
        f("obtainedRewardMissionIDList", &DataMission::obtainedRewardMissionIDList);
        f("lastMissionTime", &DataMission::lastMissionTime);
    }

    // Today's missions become the given ones at progress 0; both ID lists empty.
    void ResetTodayMission(const std::vector<int32_t>& _newMissionIDList);
    bool HaveMission(int32_t _missionID) const;
    // Adds to every entry of that mission; logged when there is none.
    void AddMissionProgress(int32_t _missionID, int32_t _addAmount);
    // Progress of the last entry of that mission; 0 (logged) when none.
    int32_t ReadMissionProgress(int32_t _missionID) const;
    void AddCompletedMission(int32_t _missionID);
    void AddObtainedMission(int32_t _missionID);
    bool ReadMissionCompletion(int32_t _missionID) const;
    bool ReadMissionObtained(int32_t _missionID) const;
};

} // namespace korvath
