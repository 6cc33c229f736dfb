// Skill areas meeting units' hit boxes through the physics step: the delay
// before they act, instant hits once per entry, the shared countdown of a
// continuous area, and buffs handed on every entry.

#include "battle/skills/SkillData.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/skills/HeroFixture.h"

namespace korvath {
namespace {

using Faction = UnitStat::Faction;
using Damage = Hero::damageType;

class SkillDataTest : public test::HeroTest {
protected:
    // An area of the template at the origin, configured as a spell would before its first frame.
    SkillData& Area(auto configure) {
        GameObject& o = Instantiate(*PrefabLibrary::Current().Get(kArea), glm::vec3(0), glm::quat(1, 0, 0, 0));
        SkillData& data = *o.GetComponent<SkillData>();
        configure(data);
        return data;
    }
    static void MoveTo(test::TestUnit& u, glm::vec3 at) { u.object->transform().SetPosition(at); }
};

TEST_F(SkillDataTest, InstantAreaHitsOtherSidesOncePerEntryAfterItsDelay) {
    Area([](SkillData& d) {
        d.value = 20;
        d.damageName = Damage::InstantDamage;
        d.unitFaction = int32_t(Faction::Ally);
        d.skillDelayTime = 0.5f;
    });
    test::TestUnit enemy = StillUnit(Faction::Enemy, {0, 0, 0});
    test::TestUnit ally = StillUnit(Faction::Ally, {1, 0, 0});
    test::TestUnit outside = StillUnit(Faction::Enemy, {10, 0, 0});
    Seconds(0.4f);
    EXPECT_EQ(Lost(enemy), 0);
    Seconds(0.2f);
    EXPECT_EQ(Lost(enemy), 20);
    Seconds(1);
    EXPECT_EQ(Lost(enemy), 20);
    EXPECT_EQ(Lost(ally), 0);
    EXPECT_EQ(Lost(outside), 0);

    MoveTo(enemy, {10, 0, 5});
    Frames(3);
    MoveTo(enemy, {0, 0, 0});
    MoveTo(outside, {0, 0, 1});
    Frames(3);
    EXPECT_EQ(Lost(enemy), 40);
    EXPECT_EQ(Lost(outside), 20);
    EXPECT_EQ(log_.Count("skill hit:20"), 3);
}

TEST_F(SkillDataTest, ContinuousAreaSharesOneCountdownBetweenTheUnitsInside) {
    Area([](SkillData& d) {
        d.value = 10;
        d.damageName = Damage::ContinuousDamage;
        d.unitFaction = int32_t(Faction::Ally);
        d.skillDamageHitTime = 1;
    });
    test::TestUnit a = StillUnit(Faction::Enemy, {-1, 0, 0});
    test::TestUnit b = StillUnit(Faction::Enemy, {1, 0, 0});
    // Which unit each hit went to, in order.
    std::string order;
    float lostA = 0, lostB = 0;
    for (int frame = 0; frame < 60 * 3 + 15; ++frame) {
        Frames(1);
        if (Lost(a) > lostA) order += 'a';
        if (Lost(b) > lostB) order += 'b';
        lostA = Lost(a);
        lostB = Lost(b);
    }
    // Two contacts run the one-second countdown down in half a second.
    ASSERT_EQ(order.size(), 6u) << order;
    for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << order;
    EXPECT_EQ(Lost(a), 30);
    EXPECT_EQ(Lost(b), 30);
}

TEST_F(SkillDataTest, BuffAreaBuffsItsSideOnEveryEntry) {
    auto buffs = std::make_shared<std::vector<AreaBuffSkill::BuffStruct>>(
        std::vector<AreaBuffSkill::BuffStruct>{{Hero::buffType::CriticalChance, 5, 5, 0}});
    Area([&](SkillData& d) {
        d.isBuff = true;
        d.buffList = buffs;
        d.skillLifeTime = 100;
        d.unitFaction = int32_t(Faction::Ally);
    });
    test::TestUnit ally = StillUnit(Faction::Ally, {0, 0, 0});
    test::TestUnit enemy = StillUnit(Faction::Enemy, {1, 0, 0});
    Seconds(1);
    EXPECT_EQ(ally.stat->criticalRange, 5);
    EXPECT_EQ(enemy.stat->criticalRange, 0);

    // The area reads the spell's list at each entry.
    (*buffs)[0].buffValue = 3;
    MoveTo(ally, {10, 0, 0});
    Frames(3);
    MoveTo(ally, {0, 0, 0});
    Frames(3);
    EXPECT_EQ(ally.stat->criticalRange, 8);
    EXPECT_EQ(log_.Count("skill buff:5 + CriticalChance"), 1);
    EXPECT_EQ(log_.Count("skill buff:3 + CriticalChance"), 1);
}

} // namespace
} // namespace korvath
