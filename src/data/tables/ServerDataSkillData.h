#pragma once
// ServerDataSkillData: the names, descriptions and cooldowns of every active
// and passive skill, one entry per skill level.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class ServerDataSkillData {
public:
    struct skillDataStruct {
        int32_t skillID = 0;
        // One entry per skill level 1 to 3, at index level - 1.
        std::vector<std::string> skillName;
        std::vector<std::string> skillDesc;
        std::vector<int32_t> skillCD;  // cooldown in seconds
        int32_t castMethod = 0;        // stored with the skill; nothing reads it

        static void Describe(auto& f) {
            f("skillID", &skillDataStruct::skillID);
            f("skillName", &skillDataStruct::skillName);
            f("skillDesc", &skillDataStruct::skillDesc);
            f("skillCD", &skillDataStruct::skillCD);
            f("castMethod", &skillDataStruct::castMethod);
        }
        bool operator==(const skillDataStruct&) const = default;
    };

    // Skill levels run 1 to 3: every per-level array has this many entries.
    static constexpr int kSkillLevels = 3;

    std::vector<skillDataStruct> activeSkillDataList;
    std::vector<skillDataStruct> passiveSkillDataList;

    static void Describe(auto& f) {
        f("activeSkillDataList", &ServerDataSkillData::activeSkillDataList);
        f("passiveSkillDataList", &ServerDataSkillData::passiveSkillDataList);
    }

    // The skill from the active or the passive list; an all-empty record on a miss.
    skillDataStruct ReadSkillData(bool _isActiveSkill, int32_t _skillID) const;
};

} // namespace korvath
