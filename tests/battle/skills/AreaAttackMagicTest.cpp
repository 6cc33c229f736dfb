// Damage spells: binding to the hero, growth with the skill level, a full-map
// cast hitting each enemy once, and the areas each cast method leaves.

#include "battle/skills/AreaAttackMagic.h"

#include <gtest/gtest.h>

#include "battle/skills/HeroFixture.h"

namespace korvath {
namespace {

using Faction = UnitStat::Faction;
using Cast = Hero::castMethod;
using Damage = Hero::damageType;

// Casts damage spells through a test hero and reads the outcome from lost lives, the log and the
// SkillData areas left in the world. Each case sets the spell's fields in the AddSpell callback
// and runs a frame, after which the spell has its level and grown value. Where a cast is wanted,
// UseSkill comes after that frame, and game time is then run on to see the hits or the end of the
// area.
class AreaAttackMagicTest : public test::HeroTest {};

TEST_F(AreaAttackMagicTest, BindsToTheHeroAndGrowsWithTheSkillLevel) {
    // Each level above the first adds the same 10, without compounding: level 3 gives 100 + 2 * 10
    // = 120 and level 6 gives 100 + 5 * 10 = 150.
    const struct {
        int32_t level;
        float value;
    } cases[] = {{1, 100}, {3, 120}, {6, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        test::TestHero h = MakeHero(Faction::Enemy, {}, glm::vec3(0), c.level);
        AreaAttackMagic& magic = AddSpell<AreaAttackMagic>(h, [](AreaAttackMagic& m) {
            m.value = 100;
            m.levelGlow = 10;
            m.skillCD = 12;
            m.skillStartCD = 4;
            m.skillshotType = Cast::SelfArea;
            m.skillPoint.key = "Marker";
        });
        // The hero has these settings before any frame has run, while the level and the grown
        // value are read only after one.
        EXPECT_EQ(h.hero->skillCD, 12);
        EXPECT_EQ(h.hero->skillStartCD, 4);
        EXPECT_EQ(h.hero->skillshotType, Cast::SelfArea);
        EXPECT_EQ(h.hero->skillPoint.key, "Marker");
        Frames(1);
        EXPECT_EQ(magic.level, c.level);
        EXPECT_FLOAT_EQ(magic.value, c.value);
    }
}

TEST_F(AreaAttackMagicTest, FullMapContinuousDamageHitsEachEnemyOnce) {
    test::TestHero h = MakeHero(Faction::Ally, {.attack = 50});
    AreaAttackMagic& magic = AddSpell<AreaAttackMagic>(h, [](AreaAttackMagic& m) {
        m.value = 20;
        m.damageName = Damage::ContinuousDamage;
        m.skillshotType = Cast::FullMap;
        m.skillStayTime = 3;
        m.skillDamageHitTime = 0.5f;
    });
    // The middle one dies of the hit and leaves the list during the cast.
    test::TestUnit enemies[] = {StillUnit(Faction::Enemy, {5, 0, 0}), StillUnit(Faction::Enemy, {6, 0, 0}, true, 10),
                                StillUnit(Faction::Enemy, {7, 0, 0})};
    test::TestUnit ally = StillUnit(Faction::Ally, {-5, 0, 0});
    // The object is destroyed during the cast, so a Ref is held: it turns false then, where a
    // plain pointer would dangle.
    Ref<UnitStat> dying = enemies[1].stat;
    Frames(1);
    magic.UseSkill();
    // A stay time of 3 s with a 0.5 s interval leaves room for several hits. Waiting 4 s outlasts
    // it, so a loss of exactly 10 shows that there was just one.
    Seconds(4);
    EXPECT_EQ(Lost(enemies[0]), 10);  // 20 % of the hero's attack
    EXPECT_FALSE(dying) << "it died and its body was removed";
    EXPECT_EQ(Lost(enemies[2]), 10);
    EXPECT_EQ(Lost(ally), 0);
    EXPECT_EQ(log_.Count("skill hit:20"), 3);  // the log names the percent
}

TEST_F(AreaAttackMagicTest, AreaCastsLeaveAConfiguredAreaForDelayPlusStayTime) {
    const struct {
        Cast cast;
        Damage damage;
        glm::vec3 at;
        bool onHero;
        float hitTime;  // what the area's hit interval ends as (the template's 0 when not copied)
    } cases[] = {
        {Cast::Area, Damage::InstantDamage, {8, 0, 0}, false, 0},
        {Cast::Area, Damage::ContinuousDamage, {8, 0, 0}, false, 0.5f},
        {Cast::SelfArea, Damage::InstantDamage, {0, 0, 3}, false, 0.5f},
        {Cast::Self, Damage::InstantDamage, {0, 0, 3}, true, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Name(c.cast) << " " << Name(c.damage));
        test::TestHero h = MakeHero(Faction::Enemy, {.attack = 50}, {0, 0, 3});
        AreaAttackMagic& magic = AddSpell<AreaAttackMagic>(h, [&](AreaAttackMagic& m) {
            m.value = 40;
            m.skillshotType = c.cast;
            m.damageName = c.damage;
            m.skillDelayTime = 0.5f;
            m.skillStayTime = 1;
            m.skillDamageHitTime = 0.5f;
            m.skill_obj.key = kArea;
        });
        Frames(1);
        // The aim point is kept apart from the hero at (0, 0, 3), so the area's position tells
        // which of the two the cast used.
        h.hero->skillTransform = {8, 0, 0};
        magic.UseSkill();
        std::vector<SkillData*> areas = GameObject::FindObjectsOfType<SkillData>();
        ASSERT_EQ(areas.size(), 1u);
        SkillData& area = *areas[0];
        EXPECT_EQ(area.transform().position(), c.at);
        EXPECT_EQ(area.transform().parent() == &h.unit.object->transform(), c.onHero);
        EXPECT_FLOAT_EQ(area.value, 20);
        EXPECT_FALSE(area.isBuff);
        EXPECT_EQ(area.unitFaction, int32_t(Faction::Enemy));
        EXPECT_EQ(area.damageName, c.damage);
        EXPECT_EQ(area.skillDelayTime, 0.5f);
        // Only the instant Area cast leaves the interval out; the two casts at the hero hand it on
        // even for instant damage.
        EXPECT_EQ(area.skillDamageHitTime, c.hitTime);
        Ref<SkillData> kept = &area;
        // Delay 0.5 s plus stay 1 s ends at 1.5 s, and the two looks at 1.4 s and 1.6 s close in
        // on that moment.
        Seconds(1.4f);
        EXPECT_TRUE(kept);
        Seconds(0.2f);
        EXPECT_FALSE(kept);
        DestroyImmediate(*h.unit.object);
    }
}

} // namespace
} // namespace korvath
