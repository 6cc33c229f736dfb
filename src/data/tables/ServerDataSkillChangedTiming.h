#pragma once
// ServerDataSkillChangedTiming: at which unit levels each of a unit's skills
// unlocks and levels up, by the unit's skill count. Built into the game, not
// downloaded: the four tables are fixed.

#include <cstdint>

namespace korvath {

class ServerDataSkillChangedTiming {
public:
    // Each takes the unit's skillCount (0 to 3) and its current level. -1 means
    // the unit has no such skill; a count outside 0 to 3 also gives -1, with a warning.

    // Level 1 to 3 of the active skill (only units with three skills have one).
    int32_t ReadActiveSkillLevel(int32_t _unitSkillCount, int32_t _unitLevel) const;
    // Level 1 to 3 of the first passive.
    int32_t ReadPassiveSkill_1Level(int32_t _unitSkillCount, int32_t _unitLevel) const;
    // Level 0 (locked) to 3 of the second passive.
    int32_t ReadPassiveSkill_2Level(int32_t _unitSkillCount, int32_t _unitLevel) const;
    // The skill shown as changing when the unit is upgraded from `_unitLevel`:
    // 0 the active skill, 1 passive 1, 2 passive 2, -1 none.
    int32_t ReadSkillChange(int32_t _unitSkillCount, int32_t _unitLevel) const;
};

} // namespace korvath
