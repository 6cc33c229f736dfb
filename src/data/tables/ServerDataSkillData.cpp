/*
 * Finds one skill record by a linear search of the list the flag selects and returns a copy of it.
 */
#include "data/tables/ServerDataSkillData.h"

#include "platform/log/Log.h"

namespace korvath {

ServerDataSkillData::skillDataStruct ServerDataSkillData::ReadSkillData(bool _isActiveSkill, int32_t _skillID) const {
    const std::vector<skillDataStruct>& list = _isActiveSkill ? activeSkillDataList : passiveSkillDataList;
    // With duplicate identifiers the first entry wins.
    for (const skillDataStruct& skill : list)
        if (skill.skillID == _skillID) return skill;
    Log::Warning("ServerData ActiveSkillData : Read skill, cannot find skill with ID : ", _skillID,
                 " ,isActive skill: ", _isActiveSkill);
    // The per-level arrays are empty here, so check their size before indexing by level.
    return {};
}

} // namespace korvath
