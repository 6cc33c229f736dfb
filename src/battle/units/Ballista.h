#pragma once
// Ballista: a siege engine that answers its attack flag with a flat, fast
// arrow from its shoot point. The arrow does the damage; the engine only
// times the shot (wind-up, launch, reload).

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class UnitStat;
class UnitAI;

class Ballista : public Behaviour {
public:
    // The engine's parts, taken on the first frame unless set.
    Ref<UnitStat> unitStat;
    Ref<UnitAI> unitAI;
    PrefabRef bullet;              // the arrow template
    Ref<GameObject> shootPoint;    // where arrows appear, with its rotation
    bool shoot = false;            // a shot cycle runs
    bool criticalHit = false;      // the shot's critical roll, taken at the trigger

    void Start() override;
    void Update() override;

    static void Describe(auto& f) {
        f("bullet", &Ballista::bullet);
        f("shootPoint", &Ballista::shootPoint);
    }

private:
    Routine IEShoot();
    void Launch();
};

} // namespace korvath
