#pragma once
// FieldObstacles: deadly ground of a map, a trigger volume. A unit that stays
// in it while the battle runs dies.

#include "platform/core/GameObject.h"

namespace korvath {

class Collider;

class FieldObstacles : public Behaviour {
public:
    void OnTriggerStay(Collider& other) override;

    static void Describe(auto&) {}
};

} // namespace korvath
