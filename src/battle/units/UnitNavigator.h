#pragma once
// UnitNavigator: decides whom a unit fights and walks it there. It picks a
// target from the opposing side's living units, re-examines the choice every
// half second, and reports isFighting while the target is within reach.

#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;
class UnitComponents;
class BoxCollider;
class NavAgent;
class UnitAnimationController;

class UnitNavigator : public Behaviour {
public:
    Ref<UnitNavigator> targetNav;
    bool isFighting = false;
    bool isUsingSkill = false;  // a hero casting holds still
    // Squared reach: the target's agent radius to the power 2.5 plus the unit's squared attack range.
    float attackRange = 4;
    float compensateAttackRange = 0;  // the current target's agent radius
    float targetDistance = std::numeric_limits<float>::infinity();  // squared, refreshed every second call
    bool calculateDistance = true;
    bool debuglog = false;
    Ref<BoxCollider> triggerCollider;
    Ref<NavAgent> agent;
    Ref<UnitComponents> unitComponents;

    void Awake() override;
    void Update() override;

    void BattleStart();
    void BattleEnded(bool _isVictory);
    void EnableAgentMovement(bool _stat);
    void ChangeAgentSpeed(float _percentage);
    void ChangeAttackRange(float _percentage);
    float ReadAgentVelocity() const;
    void UpdateTarget(const std::vector<Ref<UnitNavigator>>& _targetList);

    static void Describe(auto& f) { f("debuglog", &UnitNavigator::debuglog); }

private:
    void UpdateTargetDistance();
    void RotateModel();
    void ChooseNearest(const std::vector<Ref<UnitNavigator>>& list);
    void ArcherRetarget(const std::vector<Ref<UnitNavigator>>& list);
    void MeleeRetarget(const std::vector<Ref<UnitNavigator>>& list);
    void SetTarget(UnitNavigator& target);
    void ClearTarget();
    float SquaredDistanceTo(const UnitNavigator& other) const;
    const std::vector<Ref<UnitNavigator>>* OpposingList() const;
    UnitAnimationController* Animation();
    Routine IESearchTarget();

    Ref<UnitStat> unitStat_;
    Ref<UnitAnimationController> animation_;
    bool animationLooked_ = false;
    std::vector<UnitNavigator*> inReach_;  // scratch of MeleeRetarget, kept to avoid allocating
};

} // namespace korvath
