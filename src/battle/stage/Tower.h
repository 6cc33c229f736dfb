#pragma once
// Tower: the visible arrows of a tower structure. Whenever the tower's attack
// cycle winds up a shot at its target it looses one arrow, at most one per
// attack interval; the arrows are for show, the Building deals the damage.

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;

class Tower : public Behaviour {
public:
    PrefabRef arrow;
    Ref<GameObject> arrowSpawner;  // where arrows appear, with its rotation
    bool shooting = false;
    Ref<UnitStat> unitStat;

    void Start() override;
    void Update() override;

    static void Describe(auto& f) {
        f("arrow", &Tower::arrow);
        f("arrowSpawner", &Tower::arrowSpawner);
    }

private:
    Routine IEShoot();
};

} // namespace korvath
