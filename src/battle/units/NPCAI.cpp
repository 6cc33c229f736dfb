/*
 * Drives the character from the physics step once the battle runs: each step checks for death
 * first, then for one drop, then walks. The drops, and the fall of an "Enemy", create items
 * through Throw and raise the rule's enemy count. Die runs once, guarded by `isDead`, and disables
 * the component.
 */
#include "battle/units/NPCAI.h"

#include "battle/stage/GameRule.h"
#include "battle/units/UnitStat.h"
#include "platform/anim/Animator.h"
#include "platform/content/Prefab.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(NPCAI);

namespace {

// A dropped item is cleared away after this long, in seconds.
constexpr float kItemLifetime = 5;
// The character's body goes this long after its fall.
constexpr float kBodyLifetime = 2;
// Counted as enemy units by the rule until its next recount.
constexpr int32_t kItemCount = 4;
constexpr int32_t kFallCount = 20;

const glm::vec3 kWorldUp{0, 1, 0};
const glm::vec3 kWorldForward{0, 0, 1};

} // namespace

void NPCAI::Awake() {
    agent = GetComponent<NavAgent>();
    rig = GetComponent<Rigidbody>();
    unitStat = GetComponent<UnitStat>();
    animator_ = GetComponentInChildren<Animator>(true);
    collider_ = GetComponent<CapsuleCollider>();
}

void NPCAI::FixedUpdate() {
    const GameRule* rule = GameRule::instance.get();
    UnitStat* stat = unitStat.get();
    if (!rule || !rule->battleStarted || !stat) return;

    if (stat->lives < 1 || stat->dead) {
        stat->dead = true;
        if (!isDead) {
            isDead = true;
            Die();
        }
        return;
    }
    // One batch per step at most: a big hit drops its batches over the next steps.
    if (double(stat->lives) * 10 <= double(stat->maxLives) * hpLevelTenths) {
        Log::Debug("in");
        DropBatch();
        // With 100 maximum lives the drops come at 90, 70, 50, 30 and 10. A hit from 100 down to
        // 45 passes three of these points and sheds its batches over three steps. After the fifth
        // drop the level is -1, which a living character's lives can't reach.
        hpLevelTenths -= 2;
    }
    if (animator_) animator_->SetBool("Run", true);
    // The walk goes along world +Z, whichever way the character faces.
    if (agent) agent->Move(kWorldForward * moveSpeed);
}

void NPCAI::Die() {
    GameRule* rule = GameRule::instance.get();
    if (agent) agent->SetEnabled(false);
    if (animator_) animator_->SetTrigger("Dead");
    GameObject& self = gameObject();
    // The tag picks the side here and is overwritten below, so both tests must stay ahead of that
    // assignment.
    if (self.tag == "Knight" && rule) rule->allyUnitNumber -= 1;
    if (self.tag == "Enemy") {
        if (const Prefab* batch = manyItem ? manyItem.Get() : nullptr)
            Throw(Instantiate(*batch, DropPosition(), transform().rotation()));
        if (rule) rule->enemyUnitNumber += kFallCount;
    }
    self.tag = "Untagged";
    Destroy(self, kBodyLifetime);
    SetEnabled(false);
    if (collider_) collider_->SetEnabled(true);
    if (rig) rig->isKinematic = false;
}

void NPCAI::DropBatch() {
    const Prefab* one = item ? item.Get() : nullptr;
    GameRule* rule = GameRule::instance.get();
    for (int i = 0; i < kItemsPerBatch; ++i) {
        if (one) Throw(Instantiate(*one, DropPosition(), transform().rotation()));
        // The count rises per item, so a batch adds 4 x 4 = 16, even when no item template is set.
        if (rule) rule->enemyUnitNumber += kItemCount;
    }
}

void NPCAI::Throw(GameObject& dropped) {
    const int n = Random::Range(5, 15);
    const int m = Random::Range(1, 8);
    if (auto* body = dropped.GetComponent<Rigidbody>()) {
        // With n = 10 and m = 4 the item gets a force of 1000 upwards and 400 along -Z, against
        // the walking direction.
        body->AddForce(kWorldUp * float(n) * 100.0f);
        body->AddForce(kWorldForward * float(m) * -100.0f);
    }
    Destroy(dropped, kItemLifetime);
}

glm::vec3 NPCAI::DropPosition() const {
    return dropItemPoint ? dropItemPoint->transform().position() : transform().position();
}

} // namespace korvath
