/*
 * Stores only the total experience and works out level, remainder and next requirement from it on
 * every read, so they cannot disagree.
 */
#include "data/save/DataUser.h"

#include <algorithm>
#include <limits>

namespace korvath {

void DataUser::AddUserExp(int32_t _amount) {
    const int64_t sum = int64_t(userExp) + _amount;
    userExp = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    onUserExpChanged.Raise();
}

DataUser::LevelState DataUser::ReadLevelState() const {
    // A total of 600 pays 240, then 360: level 3 with 0 of 480. A negative total stays at level 1.
    LevelState s{1, userExp, 240};
    while (s.remaining >= s.need) {
        s.remaining -= s.need;
        s.level += 1;
        s.need += 120;
    }
    return s;
}

int32_t DataUser::ReadUserLevel() const { return ReadLevelState().level; }

int32_t DataUser::ReadRemainingExp() const { return ReadLevelState().remaining; }

int32_t DataUser::ReadNextLevelExp() const { return ReadLevelState().need; }

} // namespace korvath
