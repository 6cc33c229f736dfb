/*
 * Answers skill-level questions from thresholds written into the code, with no table or state
 * behind them. Every query first passes the skill count through the same range check, then picks
 * its thresholds by that count. The three level queries turn the unit's current level into a step,
 * while ReadSkillChange works from its own hand-written list of levels and does not consult them.
 */
#include "data/tables/ServerDataSkillChangedTiming.h"

#include "platform/log/Log.h"

namespace korvath {
namespace {

// Zero passes without a warning: a unit without skills is valid input, and the queries then give
// -1 quietly.
bool SkillCountValid(int32_t _unitSkillCount) {
    if (_unitSkillCount >= 0 && _unitSkillCount <= 3) return true;
    Log::Warning("ServerData Skill changed timing : Incorrect unit skill count: ", _unitSkillCount);
    return false;
}

// Level 1 below `second`, 2 below `third`, 3 from `third` on.
int32_t ThreeSteps(int32_t level, int32_t second, int32_t third) {
    if (level < second) return 1;
    if (level < third) return 2;
    return 3;
}

} // namespace

int32_t ServerDataSkillChangedTiming::ReadActiveSkillLevel(int32_t _unitSkillCount, int32_t _unitLevel) const {
    if (!SkillCountValid(_unitSkillCount)) return -1;
    // A count of 0 to 2 is legal but brings no active skill, so this -1 comes without a warning.
    if (_unitSkillCount < 3) return -1;
    return ThreeSteps(_unitLevel, 10, 20);
}

int32_t ServerDataSkillChangedTiming::ReadPassiveSkill_1Level(int32_t _unitSkillCount, int32_t _unitLevel) const {
    if (!SkillCountValid(_unitSkillCount)) return -1;
    switch (_unitSkillCount) {
        case 1: return ThreeSteps(_unitLevel, 10, 20);
        case 2: return ThreeSteps(_unitLevel, 10, 18);
        case 3: return ThreeSteps(_unitLevel, 4, 16);
        default: return -1;
    }
}

int32_t ServerDataSkillChangedTiming::ReadPassiveSkill_2Level(int32_t _unitSkillCount, int32_t _unitLevel) const {
    if (!SkillCountValid(_unitSkillCount)) return -1;
    switch (_unitSkillCount) {
        // Locked is 0, unlike the -1 for no such skill. With two skills, level 4 gives 0, level 5
        // gives 1, level 14 gives 2 and level 20 gives 3.
        case 2: return _unitLevel < 5 ? 0 : ThreeSteps(_unitLevel, 14, 20);
        case 3: return _unitLevel < 7 ? 0 : ThreeSteps(_unitLevel, 13, 18);
        default: return -1;
    }
}

int32_t ServerDataSkillChangedTiming::ReadSkillChange(int32_t _unitSkillCount, int32_t _unitLevel) const {
    if (!SkillCountValid(_unitSkillCount)) return -1;
    switch (_unitSkillCount) {
        case 1:
            switch (_unitLevel) {
                case 9: case 19: return 1;
                default: return -1;
            }
        case 2:
            switch (_unitLevel) {
                case 9: case 16: return 1;
                case 4: case 13: case 19: return 2;
                default: return -1;
            }
        // Each level here is one below a threshold used above for three skills: 9 and 19 precede
        // the active steps at 10 and 20, 3 and 15 the first passive's at 4 and 16. For the second
        // passive, 6 is the unlock and 12 and 17 the later steps. Change both places together.
        case 3:
            switch (_unitLevel) {
                case 9: case 19: return 0;
                case 3: case 15: return 1;
                case 6: case 12: case 17: return 2;
                default: return -1;
            }
        default: return -1;
    }
}

} // namespace korvath
