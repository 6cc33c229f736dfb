/*
 * Drives a unit in battle: it picks an enemy, walks towards it and attacks once in range.
 * BattleStart enables the agent and starts a search routine that reconsiders the target about
 * every half second, while Update acts on the current target each frame. The two share targetNav,
 * targetDistance and attackRange. Distances are kept squared and compared directly with
 * attackRange, so a range of 4 reaches 2 units of length. SetTarget and ClearTarget keep the
 * unit's stat in step with targetNav, so target changes should go through them.
 */
#include "battle/units/UnitNavigator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/stage/GameRule.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitStat.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitNavigator);

namespace {

using Anim = UnitAnimationController::AnimationName;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool BattleRunning() {
    const GameRule* rule = GameRule::instance.get();
    return rule && rule->battleStarted;
}

float SquaredDistance(glm::vec3 from, const UnitNavigator& to) {
    const glm::vec3 d = to.transform().position() - from;
    return glm::dot(d, d);
}

// A unit without an agent counts as radius 0 and so adds nothing to its attacker's range.
float AgentRadius(const UnitNavigator& unit) { return unit.agent ? unit.agent->radius : 0.0f; }

// Update asks for an animation every frame; the test keeps it from requesting the one already
// current.
void PlayIfNotCurrent(UnitAnimationController* animation, Anim wanted) {
    if (animation && animation->currentAnimation != wanted) animation->PlayAnimation(wanted);
}

} // namespace

void UnitNavigator::Awake() {
    isFighting = false;
    triggerCollider = GetComponent<BoxCollider>();
    unitComponents = GetComponent<UnitComponents>();
    agent = GetComponent<NavAgent>();
    unitStat_ = GetComponent<UnitStat>();
    // Units stand still until the battle starts.
    if (agent) agent->SetEnabled(false);
}

UnitAnimationController* UnitNavigator::Animation() {
    if (unitComponents && unitComponents->unitAnimationController) return unitComponents->unitAnimationController.get();
    // Without a registry entry: the model among the children, looked up once.
    if (!animationLooked_) {
        // Set before the search, so that a failed lookup is not repeated every frame. A registry
        // entry that appears later still takes precedence.
        animationLooked_ = true;
        animation_ = GetComponentInChildren<UnitAnimationController>(true);
    }
    return animation_.get();
}

void UnitNavigator::Update() {
    if (!BattleRunning()) return;
    UnitStat* stat = unitStat_.get();
    // A knock-back disables the agent, so this test also suspends movement and attacks until the
    // unit is up again.
    if (!stat || stat->dead || stat->isStun || !agent || !agent->enabled()) return;

    UnitNavigator* target = targetNav.get();
    if (!target) {
        targetDistance = kInfinity;
        isFighting = false;
        return;
    }
    // A skill holds the unit in place, and neither its distance nor its attack state is updated
    // meanwhile.
    if (isUsingSkill) {
        EnableAgentMovement(false);
        return;
    }

    UpdateTargetDistance();
    if (targetDistance <= attackRange) {
        isFighting = true;
        EnableAgentMovement(false);
        RotateModel();
        PlayIfNotCurrent(Animation(), Anim::Attack);
    } else {
        // A little scatter around the target so that a crowd does not queue on one point.
        const glm::vec3 goal = target->transform().position();
        const float a = Random::value();
        const float b = Random::value();
        const float tau = glm::two_pi<float>();
        const float height = transform().position().y;
        // The two draws are independent, so the goals spread over a square reaching 2 units each
        // way rather than along a circle. With a = 0 and b = 0.25 the goal is shifted by 2 on both
        // axes.
        agent->SetDestination({goal.x + 2 * std::cos(tau * a), height, goal.z + 2 * std::sin(tau * b)});
        isFighting = false;
        EnableAgentMovement(true);
        PlayIfNotCurrent(Animation(), Anim::Running);
    }

    const UnitStat* targetStat = target->unitStat_.get();
    if (targetStat && targetStat->dead) {
        // Clearing first makes UpdateTarget choose the nearest enemy afresh instead of weighing a
        // switch away from the dead one.
        ClearTarget();
        if (const std::vector<Ref<UnitNavigator>>* list = OpposingList()) UpdateTarget(*list);
    }
}

void UnitNavigator::BattleStart() {
    if (triggerCollider) triggerCollider->SetEnabled(true);
    if (agent) agent->SetEnabled(true);
    ChangeAgentSpeed(1);
    ChangeAttackRange(1);
    // The routine itself waits for the rule's battleStarted flag, so this method may run before
    // that flag is set.
    StartRoutine(IESearchTarget());
}

void UnitNavigator::BattleEnded(bool _isVictory) {
    if (UnitAnimationController* animation = Animation())
        animation->PlayAnimation(_isVictory ? Anim::Victory : Anim::Defeated);
    EnableAgentMovement(false);
}

void UnitNavigator::EnableAgentMovement(bool _stat) {
    if (agent) agent->isStopped = !_stat;
    if (debuglog) Log::Debug(_stat ? "50" : "40");
}

void UnitNavigator::ChangeAgentSpeed(float _percentage) {
    // Computed from the stat each time, so percentages do not build up. A moveSpeed of 1.5 at 0.5
    // gives 3.
    if (agent && unitStat_) agent->speed = unitStat_->moveSpeed * 4 * _percentage;
}

void UnitNavigator::ChangeAttackRange(float _percentage) {
    const float ownRange = unitStat_ ? unitStat_->attackRange : 0.0f;
    // The percentage scales only the unit's own range, not the part for the target's size. Radius
    // 1 and range 3 give 4 at full percentage and 2.5 at half. SetTarget calls this with 1, which
    // replaces an earlier percentage.
    attackRange = std::pow(compensateAttackRange, 2.5f) + ownRange * _percentage;
}

float UnitNavigator::ReadAgentVelocity() const { return agent ? glm::length(agent->velocity()) : 0.0f; }

// --- Target distance, turning, search -------------------------------------

void UnitNavigator::UpdateTargetDistance() {
    if (!targetNav) {
        targetDistance = kInfinity;
        return;
    }
    // Recomputed on every second call only.
    if (calculateDistance) targetDistance = SquaredDistanceTo(*targetNav);
    // Update and the retarget methods share this toggle, so any of them may see the distance from
    // the previous call.
    calculateDistance = !calculateDistance;
}

float UnitNavigator::SquaredDistanceTo(const UnitNavigator& other) const {
    return SquaredDistance(transform().position(), other);
}

void UnitNavigator::RotateModel() {
    // Needs a target; Update has checked for one before calling.
    glm::vec3 direction = targetNav->transform().position() - transform().position();
    direction.y = 0;
    // Normalizing a zero vector would give an invalid rotation, so a unit right on top of its
    // target keeps its facing.
    if (glm::dot(direction, direction) < 1e-8f) return;
    const glm::quat facing = glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0));
    // Turns by a share of the remaining angle: a frame of 0.02 seconds covers 6 percent. The clamp
    // prevents overshooting in long frames.
    const float fraction = std::clamp(3 * Time::deltaTime(), 0.0f, 1.0f);
    transform().SetRotation(glm::slerp(transform().rotation(), facing, fraction));
}

const std::vector<Ref<UnitNavigator>>* UnitNavigator::OpposingList() const {
    const GameRule* rule = GameRule::instance.get();
    if (!rule || !unitStat_) return nullptr;
    // Points at the rule's own list, not a copy. Any faction other than Ally is given the allies
    // as opponents.
    return unitStat_->unitFaction == UnitStat::Faction::Ally ? &rule->enemyList : &rule->allyList;
}

Routine UnitNavigator::IESearchTarget() {
    while (!BattleRunning()) co_await NextFrame();
    // Spreads the searches of an army over different frames.
    co_await Seconds(Random::Range(0.1f, 0.4f));
    while (true) {
        // Ends the search for good once the battle stops or the unit dies; only another
        // BattleStart begins a new one.
        if (!BattleRunning() || !unitStat_ || unitStat_->dead) co_return;
        if (const std::vector<Ref<UnitNavigator>>* list = OpposingList()) UpdateTarget(*list);
        co_await Seconds(0.5f);
    }
}

void UnitNavigator::SetTarget(UnitNavigator& target) {
    targetNav = &target;
    if (unitStat_) unitStat_->currentTarget = &target.gameObject();
    isFighting = false;
    // Must precede ChangeAttackRange, which reads it, so that a wider target can be hit from
    // further away.
    compensateAttackRange = AgentRadius(target);
    ChangeAttackRange(1);
}

void UnitNavigator::ClearTarget() {
    targetNav = nullptr;
    if (unitStat_) unitStat_->currentTarget = nullptr;
}

// --- Target choice ----------------------------------------------------------

void UnitNavigator::UpdateTarget(const std::vector<Ref<UnitNavigator>>& _targetList) {
    // A unit without a target takes the nearest at any distance. One that has a target keeps it
    // while in range, and otherwise archers and the rest follow different rules.
    if (!targetNav) ChooseNearest(_targetList);
    else if (unitStat_ && unitStat_->myType == UnitStat::unitType::Archer) ArcherRetarget(_targetList);
    else MeleeRetarget(_targetList);
}

// The nearest entry; of equally near ones the first in the list.
void UnitNavigator::ChooseNearest(const std::vector<Ref<UnitNavigator>>& list) {
    const glm::vec3 here = transform().position();
    UnitNavigator* best = nullptr;
    float bestDistance = kInfinity;
    for (const Ref<UnitNavigator>& entry : list) {
        UnitNavigator* candidate = entry.get();
        if (!candidate) continue;
        const float distance = SquaredDistance(here, *candidate);
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // With no live entry in the list, targetNav stays as it was.
    if (best) SetTarget(*best);
    isFighting = false;
}

// An archer out of range turns to the nearest of the enemies nearer than its target.
void UnitNavigator::ArcherRetarget(const std::vector<Ref<UnitNavigator>>& list) {
    UpdateTargetDistance();
    if (targetDistance <= attackRange) return;
    const glm::vec3 here = transform().position();
    for (const Ref<UnitNavigator>& entry : list) {
        UnitNavigator* candidate = entry.get();
        if (!candidate || candidate == targetNav.get()) continue;
        const float distance = SquaredDistance(here, *candidate);
        if (distance < targetDistance) {
            SetTarget(*candidate);
            // Lowering the bar leaves only still nearer enemies to compete. With a target at 100
            // and candidates at 81, 90 and 64, the archer switches to 81, skips 90 and ends on 64.
            targetDistance = distance;
        }
    }
}

// A melee unit out of reach switches only to an enemy that is already within reach.
void UnitNavigator::MeleeRetarget(const std::vector<Ref<UnitNavigator>>& list) {
    UpdateTargetDistance();
    if (targetDistance <= attackRange) return;
    inReach_.clear();
    const glm::vec3 here = transform().position();
    // The margin is added to a squared distance: a range of 4 admits enemies closer than about
    // 2.12 units.
    const float reach = attackRange + 0.5f;
    for (const Ref<UnitNavigator>& entry : list) {
        UnitNavigator* candidate = entry.get();
        if (candidate && SquaredDistance(here, *candidate) < reach) inReach_.push_back(candidate);
    }
    if (inReach_.empty()) return;
    // Picks at random among those in reach, not the nearest.
    SetTarget(*inReach_[size_t(Random::Range(0, int(inReach_.size())))]);
}

} // namespace korvath
