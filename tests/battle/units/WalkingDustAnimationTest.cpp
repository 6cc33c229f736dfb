// Walking dust: only while the unit runs in a running battle.

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/WalkingDustAnimation.h"
#include "platform/fx/ParticleSystem.h"

namespace korvath {
namespace {

using Anim = UnitAnimationController::AnimationName;

class WalkingDustAnimationTest : public test::BattleTest {};

TEST_F(WalkingDustAnimationTest, WalkingDustShowsOnlyWhileTheUnitRunsInBattle) {
    GameObject& model = GameObject::Create("Model");
    // The model stays inactive while it is put together, so the components first wake with the
    // particle system assigned.
    model.SetActive(false);
    auto& animation = model.AddComponent<UnitAnimationController>();
    auto& walking = model.AddComponent<WalkingDustAnimation>();
    walking.walkingDustPS = &GameObject::Create("Dust", &model.transform()).AddComponent<ParticleSystem>();
    // Without this the particles could start by themselves, and the emission would not prove what
    // the animation component did.
    walking.walkingDustPS->playOnAwake = false;
    model.SetActive(true);
    ParticleSystem& dust = *walking.walkingDustPS;

    struct Step {
        bool battle;
        Anim request;
        bool dusty;
    };
    // One unit goes through all the steps in order, so each row also checks the change from the
    // row before: leaving the battle stops the dust while the unit still runs, and a new battle
    // starts it again.
    const Step steps[] = {
        {false, Anim::Running, false}, {true, Anim::Running, true}, {true, Anim::Attack, false},
        {true, Anim::Running, true},   {false, Anim::Running, false}, {true, Anim::Running, true},
        {true, Anim::Die, false},
    };
    for (const Step& s : steps) {
        rule_->battleStarted = s.battle;
        animation.PlayAnimation(s.request);
        Frames(1);
        EXPECT_EQ(dust.isEmitting(), s.dusty) << int(s.request) << " in battle " << s.battle;
    }
}

} // namespace
} // namespace korvath
