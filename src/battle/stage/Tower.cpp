/*
 * Watches the tower's UnitStat every frame and runs one IEShoot routine per shot. The flag
 * shooting is the lock between them: Update starts a routine only while it is down, and IEShoot
 * raises it first and lowers it after the attack interval.
 */
#include "battle/stage/Tower.h"

#include "battle/stage/Tower_Arrow.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Tower);

namespace {
constexpr float kArrowForward = 1500;
constexpr float kArrowUp = 300;
} // namespace

void Tower::Start() {
    if (!unitStat) unitStat = GetComponent<UnitStat>();
}

void Tower::Update() {
    const UnitStat* s = unitStat.get();
    if (!s || !s->currentTarget || !s->attackAnima || shooting) return;
    StartRoutine(IEShoot());
}

Routine Tower::IEShoot() {
    shooting = true;
    const Prefab* prefab = arrow ? arrow.Get() : nullptr;
    const Transform& spawn = arrowSpawner ? arrowSpawner->transform() : transform();
    if (prefab) {
        GameObject& shot = Instantiate(*prefab, spawn.position(), spawn.rotation());
        // The arrow copies its owner's tag in Start, so the owner has to be set right after
        // spawning.
        if (auto* a = shot.GetComponent<Tower_Arrow>()) a->arrowOwner = &gameObject();
        if (auto* body = shot.GetComponent<Rigidbody>())
            body->AddForce(shot.transform().forward() * kArrowForward + shot.transform().up() * kArrowUp);
    }
    // attackSpeed is a wait in seconds, so a larger value means slower fire.
    co_await Seconds(unitStat ? unitStat->attackSpeed : 0);
    shooting = false;
}

} // namespace korvath
