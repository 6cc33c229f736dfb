#pragma once
// MissionManager: the long-lived keeper of the daily missions. It counts
// events toward today's missions and marks a mission completed when its
// progress reaches the table's requirement.

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class MissionManager : public Behaviour {
public:
    static inline thread_local Ref<MissionManager> instance;

    void Awake() override;

    // Adds to mission _missionID when it is among today's missions.
    void UpdateMissionProgress(int _missionID, int _addAmount);

    static void Describe(auto&) {}
};

} // namespace korvath
