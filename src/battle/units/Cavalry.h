#pragma once
// Cavalry: a simpler rider charge on the trigger volume at a rider's front. It
// throws whoever it runs into, is stopped by spearmen, and lasts until the
// rider has fought for a second (or 10 seconds without a fight).

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class UnitStat;
class UnitAI;
class Rigidbody;
class UnitNavigator;
class UnitHitBox;
class Collider;

class Cavalry : public Behaviour {
public:
    bool sprint = true;
    bool once = false;  // the charge routines have been started
    Ref<GameObject> sprintEffect;  // shown while the charge runs
    // The carrier's parts, from the parents.
    Ref<UnitStat> unitStat;
    Ref<UnitAI> unitAI;
    Ref<Rigidbody> selfRB;
    Ref<UnitNavigator> unitNavigator;
    Ref<UnitHitBox> unitHitBox;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(auto& f) { f("sprintEffect", &Cavalry::sprintEffect); }

private:
    void EndSprint();
    Routine IEShowEffect();
    Routine IECancel();
    Routine IEEndSprint();
};

} // namespace korvath
