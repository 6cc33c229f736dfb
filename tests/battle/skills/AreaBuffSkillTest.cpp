// Buff spells: growth of each buff with the skill level, heals taken from the
// hero's attack at the cast, the side a full-map cast reaches, and what area
// and self casts hand on.

#include "battle/skills/AreaBuffSkill.h"

#include <gtest/gtest.h>

#include "battle/skills/HeroFixture.h"

namespace korvath {
namespace {

using Faction = UnitStat::Faction;
using Cast = Hero::castMethod;
using Buff = Hero::buffType;
using BuffStruct = AreaBuffSkill::BuffStruct;

// Casts buff spells from a test hero and checks which units receive the buffs, how strong they are
// and what is handed to the area object. A spell set up by AddBuff has its level growth after the
// first frame, so every case runs one before casting or reading values. Full-map and self casts
// change the units' stats within UseSkill, while area casts leave a SkillData that shares the
// spell's buff list and names the side that receives it.
class AreaBuffSkillTest : public test::HeroTest {
protected:
    // The buffs are moved into the list object the spell already holds, so buffList must not be
    // null here. The times set here are the ones the later waits are measured against; a case that
    // needs other settings changes them before its first frame.
    AreaBuffSkill& AddBuff(test::TestHero& h, Cast cast, std::vector<BuffStruct> buffs, bool targetEnemy = false) {
        return AddSpell<AreaBuffSkill>(h, [&](AreaBuffSkill& s) {
            *s.buffList = std::move(buffs);
            s.skillshotType = cast;
            s.targetEnemy = targetEnemy;
            s.skillLifeTime = 2;
            s.skillStayTime = 1;
            s.skillDetectTime = 0.5f;
            s.skill_obj.key = kArea;
        });
    }
};

TEST_F(AreaBuffSkillTest, EachBuffGrowsWithTheSkillLevel) {
    for (int32_t level : {1, 3}) {
        SCOPED_TRACE(level);
        test::TestHero h = MakeHero(Faction::Ally, {}, glm::vec3(0), level);
        AreaBuffSkill& skill = AddBuff(h, Cast::FullMap,
                                       {{Buff::Attack, 20, 0, 5}, {Buff::Defense, 10, 0, 2}});
        Frames(1);
        EXPECT_EQ(skill.level, level);
        const std::vector<BuffStruct>& list = *skill.buffList;
        // Every buff has its own step, the last number of its entry. At level 3 the attack buff is
        // 20 + 2 * 5 = 30 and the defense buff 10 + 2 * 2 = 14; at level 1 nothing is added.
        EXPECT_FLOAT_EQ(list[0].tempValue, 20 + 5 * float(level - 1));
        EXPECT_FLOAT_EQ(list[0].buffValue, list[0].tempValue);
        EXPECT_FLOAT_EQ(list[1].tempValue, 10 + 2 * float(level - 1));
        EXPECT_FLOAT_EQ(list[1].buffValue, list[1].tempValue);
    }
}

TEST_F(AreaBuffSkillTest, HealIsTakenFromTheHeroAttackAtTheCast) {
    test::TestHero h = MakeHero(Faction::Ally, {.attack = 10});
    AreaBuffSkill& skill = AddBuff(h, Cast::FullMap, {{Buff::Healing, 50, 0, 0}, {Buff::CriticalChance, 7, 0, 0}});
    test::TestUnit ally = StillUnit(Faction::Ally, {5, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ((*skill.buffList)[0].buffValue, 50);  // until the first cast, the grown value

    // Raised after the first frame on purpose: 50 % of the new attack of 40 is 20, whereas the old
    // attack of 10 would give 5.
    h.unit.stat->attack = 40;
    // Makes room for the heal below the maximum: 100 lost and 20 healed leaves the ally 80 short.
    ally.stat->lives -= 100;
    skill.UseSkill();
    EXPECT_FLOAT_EQ((*skill.buffList)[0].buffValue, 20);
    EXPECT_FLOAT_EQ((*skill.buffList)[1].buffValue, 7);
    EXPECT_FLOAT_EQ(ally.stat->lives, ally.stat->maxLives - 80);
    EXPECT_FLOAT_EQ(ally.stat->criticalRange, 7);
}

TEST_F(AreaBuffSkillTest, FullMapReachesTheOwnSideOrTheOpposingOne) {
    for (bool targetEnemy : {false, true}) {
        SCOPED_TRACE(targetEnemy);
        test::TestHero h = MakeHero(Faction::Ally);
        AreaBuffSkill& skill = AddBuff(h, Cast::FullMap, {{Buff::CriticalChance, 7, 0, 0}}, targetEnemy);
        test::TestUnit ally = StillUnit(Faction::Ally, {5, 0, 0});
        test::TestUnit enemy = StillUnit(Faction::Enemy, {-5, 0, 0});
        Frames(1);
        skill.UseSkill();
        EXPECT_EQ(ally.stat->criticalRange, targetEnemy ? 0 : 7);
        EXPECT_EQ(enemy.stat->criticalRange, targetEnemy ? 7 : 0);
        Seconds(2.1f);  // the buff's life time
        EXPECT_EQ(ally.stat->criticalRange + enemy.stat->criticalRange, 0);
        // Empties both sides' lists, so that this round's units are no longer in them when the
        // next round adds its own.
        for (auto* list : {&rule_->allyList, &rule_->enemyList}) list->clear();
    }
}

TEST_F(AreaBuffSkillTest, AreaCastsHandTheSpellsOwnListToTheArea) {
    // Sides are relative to the hero, who is an Enemy here: with targetEnemy false the receivers
    // are its own faction, and with true they are the Ally side.
    const struct {
        Cast cast;
        bool targetEnemy;
        glm::vec3 at;
        Faction receives;
    } cases[] = {
        {Cast::Area, false, {8, 0, 0}, Faction::Enemy},
        {Cast::Area, true, {8, 0, 0}, Faction::Ally},
        {Cast::SelfArea, false, {0, 0, 3}, Faction::Enemy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.cast) << " " << c.targetEnemy);
        test::TestHero h = MakeHero(Faction::Enemy, {}, {0, 0, 3});
        AreaBuffSkill& skill = AddBuff(h, Cast::Area, {{Buff::Attack, 20, 0, 0}}, c.targetEnemy);
        skill.skillshotType = c.cast;
        skill.skillDelayTime = 0.5f;
        Frames(1);
        h.hero->skillTransform = {8, 0, 0};
        skill.UseSkill();
        std::vector<SkillData*> areas = GameObject::FindObjectsOfType<SkillData>();
        ASSERT_EQ(areas.size(), 1u);
        SkillData& area = *areas[0];
        EXPECT_EQ(area.transform().position(), c.at);
        EXPECT_EQ(area.transform().parent(), nullptr);
        // Compares addresses, not contents: the area must hold the very list of the spell and not
        // a copy of it.
        EXPECT_EQ(area.buffList.get(), skill.buffList.get());
        EXPECT_TRUE(area.isBuff);
        EXPECT_EQ(area.unitFaction, int32_t(c.receives));
        EXPECT_EQ(area.skillLifeTime, 2);
        EXPECT_EQ(area.skillDelayTime, 0.5f);
        Ref<SkillData> kept = &area;
        // The area lasts for delay plus stay time, 0.5 + 1 = 1.5 s. The life time of 2 s belongs
        // to the buff and does not keep the area, which is gone by 1.6 s.
        Seconds(1.4f);
        EXPECT_TRUE(kept);
        Seconds(0.2f);
        EXPECT_FALSE(kept);
        DestroyImmediate(*h.unit.object);
    }
}

TEST_F(AreaBuffSkillTest, SelfCastBuffsOnlyTheHeroAndItsAreaIsOnlyAPicture) {
    test::TestHero h = MakeHero(Faction::Ally, {.attack = 10});
    AreaBuffSkill& skill = AddBuff(h, Cast::Self, {{Buff::CriticalChance, 7, 0, 0}});
    test::TestUnit ally = StillUnit(Faction::Ally, {0, 0, 0});  // inside the picture's box
    Frames(1);
    skill.UseSkill();
    // Read before any time passes, so the buff comes from the cast itself and not from contact
    // with the area.
    EXPECT_EQ(h.unit.stat->criticalRange, 7);
    std::vector<SkillData*> areas = GameObject::FindObjectsOfType<SkillData>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->transform().parent(), &h.unit.object->transform());
    // Waits one detect interval of 0.5 s with the ally standing in the box, so that an area that
    // did hand out buffs would have had time to do so.
    Seconds(0.5f);
    EXPECT_EQ(ally.stat->criticalRange, 0);
}

} // namespace
} // namespace korvath
