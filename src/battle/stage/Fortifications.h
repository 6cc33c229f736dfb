#pragma once
// Fortifications: a trigger volume of a map (stakes, barricades) that stops
// the player's charging riders dead; other units pass through it.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Collider;
class UnitStat;

class Fortifications : public Behaviour {
public:
    Ref<UnitStat> unitStat;  // the fortification's statistics; its attack hurts the rider

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(auto&) {}
};

} // namespace korvath
