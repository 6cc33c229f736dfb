#pragma once
// DataUser: the player's own save record: identifier, total experience (from
// which the player level follows), main-stage progress and last login.

#include <cstdint>
#include <string>

#include "data/tables/ServerDataStageData.h"
#include "platform/core/Event.h"

namespace korvath {

class DataUser {
public:
    std::string userID;         // no operation sets it
    int32_t stageProgress = ServerDataStageData::kFirstStage;  // stageNumber of the next main stage to fight
    std::string lastLoginTime;  // stored time (TimeText), "" never

    static void Describe(auto& f) {
        f("userID", &DataUser::userID);
        f("userExp", &DataUser::userExp);
        f("stageProgress", &DataUser::stageProgress);
        f("lastLoginTime", &DataUser::lastLoginTime);
    }

    // Raised after every experience change, for the menu's player information.
    static inline thread_local Event<> onUserExpChanged;

    // Adds with no bound or check (a sum past the int32 range saturates).
    void AddUserExp(int32_t _amount);
    // The player level curve: level 1 needs 240 to reach level 2, each further
    // level 120 more than the one before; no cap.
    int32_t ReadUserLevel() const;
    // Experience gained inside the current level.
    int32_t ReadRemainingExp() const;
    // Experience the current level needs in all.
    int32_t ReadNextLevelExp() const;

private:
    int32_t userExp = 0;  // total experience ever gained

    struct LevelState {
        int32_t level, remaining, need;
    };
    LevelState ReadLevelState() const;
};

} // namespace korvath
