/*
 * Runs a map structure's life cycle in the physics step, with its combat state held in its own
 * UnitStat. Once the battle has started, FixedUpdate refreshes build_hp, marks the structure dead
 * when it runs out and lets Die run once. A living tower then picks a target through
 * findCurrentTarget and fires through Attack and AttackDamage, with invokeTime as the shot clock.
 * Die settles GameRule's unit counts, swaps the structure for its broken model and destroys the
 * object.
 */
#include "battle/stage/Building.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "battle/stage/GameRule.h"
#include "battle/units/UnitStat.h"
#include "data/tables/TableMath.h"
#include "platform/anim/Animator.h"
#include "platform/content/Prefab.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Building);

namespace {

constexpr float kBrokenPushForward = 500;
constexpr float kBrokenPushRight = 50;
constexpr float kBrokenLifetime = 10;

} // namespace

std::string_view Name(Building::buildType e) {
    switch (e) {
    case Building::buildType::Wall: return "Wall";
    case Building::buildType::Gate: return "Gate";
    case Building::buildType::Tower: return "Tower";
    case Building::buildType::Fortifications: return "Fortifications";
    case Building::buildType::Trap: return "Trap";
    case Building::buildType::Obstacle: return "Obstacle";
    case Building::buildType::Supplies: return "Supplies";
    }
    return "Unknown";
}

void Building::Start() {
    if (!unitStat) unitStat = GetComponent<UnitStat>();
}

// Parts replace the structure's own lives rather than add to them: parts with 40 and 60 left give
// 100, whatever unitStat holds.
float Building::SubBuildHP() const {
    if (subBuild.empty()) return unitStat ? unitStat->lives : 0;
    float sum = 0;
    // A part already removed from the scene adds nothing.
    for (const Ref<UnitStat>& part : subBuild)
        if (part) sum += part->lives;
    return sum;
}

void Building::FixedUpdate() {
    const GameRule* rule = GameRule::instance.get();
    if (!rule || !rule->battleStarted) return;
    UnitStat* self = unitStat.get();
    if (!self) return;

    build_hp = SubBuildHP();
    // Less than one whole point counts as destroyed, so 0.6 left is dead. With parts, this is
    // where their summed loss kills the structure.
    if (build_hp < 1 && !self->dead) self->dead = true;
    if (self->dead) {
        if (!isDead) Die();
        return;
    }

    if (myType != buildType::Tower) return;
    if (!self->currentTarget && !rule->vectory && !rule->defeat) findCurrentTarget();
    if (!self->currentTarget) return;
    Attack();
    // Looked up again after Attack, because the shot may have killed the target; the next one is
    // then ready for the following step.
    const UnitStat* target = self->currentTarget ? self->currentTarget->GetComponent<UnitStat>() : nullptr;
    if (!target || target->dead) findCurrentTarget();
}

void Building::findCurrentTarget() {
    UnitStat* self = unitStat.get();
    if (!self) return;
    // Gathered once: units that join the battle later are never candidates.
    if (!targetsGathered_) {
        targetsGathered_ = true;
        for (GameObject* o : GameObject::FindGameObjectsWithTag(self->attackTag)) {
            // Both lists grow together, so index i means the same unit in each; an object without
            // UnitStat still takes a place and is skipped below.
            enemies.emplace_back(o);
            units.emplace_back(o->GetComponent<UnitStat>());
        }
    }
    const glm::vec3 from = transform().position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < enemies.size(); ++i) {
        GameObject* o = enemies[i].get();
        const UnitStat* u = units[i].get();
        if (!o || !u || u->dead) continue;
        const float d = glm::distance(from, o->transform().position());
        if (d < bestDistance) {  // strict: the first of equals wins
            bestDistance = d;
            best = o;
        }
    }
    self->currentTarget = best;
}

void Building::Attack() {
    UnitStat* self = unitStat.get();
    GameObject* target = self ? self->currentTarget.get() : nullptr;
    if (!target) return;
    // The held range is compared with the plain distance as it stands.
    const float distance = glm::distance(transform().position(), target->transform().position());
    // Leaving here also halts the shot clock, since invokeTime advances only in AttackDamage.
    if (distance > self->attackRange || self->rushing) return;
    if (GameObject* aim = shootPoint.get()) aim->transform().LookAt(target->transform());
    self->isAttacking = true;
    self->CounterBuff();
    AttackDamage();
}

void Building::AttackDamage() {
    UnitStat* self = unitStat.get();
    UnitStat* target = self && self->currentTarget ? self->currentTarget->GetComponent<UnitStat>() : nullptr;
    if (!self || !target) return;

    // The critical roll is made once per cycle, with attackAnima as the latch. With attackSpeed 2
    // and animationDelay 0.5 the roll falls at about 2 seconds and the hit at 2.5.
    if (self->attackSpeed - invokeTime <= 0 && !self->attackAnima) {
        self->attackAnima = true;
        self->criticalHit = ChanceRoll(self->criticalRange);
    }
    if (self->attackSpeed + self->animationDelay - invokeTime <= 0) {
        // Defense comes off before the multiplier, a talentBuff under 1 counts as 1, and the
        // result is at least 1. Attack 50, defense 30 and buff 1.5 give 30; attack 10 against
        // defense 30 gives 1.
        const float raw = std::max((self->attack - target->defense) * std::max(self->talentBuff, 1.0f), 1.0f);
        damage = float(RoundHalfToEven(raw));
        target->TakeDamage(damage, self->counterBuff, self->criticalDamage, self->criticalHit,
                           UnitStat::DamageType::Skill);
        target->takeSiegeHit = false;
        hit = true;
        self->attackAnima = false;
        invokeTime = 0;
    } else {
        hit = false;
    }
    // Added after the check, so the step that fires already counts toward the next cycle.
    invokeTime += Time::deltaTime();
}

void Building::Die() {
    isDead = true;
    GameObject& self = gameObject();
    // A siege engine carries this cycle but is a listed unit: the rule has
    // counted its death already, and counting it again could end the battle
    // with an enemy still standing.
    const bool countedByRule = unitStat && unitStat->myType != UnitStat::unitType::Building;
    GameRule* rule = countedByRule ? nullptr : GameRule::instance.get();
    if (rule) {
        if (myType != buildType::Supplies) {
            // A structure with parts weighs as many units as it has entries, parts already gone
            // included: three entries take 3 off its side's count.
            const int32_t parts = subBuild.empty() ? 1 : int32_t(subBuild.size());
            if (self.tag == "Knight") rule->allyUnitNumber -= parts;
            else if (self.tag == "Enemy") rule->enemyUnitNumber -= parts;
        } else if (self.tag == "Enemy") {
            // Breaking supplies counts for the enemy.
            rule->enemyUnitNumber += 1;
        }
    }
    // The counting above reads the tag, so it may change only afterwards.
    self.tag = "Untagged";

    const Transform& at = transform();
    const Prefab* prefab = brokenBuilding ? brokenBuilding.Get() : nullptr;
    GameObject* broken = nullptr;
    if (prefab) {
        broken = &Instantiate(*prefab);  // keeps the template's own rotation
        broken->transform().SetPosition(at.position());
        if (myType == buildType::Wall || myType == buildType::Gate) {
            const bool bySiege = unitStat && unitStat->takeSiegeHit;
            if (Animator* animator = broken->GetComponentInChildren<Animator>())
                animator->SetTrigger(bySiege ? "cannon" : "normal");
        }
    }
    // Worked out before Destroy is called on the transform's owner.
    const glm::vec3 push = at.forward() * kBrokenPushForward + at.right() * kBrokenPushRight;
    Destroy(self);
    if (broken) {
        if (Rigidbody* body = broken->GetComponentInChildren<Rigidbody>()) body->AddForce(push);
        Destroy(*broken, kBrokenLifetime);
    }
}

} // namespace korvath
