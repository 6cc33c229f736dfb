// An archer's show arrows: refusing to run without its parts, when it looses
// an arrow, and how the arrow effect is aimed at the target's distance.

#include "battle/units/ProjectileAnimation.h"

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "platform/fx/ParticleSystem.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;
using Anim = UnitAnimationController::AnimationName;

// Has to match the logged text, since the tests count log entries by it. If the component's
// wording changes, this constant must change too.
constexpr const char* kMissing = "ProjectileAnimation: component being null";

// Fixture that keeps the archer, its enemy and the arrow effect between helper calls. Archer()
// comes first, because Arrows() and Fight() both work on archer_.
class ProjectileAnimationTest : public test::BattleTest {
protected:
    // An archer at the origin shooting every second, with the arrow effect under its model.
    void Archer(bool withEffect = true) {
        archer_ = MakeUnit(Type::Archer, Faction::Ally, {.attackSpeed = 1}, glm::vec3(0), false);
        GameObject& model = archer_.animation->gameObject();
        if (withEffect) {
            GameObject& arrows = GameObject::Create("Arrows", &model.transform());
            arrows.SetActive(false);  // set up before it wakes, as a template would be
            effect_ = &arrows.AddComponent<ParticleSystem>();
            // With playOnAwake and loop off, the effect does not start by itself, so isPlaying()
            // can serve as the sign that an arrow was loosed.
            effect_->playOnAwake = false;
            effect_->loop = false;
            arrows.SetActive(true);
        }
    }
    // Separate from Archer() so that a test decides when the component arrives: after parts have
    // been removed in the first test, before the fight in the others.
    ProjectileAnimation& Arrows() { return archer_.animation->gameObject().AddComponent<ProjectileAnimation>(); }

    // The archer fights an enemy `distance` metres ahead.
    void Fight(float distance) {
        // The enemy is made before the navigator is pointed at it. Fight() also sets the attack
        // animation and starts the battle, so a test wanting other values sets them afterwards.
        enemy_ = MakeUnit(Type::Swordsman, Faction::Enemy, {}, {0, 0, distance}, false);
        archer_.nav->targetNav = enemy_.nav;
        archer_.animation->currentAnimation = Anim::Attack;
        rule_->battleStarted = true;
    }

    test::TestUnit archer_, enemy_;
    ParticleSystem* effect_ = nullptr;
};

TEST_F(ProjectileAnimationTest, WarnsOnceAndStaysIdleWithoutItsParts) {
    enum class Missing { Nothing, AnimationController, Navigator, Effect };
    const Missing cases[] = {Missing::Nothing, Missing::AnimationController, Missing::Navigator, Missing::Effect};
    for (Missing missing : cases) {
        SCOPED_TRACE(int(missing));
        log_.Clear();
        Archer(missing != Missing::Effect);
        Fight(10);
        // Taken before the controller may be destroyed, because the model cannot be reached
        // through archer_.animation after that.
        GameObject& model = archer_.animation->gameObject();
        if (missing == Missing::AnimationController) Destroy(*archer_.animation);
        if (missing == Missing::Navigator) Destroy(*archer_.nav);
        // Gives Destroy a frame to take effect, so the component added next really finds the part
        // gone.
        Frames(1);
        ProjectileAnimation& arrows = model.AddComponent<ProjectileAnimation>();
        Seconds(0.5f);
        const bool broken = missing != Missing::Nothing;
        // Half a second spans many frames, so a count of exactly 1 shows that the warning is not
        // repeated every frame.
        EXPECT_EQ(log_.Count(kMissing), broken ? 1 : 0);
        EXPECT_EQ(arrows.targetDistance, broken ? 0 : 10);
        // Both units are removed at once and the battle is stopped, so the next pass builds a new
        // pair without the old ones around.
        DestroyImmediate(*archer_.object);
        DestroyImmediate(*enemy_.object);
        rule_->battleStarted = false;
    }
}

TEST_F(ProjectileAnimationTest, LoosesOnlyWhileAttackingAliveInARunningBattle) {
    struct Case {
        const char* what;
        Anim animation;
        bool dying, battle;
        bool looses;
    };
    // Each of the last three rows differs from the first in one condition, so a failure points at
    // the condition that was ignored.
    const Case cases[] = {
        {"attacking", Anim::Attack, false, true, true},
        {"running", Anim::Running, false, true, false},
        {"dying", Anim::Attack, true, true, false},
        {"before the battle", Anim::Attack, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Archer();
        ProjectileAnimation& arrows = Arrows();
        Fight(10);
        // These three values must be set after Fight(), which would overwrite the animation and
        // the battle flag.
        archer_.animation->currentAnimation = c.animation;
        archer_.animation->isDying = c.dying;
        rule_->battleStarted = c.battle;
        Seconds(0.2f);
        EXPECT_EQ(effect_->isPlaying(), c.looses);
        // targetDistance is still 0 until an arrow is aimed, so 0 shows that the aiming was
        // skipped as well as the effect.
        EXPECT_EQ(arrows.targetDistance, c.looses ? 10 : 0);
        DestroyImmediate(*archer_.object);
        DestroyImmediate(*enemy_.object);
    }
}

TEST_F(ProjectileAnimationTest, AimsAtTheTargetsDistanceOncePerAttackInterval) {
    struct Case {
        float distance;
        float startSpeed, verticalMultiplier;  // distance - 2, distance x 5 x 0.125
    };
    // At 6 metres the speed is 6 - 2 = 4 and the multiplier 6 x 5 x 0.125 = 3.75. At 2 metres the
    // speed drops to 0, but the multiplier stays above it at 1.25.
    const Case cases[] = {{10, 8, 6.25f}, {6, 4, 3.75f}, {2, 0, 1.25f}};
    Archer();
    ProjectileAnimation& arrows = Arrows();
    Fight(cases[0].distance);
    // Arrows leave about once a second from the start. The target moves at 0.25, the first check
    // falls at 0.75, before the next arrow, and the second at 1.25, after it. Later passes repeat
    // this one second on.
    Seconds(0.25f);  // between two arrows when the target moves
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        enemy_.object->transform().SetPosition({0, 0, c.distance});
        Seconds(0.5f);  // no new arrow before the interval is over
        // The first pass leaves the target at 10 metres, where the first arrow was already aimed,
        // so the "not yet updated" check would fail there.
        if (c.distance != cases[0].distance) {
            EXPECT_NE(arrows.targetDistance, c.distance);
        }
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(arrows.targetDistance, c.distance);
        EXPECT_FLOAT_EQ(effect_->startSpeed, c.startSpeed);
        EXPECT_FLOAT_EQ(effect_->verticalVelocityMultiplier, c.verticalMultiplier);
    }
}

} // namespace
} // namespace korvath
