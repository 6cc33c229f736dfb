/*
 * Runs one endless routine that polls each frame until the battle is on and the model is in its
 * attack animation, then aims, plays effect and sound, and sleeps for one attack interval. Start
 * collects the links and launches the routine only if the ones the shot depends on exist. The
 * routine looks the links up again after each wait.
 */
#include "battle/units/ProjectileAnimation.h"

#include <glm/geometric.hpp>

#include "battle/stage/GameRule.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitAudioController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ProjectileAnimation);

namespace {

bool BattleRunning() {
    const GameRule* rule = GameRule::instance.get();
    return rule && rule->battleStarted;
}

} // namespace

void ProjectileAnimation::Start() {
    unitAnimationController = GetComponentInParent<UnitAnimationController>();
    unitAudioController = GetComponentInParent<UnitAudioController>();
    unitComponents = GetComponentInParent<UnitComponents>();
    arrowEffect = GetComponentInChildren<ParticleSystem>();
    const bool navigator = unitComponents && unitComponents->unitNavigator;
    // The audio controller is left out of this check: a unit without one still shoots, only
    // silently.
    if (!unitAnimationController || !navigator || !arrowEffect) {
        Log::Warning("ProjectileAnimation: component being null");
        return;
    }
    StartRoutine(IEArrow());
}

Routine ProjectileAnimation::IEArrow() {
    while (true) {
        const UnitAnimationController* animation = unitAnimationController.get();
        const bool attacking = animation && animation->currentAnimation == UnitAnimationController::AnimationName::Attack;
        // isDying is read only once attacking is true, which already proves that animation is not
        // null.
        if (!attacking || animation->isDying || !BattleRunning()) {
            co_await NextFrame();
            continue;
        }
        Aim();
        if (ParticleSystem* effect = arrowEffect.get()) effect->Play();
        if (UnitAudioController* audio = unitAudioController.get()) audio->PlayArrowSound();
        const UnitStat* stat = unitComponents ? unitComponents->unitStat.get() : nullptr;
        // attackSpeed is an interval in seconds, so a smaller value shoots faster. It is read anew
        // for each shot.
        co_await Seconds(stat ? stat->attackSpeed : 1.0f);
    }
}

void ProjectileAnimation::Aim() {
    const UnitNavigator* navigator = unitComponents ? unitComponents->unitNavigator.get() : nullptr;
    const UnitNavigator* target = navigator ? navigator->targetNav.get() : nullptr;
    ParticleSystem* effect = arrowEffect.get();
    if (!target || !effect) return;
    targetDistance = glm::distance(navigator->transform().position(), target->transform().position());
    // A distance of 10 gives a start speed of 8 and a vertical multiplier of 6.25.
    effect->startSpeed = targetDistance - 2;
    effect->verticalVelocityMultiplier = targetDistance * 5 * 0.125f;
}

} // namespace korvath
