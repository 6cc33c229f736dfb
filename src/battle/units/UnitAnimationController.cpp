/*
 * Turns animation requests into clips, playback speed, swing effects and sounds. PlayAnimation is
 * the entry: Attack and Running act only when they differ from currentAnimation, while other
 * requests play their clip each time. An attack runs through two routines, a delayed clip start
 * and then a swing loop, and every request but Attack stops both. Once isDying is set, requests
 * are ignored and waiting routines play nothing more. Stats and sounds are reached through
 * UnitComponents and may be absent.
 */
#include "battle/units/UnitAnimationController.h"

#include "battle/stage/GameRule.h"
#include "battle/units/UnitAudioController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitStat.h"
#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitAnimationController);

using AnimationName = UnitAnimationController::AnimationName;

void UnitAnimationController::Awake() {
    unitComponents = GetComponentInParent<UnitComponents>();
    // A model without a model controller still answers requests, at the neutral pace.
    if (!animationPlayer) animationPlayer = GetComponentInChildren<ModelAnimationPlayer>(true);
}

// IEAttack starts no swing while the flag is set, so a flag left over from a routine that no
// longer runs would hold the effect back.
void UnitAnimationController::OnEnable() { isAttackEffectPlaying = swingRoutine_.IsRunning(); }

void UnitAnimationController::Start() {
    // Tries again in case the model had no parent with UnitComponents yet when Awake ran.
    if (!unitComponents) unitComponents = GetComponentInParent<UnitComponents>();
    // A daily target never animates.
    if (UnitStat* stat = Stat(); stat && stat->myType == UnitStat::unitType::DailyObject) isDying = true;
}

void UnitAnimationController::LateUpdate() {
    // Also brings the speed to a player that AssignAnimator has just put in, since that method
    // does not pass it on.
    if (auto* player = animationPlayer.get(); player && player->speed != speed) player->speed = speed;
}

void UnitAnimationController::AssignAnimator() {
    animationPlayer = GetComponentInChildren<ModelAnimationPlayer>(true);
    // Random delay and pace keep units that get the same request together from moving in step.
    animationDelayValue = Random::Range(0.0f, 0.3f);
    speedValue = Random::Range(0.75f, 1.25f);
    Play("idle");
}

void UnitAnimationController::PlayAnimation(AnimationName _name) {
    if (isDying) return;
    switch (_name) {
        case AnimationName::Attack:
            RequestAttack();
            return;  // the swing goes on: no routine is stopped
        case AnimationName::Running:
            if (currentAnimation != AnimationName::Running) {
                SetSpeed(speedValue);
                currentAnimation = AnimationName::Running;
                Play("run");
            }
            break;
        case AnimationName::Die:
            // Set before the event is raised, so a second Die returns at the top and listeners
            // hear of the death once. A unit already lying from a fall does not play the clip
            // again.
            isDying = true;
            if (!isSweepFall) {
                SetSpeed(1);
                Play("sweepfall");
            }
            Log::Debug("dead");
            unitDieEvent.Raise();
            break;
        case AnimationName::Victory:
            SetSpeed(1);
            // Three times the unit's delay spreads the cheering: 0.2 becomes 0.6 seconds.
            if (gameObject().activeInHierarchy()) StartRoutine(IEPlayAfter(animationDelayValue * 3, "win"));
            break;
        case AnimationName::Defeated:
        case AnimationName::Stun:
            SetSpeed(1);
            Play("idle");
            break;
        case AnimationName::NoStun:
            SetSpeed(1);
            Play("run");
            break;
        case AnimationName::Fall:
            isSweepFall = true;
            SetSpeed(1);
            Play("sweepfall");
            break;
        case AnimationName::Block:
            SetSpeed(1);
            Play("hoursegetup");
            break;
        case AnimationName::GetUp:
            isSweepFall = false;
            SetSpeed(1);
            Play("gettingup");
            // No handle is kept, so later requests do not stop this wait; only dying keeps the
            // clip from playing.
            if (gameObject().activeInHierarchy()) StartRoutine(IEPlayAfter(2.5f, "run"));
            break;
        case AnimationName::UseSkill:
            SetSpeed(1);
            Play("as");
            if (gameObject().activeInHierarchy()) StartRoutine(IEUseSkill());
            if (auto* audio = Audio()) audio->PlaySkillSound();
            break;
        case AnimationName::NoState:
            break;
    }

    // Attack returned earlier, so this ends the swing for every other request, even a repeated
    // Running.
    StopAttackRoutines();
    UnitAudioController* audio = Audio();
    if (!audio) return;
    if (_name == AnimationName::Running) {
        if (BattleRuns()) {
            const UnitStat* stat = Stat();
            // A unit without stats gets human steps; only a rider gets the other kind.
            audio->PlayFootStepSound(!(stat && stat->myType == UnitStat::unitType::Rider));
        }
    } else {
        audio->StopFootStepSound();
    }
}

void UnitAnimationController::RequestAttack() {
    if (currentAnimation != AnimationName::Attack) {
        // attackSpeed is an interval, so a longer one plays slower: a pace of 1.2 at an interval
        // of 2 gives 0.6. It is worked out on entering the attack, not on repeated requests.
        SetSpeed(speedValue / AttackSpeed());
        currentAnimation = AnimationName::Attack;
        BeginAttackRoutine();
    }
    if (auto* audio = Audio()) audio->StopFootStepSound();
}

void UnitAnimationController::BeginAttackRoutine() {
    if (gameObject().activeInHierarchy()) attackRoutine_ = StartRoutine(IEAttack());
}

void UnitAnimationController::StopAttackRoutines() {
    StopRoutine(attackRoutine_);
    StopRoutine(swingRoutine_);
    // A stopped IESwing never reaches its own last line, so the flag is cleared here.
    isAttackEffectPlaying = false;
}

Routine UnitAnimationController::IEAttack() {
    co_await Seconds(animationDelayValue);
    if (isDying) co_return;
    Play("attack");
    // The swing sounds come from the same routine, so a model without an attackEffect makes none
    // here.
    if (attackEffect && !isAttackEffectPlaying) swingRoutine_ = StartRoutine(IESwing());
}

// Swing effect and sound at the animation's own rhythm, not at the damage timer's.
Routine UnitAnimationController::IESwing() {
    isAttackEffectPlaying = true;
    while (BattleRuns() && currentAnimation == AnimationName::Attack && !isDying) {
        if (auto* effect = attackEffect.get()) effect->Play();
        const UnitStat* stat = Stat();
        UnitAudioController* audio = Audio();
        if (stat && audio) {
            if (stat->myType == UnitStat::unitType::Spearman) audio->PlaySpearSound();
            else if (stat->myType != UnitStat::unitType::Archer) audio->PlaySwordSound();
        }
        // Read anew each round, so a changed pace alters the rhythm from the next swing on.
        co_await Seconds(speedValue);
    }
    isAttackEffectPlaying = false;
}

// The view is held across the wait, so the clip name must outlive it; the callers pass string
// literals.
Routine UnitAnimationController::IEPlayAfter(float seconds, std::string_view clip) {
    co_await Seconds(seconds);
    if (!isDying) Play(clip);
}

Routine UnitAnimationController::IEUseSkill() {
    co_await Seconds(1);
    if (isDying) co_return;
    // The skill clip left currentAnimation as it was, so a repeated request would not restart the
    // run or the attack. This brings it back, with a new attack routine because UseSkill stopped
    // the old one.
    if (currentAnimation == AnimationName::Running) {
        SetSpeed(speedValue);
        Play("run");
    } else if (currentAnimation == AnimationName::Attack) {
        SetSpeed(speedValue / AttackSpeed());
        BeginAttackRoutine();
    }
}

void UnitAnimationController::SetTrigger(std::string_view name) {
    // Only recorded: no clip is played. The speed is handed over at once because callers may have
    // written the field directly.
    triggers_.emplace_back(name);
    if (auto* player = animationPlayer.get()) player->speed = speed;
}

void UnitAnimationController::SetSpeed(float value) {
    speed = value;
    if (auto* player = animationPlayer.get()) player->speed = value;
}

void UnitAnimationController::Play(std::string_view clip) {
    if (auto* player = animationPlayer.get()) player->Play(clip);
}

UnitStat* UnitAnimationController::Stat() const {
    const UnitComponents* components = unitComponents.get();
    return components ? components->unitStat.get() : nullptr;
}

UnitAudioController* UnitAnimationController::Audio() const {
    const UnitComponents* components = unitComponents.get();
    return components ? components->unitAudioController.get() : nullptr;
}

float UnitAnimationController::AttackSpeed() const {
    const UnitStat* stat = Stat();
    // An interval of 0 would mean infinitely fast swings; play at the unit's own pace instead.
    return stat && stat->attackSpeed > 0 ? stat->attackSpeed : 1.0f;
}

bool UnitAnimationController::BattleRuns() {
    const GameRule* rule = GameRule::instance.get();
    return rule && rule->battleStarted;
}

} // namespace korvath
