#pragma once
// ServerDataMission: the daily missions in five lists (fixed, A, B, C and
// system), and the draw of a new day's missions from them.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class ServerDataMission {
public:
    struct missionStruct {
        int32_t missionID = 0;
        std::string missionName;
        std::string missionDesc;
        int32_t baseExp = 0;  // reward amounts; 0 means none
        int32_t baseCoin = 0;
        int32_t baseGem = 0;
        int32_t lootBoxID = 0;      // -1 for none
        int32_t eventRequired = 0;  // count of the mission's event that completes it

        static void Describe(auto& f) {
            f("missionID", &missionStruct::missionID);
            f("missionName", &missionStruct::missionName);
            f("missionDesc", &missionStruct::missionDesc);
            f("baseExp", &missionStruct::baseExp);
            f("baseCoin", &missionStruct::baseCoin);
            f("baseGem", &missionStruct::baseGem);
            f("lootBoxID", &missionStruct::lootBoxID);
            f("eventRequired", &missionStruct::eventRequired);
        }
        bool operator==(const missionStruct&) const = default;
    };

    std::vector<missionStruct> missionLists_Fix;
    std::vector<missionStruct> missionLists_A;
    std::vector<missionStruct> missionLists_B;
    std::vector<missionStruct> missionLists_C;
    std::vector<missionStruct> missionLists_System;

    static void Describe(auto& f) {
        f("missionLists_Fix", &ServerDataMission::missionLists_Fix);
        f("missionLists_A", &ServerDataMission::missionLists_A);
        f("missionLists_B", &ServerDataMission::missionLists_B);
        f("missionLists_C", &ServerDataMission::missionLists_C);
        f("missionLists_System", &ServerDataMission::missionLists_System);
    }

    // A new day's missions: every fixed one, two different ones of A, two of
    // B, one of C and one of System, drawn on the shared generator.
    std::vector<int32_t> GetNewDailyMission() const;
    // eventRequired of the mission; 0 with a warning on a miss.
    int32_t ReadMissionRequirement(int32_t _missionID) const;
    // The whole record; all zero with a warning on a miss.
    missionStruct ReadMissionStruct(int32_t _missionID) const;

private:
    // First match in the order Fix, A, B, C, System.
    const missionStruct* Find(int32_t _missionID) const;
};

} // namespace korvath
