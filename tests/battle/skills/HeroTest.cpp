// Hero casting: the enemy heroes' cooldown loop and aim, a dead enemy hero
// still casting while its body lies, the player's cast and its beats, and
// the link to the skill cards at battle start.

#include "battle/skills/Hero.h"

#include <gtest/gtest.h>

#include "battle/skills/HeroSkillCard.h"
#include "battle/skills/HeroFixture.h"

namespace korvath {
namespace {

using Faction = UnitStat::Faction;
using Cast = Hero::castMethod;

class HeroCastTest : public test::HeroTest {};

// Where the last areas were left, and how many exist.
std::vector<glm::vec3> AreaPositions() {
    std::vector<glm::vec3> at;
    for (SkillData* area : GameObject::FindObjectsOfType<SkillData>()) at.push_back(area->transform().position());
    return at;
}

TEST_F(HeroCastTest, EnemyHeroCastsAfterItsStartCooldownThenEverySkillCdLessOneSecondAtItsTarget) {
    test::TestHero h = MakeHero(Faction::Enemy, {.attack = 100});
    AddSpell<AreaAttackMagic>(h, [](AreaAttackMagic& m) {
        m.skillStartCD = 5;
        m.skillCD = 10;
        m.value = 20;
        m.skillshotType = Cast::Area;
        m.damageName = Hero::damageType::InstantDamage;
        m.skillStayTime = 0.5f;
        m.skill_obj.key = kArea;
    });
    test::TestUnit target = StillUnit(Faction::Ally, {10, 0, 0}, false);
    Frames(1);
    h.unit.stat->currentTarget = target.object;
    rule_->battleStarted = true;

    Seconds(4.9f);
    EXPECT_TRUE(AreaPositions().empty());
    Seconds(0.2f);  // 5.1 s: the first cast, on the target
    ASSERT_EQ(AreaPositions().size(), 1u);
    EXPECT_EQ(AreaPositions()[0], glm::vec3(10, 0, 0));
    EXPECT_FALSE(h.hero->notCoolDown);
    EXPECT_TRUE(h.hero->gameStartSkillCD);

    target.object->transform().SetPosition({-10, 0, 0});
    Seconds(8.8f);  // 13.9 s
    EXPECT_TRUE(AreaPositions().empty());
    Seconds(0.2f);  // 14.1 s: 9 s later, where the target has gone
    ASSERT_EQ(AreaPositions().size(), 1u);
    EXPECT_EQ(AreaPositions()[0], glm::vec3(-10, 0, 0));

    // Without a target it aims at the last point.
    Destroy(*target.object);
    Seconds(8.8f);  // 22.9 s
    EXPECT_TRUE(AreaPositions().empty());
    Seconds(0.2f);  // 23.1 s
    ASSERT_EQ(AreaPositions().size(), 1u);
    EXPECT_EQ(AreaPositions()[0], glm::vec3(-10, 0, 0));
}

TEST_F(HeroCastTest, DeadEnemyHeroStillCastsWhileItsBodyLies) {
    test::TestHero h = MakeHero(Faction::Enemy, {.attack = 100});
    AddSpell<AreaAttackMagic>(h, [](AreaAttackMagic& m) {
        m.skillStartCD = 2;
        m.skillCD = 10;
        m.value = 20;
        m.skillshotType = Cast::FullMap;
    });
    test::TestUnit ally = StillUnit(Faction::Ally, {5, 0, 0});
    Ref<GameObject> body = h.unit.object;
    Frames(1);
    rule_->battleStarted = true;
    Seconds(1);
    h.unit.stat->TakeDamage(1e6f, 1, 1, false, UnitStat::DamageType::Swordsman);
    ASSERT_TRUE(h.unit.stat->dead);
    EXPECT_EQ(Lost(ally), 0);

    Seconds(1.2f);  // the cooldown ends 1 s after the death; the body goes 3 s after it
    ASSERT_TRUE(body);
    EXPECT_EQ(Lost(ally), 20);
}

TEST_F(HeroCastTest, PlayerCastHoldsTheHeroThenCastsAfterOneSecond) {
    const nlohmann::json effect = {{"name", "CastEffect"}};
    PrefabLibrary::Current().Add("Effect_TestCast", Prefab::Parse(effect, "test cast effect"));
    test::TestHero h = MakeHero(Faction::Ally, {.attack = 100});
    AddSpell<AreaAttackMagic>(h, [](AreaAttackMagic& m) {
        m.skillCD = 4;
        m.value = 20;
        m.skillshotType = Cast::FullMap;
    });
    h.hero->useSkillEffect.key = "Effect_TestCast";
    test::TestUnit enemy = StillUnit(Faction::Enemy, {5, 0, 0});
    Frames(1);
    rule_->battleStarted = true;
    h.hero->gameStartSkillCD = true;  // the card's first cooldown has run
    h.hero->notCoolDown = true;

    h.hero->CallSkillComponent();
    EXPECT_FALSE(h.hero->notCoolDown);
    EXPECT_TRUE(h.unit.nav->isUsingSkill);
    EXPECT_TRUE(skills_->someOneUsingSkill);

    Seconds(0.4f);
    EXPECT_TRUE(skills_->someOneUsingSkill);
    EXPECT_EQ(h.unit.object->transform().Find("CastEffect"), nullptr);

    Seconds(0.2f);  // 0.6 s: the effect shows, the manager is free again, no spell yet
    EXPECT_FALSE(skills_->someOneUsingSkill);
    EXPECT_NE(h.unit.object->transform().Find("CastEffect"), nullptr);
    EXPECT_TRUE(h.unit.nav->isUsingSkill);
    EXPECT_EQ(Lost(enemy), 0);

    Seconds(0.5f);  // 1.1 s
    EXPECT_EQ(Lost(enemy), 20);
    EXPECT_FALSE(h.unit.nav->isUsingSkill);
    Seconds(0.5f);  // the effect lasted one second
    EXPECT_EQ(h.unit.object->transform().Find("CastEffect"), nullptr);

    Seconds(2.3f);  // 3.9 s: the cooldown after a cast is skillCD - 1
    EXPECT_FALSE(h.hero->notCoolDown);
    Seconds(0.4f);
    EXPECT_TRUE(h.hero->notCoolDown);
}

TEST_F(HeroCastTest, PlayerHeroLinksItsCardsWhenTheBattleStarts) {
    HeroSkillCard* cards[3];
    const int32_t ids[3] = {601, 602, 601};
    for (int i = 0; i < 3; ++i) {
        GameObject& o = GameObject::Create("SkillCard");
        o.SetActive(false);
        cards[i] = &o.AddComponent<HeroSkillCard>();
        cards[i]->unit_ID = ids[i];
        skills_->heroSkillCards.push_back(cards[i]);
    }
    test::TestHero player = MakeHero(Faction::Ally, {.unitID = 601});
    MakeHero(Faction::Enemy, {.unitID = 602});
    Frames(2);
    EXPECT_FALSE(cards[0]->hero_unit_obj);

    rule_->battleStarted = true;
    Frames(2);
    EXPECT_EQ(cards[0]->hero_unit_obj.get(), player.unit.stat);
    EXPECT_EQ(cards[2]->hero_unit_obj.get(), player.unit.stat);
    EXPECT_FALSE(cards[1]->hero_unit_obj);  // enemy heroes have no card
}

} // namespace
} // namespace korvath
