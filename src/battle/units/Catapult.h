#pragma once
// Catapult: a siege engine that answers its attack flag, while it may move,
// by lobbing a stone at where its target stood when the shot was triggered.
// The stone does the damage; the engine times the shot (wind-up, launch,
// reload) and skips the launch when it died during the wind-up.

#include <glm/vec3.hpp>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class UnitStat;
class UnitAI;

class Catapult : public Behaviour {
public:
    // The engine's parts, taken on the first frame unless set.
    Ref<UnitStat> unitStat;
    Ref<UnitAI> unitAI;
    PrefabRef bullet;              // the stone template
    Ref<GameObject> shootPoint;    // where stones appear
    bool shoot = false;            // a shot cycle runs
    glm::vec3 enemyPosition{0, 0, 0};  // the target's position at the trigger
    bool criticalHit = false;      // the shot's critical roll, taken at the trigger

    void Start() override;
    void Update() override;

    static void Describe(auto& f) {
        f("bullet", &Catapult::bullet);
        f("shootPoint", &Catapult::shootPoint);
    }

private:
    Routine IEShoot();
    void Launch();
};

} // namespace korvath
