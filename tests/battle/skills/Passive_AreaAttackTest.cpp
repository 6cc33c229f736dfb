// The area blow: how the area is set up, that one lives at a time, and that
// an enemy inside takes its damage once.

#include "battle/skills/Passive_AreaAttack.h"

#include <gtest/gtest.h>

#include "battle/skills/OnHitFixture.h"
#include "battle/skills/SkillData.h"

namespace korvath {
namespace {

// Drives the passive with a carrier whose blow lands in every frame and whose roll cannot fail, so
// an area appears as soon as none is alive. The first test inspects one area and the damage it
// does; the second watches frame by frame how areas follow each other. Armed must run first in
// both, since it registers the prefab that the passive looks up by key.
class Passive_AreaAttackTest : public test::OnHitTest {
protected:
    Passive_AreaAttack& Armed() {
        VolumePrefab("Test_Area", 6);
        auto& p = Pair<Passive_AreaAttack>();
        p.value = 50;  // of the carrier's attack 100
        p.probability = 100;
        p.attackRange.key = "Test_Area";
        Arm();
        return p;
    }
};

TEST_F(Passive_AreaAttackTest, ALuckyBlowLeavesAnInstantDamageAreaOnTheCarrier) {
    Passive_AreaAttack& p = Armed();
    Frames(1);
    GameObject* area = p.area();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->transform().parent(), &carrier_.object->transform());
    const SkillData* skill = area->GetComponent<SkillData>();
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->isBuff);
    EXPECT_FLOAT_EQ(skill->value, 50);
    EXPECT_EQ(skill->skillStayTime, 0);
    EXPECT_EQ(skill->damageName, Hero::damageType::InstantDamage);
    EXPECT_EQ(skill->unitFaction, int32_t(UnitStat::Faction::Ally));

    Seconds(0.4);
    // One hit takes 50, half of the attack. The 0.4 seconds end before the first area's half
    // second is over, so no second area can have added a hit of its own.
    EXPECT_FLOAT_EQ(target_.stat->lives, 950) << "the enemy inside is hit once";
    EXPECT_FLOAT_EQ(carrier_.stat->lives, 100) << "never the carrier";
}

TEST_F(Passive_AreaAttackTest, OnlyOneAreaLivesAtATimeAndItGoesAfterHalfASecond) {
    Passive_AreaAttack& p = Armed();
    Ref<GameObject> last;
    int made = 0;
    for (int frame = 0; frame < 72; ++frame) {  // 1.2 seconds of blows in every frame
        Frames(1);
        GameObject* now = p.area();
        if (now && (!last || last.get() != now)) {
            ++made;
            last = now;
        }
        int alive = 0;
        // Counts the areas on the carrier itself rather than trusting area(), so one that the
        // passive no longer points to would still be found.
        for (Transform* child : carrier_.object->transform().children())
            if (child->gameObject().GetComponent<SkillData>()) ++alive;
        ASSERT_LE(alive, 1) << "frame " << frame;
    }
    // Areas start at about 0, 0.5 and 1 second; a fourth would need 1.5 seconds and the loop stops
    // at 1.2.
    EXPECT_EQ(made, 3);
}

} // namespace
} // namespace korvath
