#pragma once
// A battle scene for passive skills: carriers that own one skill at a chosen
// level, and the battle flow's flag that lets passives act. The battle itself
// is not started, so nobody walks or fights unless a case says so.

#include <glm/vec3.hpp>

#include "battle/support/BattleFixture.h"

namespace korvath::test {

class PassiveTest : public BattleTest {
public:
    static constexpr int32_t kSkillID = 501;

    PassiveTest() { Ground(); }

    // A swordsman (an enemy unless told) that owns kSkillID at `skillLevel`,
    // in its own spot and out of the rule's lists unless `listed`.
    TestUnit Carrier(int32_t skillLevel, UnitStat::Faction side = UnitStat::Faction::Enemy, bool listed = false) {
        spot_ += 10;
        TestUnit u = MakeUnit(UnitStat::unitType::Swordsman, side, {}, glm::vec3(spot_, 0, 0), listed);
        u.stat->skillDetailList = {{true, kSkillID, 9}, {false, kSkillID, skillLevel}};
        return u;
    }

    // The passive of kind P for kSkillID on the carrier.
    template <class P> P& Give(const TestUnit& u, float value, float levelGlow = 0) {
        P& passive = u.object->AddComponent<P>();
        passive.skill_id = kSkillID;
        passive.value = value;
        passive.levelGlow = levelGlow;
        return passive;
    }

    void OpenGate(bool open = true) { flow_->passiveBuffDelay = open; }

private:
    float spot_ = 0;
};

} // namespace korvath::test
