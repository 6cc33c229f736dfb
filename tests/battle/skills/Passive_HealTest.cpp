// Heal auras: the source heals itself by a share of its maximum lives, an
// ally it touched by the aura's value per pass, and that heal goes on after
// the ally leaves until the source is gone.

#include "battle/skills/Passive_Heal.h"

#include <gtest/gtest.h>

#include "battle/skills/AuraFixture.h"
#include "battle/skills/Passive_Halo.h"

namespace korvath {
namespace {

using test::TestUnit;

class Passive_HealTest : public test::AuraTest {
protected:
    static constexpr float kPass = 10;  // seconds between heals

    // A heal source at the origin and a hurt ally beside it (both 100 of 200 lives).
    void Build(bool percent) {
        flow_->passiveBuffDelay = false;  // shut until Start, also for a second case
        source_ = Ally(glm::vec3(0), {.lives = 200});
        heal_ = &Give<Passive_Heal>(source_, 10);
        heal_->single = false;
        heal_->valueIsPercentage = percent;
        heal_->valueIsUseMaxHP = true;
        heal_->detectSpeed = kPass;
        heal_->areaSize.key = kAura;
        ally_ = Ally(glm::vec3(2, 0, 0), {.lives = 200});
        Frames(1);
        source_.stat->lives = 100;
        ally_.stat->lives = 100;
    }

    TestUnit source_, ally_;
    Passive_Heal* heal_ = nullptr;
};

TEST_F(Passive_HealTest, TheSourceHealsAShareOfItsMaximumAndAnAllyTheAurasValue) {
    struct Case {
        bool percent;
        float source, ally;  // lives gained per pass
    };
    for (const Case& c : {Case{true, 20, 10}, Case{false, 10, 10}}) {
        Build(c.percent);
        Start();
        ASSERT_NE(heal_->aura(), nullptr);
        EXPECT_EQ(heal_->aura()->transform().parent(), &source_.hitBox->transform()) << "under the hit box";
        const Passive_Heal* got = ally_.object->GetComponent<Passive_Heal>();
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(got->isSpawn);
        EXPECT_EQ(got->main.get(), source_.object);
        EXPECT_FLOAT_EQ(source_.stat->lives, 100 + c.source) << c.percent;
        EXPECT_FLOAT_EQ(ally_.stat->lives, 100 + c.ally) << c.percent;
        Seconds(kPass);
        EXPECT_FLOAT_EQ(source_.stat->lives, 100 + 2 * c.source) << c.percent;
        EXPECT_FLOAT_EQ(ally_.stat->lives, 100 + 2 * c.ally) << c.percent;
        DestroyImmediate(*source_.object);
        DestroyImmediate(*ally_.object);
    }
}

TEST_F(Passive_HealTest, AFlatHealAuraHandsOnAShareOfTheSourcesAttack) {
    Build(false);
    heal_->valueIsUseMaxHP = false;
    Start();
    ASSERT_NE(heal_->aura(), nullptr);
    // Attack 10, value 10: one life per pass for the ally.
    EXPECT_FLOAT_EQ(heal_->aura()->GetComponent<Passive_Halo>()->value, 1);
    EXPECT_FLOAT_EQ(ally_.stat->lives, 101);
}

TEST_F(Passive_HealTest, TheHealGoesOnAfterLeavingUntilTheSourceIsGone) {
    Build(true);
    Start();
    EXPECT_FLOAT_EQ(ally_.stat->lives, 110);
    MoveTo(ally_, glm::vec3(30, 0, 0));
    Seconds(kPass);
    EXPECT_FLOAT_EQ(ally_.stat->lives, 120) << "still healing outside";

    Destroy(*source_.object);
    Seconds(kPass);
    EXPECT_FLOAT_EQ(ally_.stat->lives, 130) << "the pass that finds the source gone still heals";
    EXPECT_EQ(ally_.object->GetComponent<Passive_Heal>(), nullptr);
    Seconds(2 * kPass);
    EXPECT_FLOAT_EQ(ally_.stat->lives, 130);
}

TEST_F(Passive_HealTest, AnAllysOwnHealIsOnlyListed) {
    Build(true);
    Passive_Heal& own = Give<Passive_Heal>(ally_, 5);
    own.single = true;
    own.detectSpeed = kPass;
    Start();
    EXPECT_EQ(ally_.object->GetComponents<Passive_Heal>().size(), 1u);
    ASSERT_EQ(own.triggerUnit.size(), 1u);
    EXPECT_FLOAT_EQ(ally_.stat->lives, 110) << "its own 5 % of 200";
}

} // namespace
} // namespace korvath
