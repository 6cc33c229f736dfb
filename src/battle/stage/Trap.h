#pragma once
// Trap: a trigger volume of a map that hurts, slows, stuns or throws over the
// units that step on it. A side's trap spares that side's units; a neutral
// one catches everybody. Most traps go off once.

#include <cstdint>
#include <string_view>

#include "platform/core/GameObject.h"

namespace korvath {

class Collider;

class Trap : public Behaviour {
public:
    enum class group : int32_t { player = 0, enemy = 1, neutral = 2 };
    enum class effect : int32_t { damage = 0, snow, debuff, stun, explode };

    float value = 0;
    float time = 0;  // seconds
    group groupType = group::neutral;
    bool once = true;  // removed shortly after its first effect
    effect effectType = effect::damage;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(auto& f) {
        f("value", &Trap::value);
        f("time", &Trap::time);
        f("groupType", &Trap::groupType);
        f("once", &Trap::once);
        f("effectType", &Trap::effectType);
    }
};

std::string_view Name(Trap::group e);
std::string_view Name(Trap::effect e);

} // namespace korvath
