#pragma once
// Passive_Halo: the aura volume a buff or heal source raises around itself.
// Allied units whose hit box enters it receive the source's buff or heal;
// leaving takes a buff back (a heal goes on until its source is gone). The
// volume keeps its world rotation while its carrier turns.

#include <cstdint>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Collider;
class UnitStat;

class Passive_Halo : public Behaviour {
public:
    enum class passiveName : int32_t { Buff = 0, Critical, Heal };

    // Set by the source that raised it.
    int32_t level = 0;
    float detectSpeed = 0;  // seconds between heals
    float value = 0;
    float probability = 0;
    int32_t unitFaction = 0;  // the side it serves
    Ref<GameObject> main;     // the source
    passiveName effect = passiveName::Buff;
    int32_t buffType = 0;  // a stat kind
    bool valueIsPercentage = true;
    bool valueIsUseMaxHP = true;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(auto& f) {
        f("level", &Passive_Halo::level);
        f("detectSpeed", &Passive_Halo::detectSpeed);
        f("value", &Passive_Halo::value);
        f("probability", &Passive_Halo::probability);
        f("unitFaction", &Passive_Halo::unitFaction);
        f("effect", &Passive_Halo::effect);
        f("buffType", &Passive_Halo::buffType);
        f("valueIsPercentage", &Passive_Halo::valueIsPercentage);
        f("valueIsUseMaxHP", &Passive_Halo::valueIsUseMaxHP);
    }

private:
    // The unit of a "Unit" hit box on the side this aura serves, else null.
    UnitStat* ServedUnit(Collider& other) const;
    void EnterBuff(UnitStat& unit, GameObject& touched);
    void EnterHeal(UnitStat& unit, GameObject& touched);
    void ExitBuff(UnitStat& unit, GameObject& touched);
    void ExitHeal(UnitStat& unit, GameObject& touched);
};

std::string_view Name(Passive_Halo::passiveName e);

} // namespace korvath
