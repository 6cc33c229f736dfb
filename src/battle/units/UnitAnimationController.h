#pragma once
// UnitAnimationController: turns the battle logic's animation requests
// (attack, run, die, stun, fall, ...) into clips of the unit's model, swing
// effects and swing and step sounds. It sits on the unit's model. Requests
// come every frame from hundreds of units, so a repeated request costs a few
// comparisons and allocates nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace korvath {

class ModelAnimationPlayer;
class ParticleSystem;
class UnitComponents;
class UnitStat;
class UnitAudioController;

class UnitAnimationController : public Behaviour {
public:
    enum class AnimationName : int32_t {
        Attack = 0,
        Running,
        Die,
        Victory,
        Defeated,
        NoState,
        Stun,
        NoStun,
        Fall,
        Block,
        GetUp,
        UseSkill,
    };

    // Only Attack and Running are recorded; other requests leave it.
    AnimationName currentAnimation = AnimationName::NoState;
    // The unit's own animation pace and start delay, drawn when its model is assigned.
    float speedValue = 1;
    float animationDelayValue = 0;
    Ref<ModelAnimationPlayer> animationPlayer;
    // The swing effect among the model's children (melee models only).
    Ref<ParticleSystem> attackEffect;
    Ref<UnitComponents> unitComponents;
    // The swing routine runs.
    bool isAttackEffectPlaying = false;
    bool isDying = false;
    // The unit lies after a fall.
    bool isSweepFall = false;
    Event<> unitDieEvent;

    // Playback speed of the model; the block and the fall of the unit behaviour set it to 1
    // directly, and it reaches the model player by the end of the frame.
    float speed = 1;

    // Takes the model's player, draws the unit's delay and pace, plays "idle".
    void AssignAnimator();
    void PlayAnimation(AnimationName _name);
    // The block and fall triggers of the unit behaviour ("Block", "BlockEnd", "Fall"), recorded.
    void SetTrigger(std::string_view name);
    const std::vector<std::string>& triggers() const { return triggers_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    static void Describe(auto& f) { f("attackEffect", &UnitAnimationController::attackEffect); }

private:
    Routine IEAttack();
    Routine IESwing();
    Routine IEPlayAfter(float seconds, std::string_view clip);
    Routine IEUseSkill();

    void RequestAttack();
    void StopAttackRoutines();
    void SetSpeed(float value);
    void Play(std::string_view clip);
    void BeginAttackRoutine();
    UnitStat* Stat() const;
    UnitAudioController* Audio() const;
    float AttackSpeed() const;
    static bool BattleRuns();

    RoutineHandle attackRoutine_;
    RoutineHandle swingRoutine_;
    std::vector<std::string> triggers_;
};

} // namespace korvath
