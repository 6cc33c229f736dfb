#pragma once
// Passive_Buff: a buff of one statistic. On its own carrier it applies once
// per activation; as an aura source it raises a volume around the carrier
// that hands the same buff to every allied unit standing in it, and takes it
// back when the unit leaves.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/skills/PassiveSkill.h"
#include "platform/content/PrefabRef.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;

class Passive_Buff : public PassiveSkill {
public:
    enum class effectType : int32_t {
        Attack = 0,
        Defense,
        HP,
        AttackSpeed,
        MovementSpeed,
        AttackRange,
        CriticalChance,
        CriticalDamage,
        DamageReduction,
    };

    effectType buffType = effectType::Attack;
    bool valueIsPercentage = true;  // percent of the base values, else flat amounts
    bool single = false;            // buffs its own carrier; else the carrier is an aura source
    PrefabRef areaSize;             // the aura volume
    bool isSpawn = false;           // made by an aura, which gives it its level and value
    bool buffEffect = false;        // the buff is on the statistics
    bool isActive = true;
    std::vector<Ref<GameObject>> triggerUnit;  // hit boxes of units that touched an aura meanwhile

    void Start() override;
    void Update() override;

    // The live aura of a source, if any.
    GameObject* aura() const { return halo.get(); }

    // Adds the buff of amount `v` to the statistics; the same call with -v takes
    // it back. A MovementSpeed change refreshes the agent speed; with
    // `rangeRefresh` an AttackRange change refreshes the navigator's range.
    static void ApplyBonus(UnitStat& stat, effectType kind, float v, bool valueIsPercentage, bool rangeRefresh);

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("buffType", &Passive_Buff::buffType);
        f("valueIsPercentage", &Passive_Buff::valueIsPercentage);
        f("single", &Passive_Buff::single);
        f("areaSize", &Passive_Buff::areaSize);
        f("isActive", &Passive_Buff::isActive);
    }

private:
    void MakeAura();

    Ref<GameObject> halo;
    Subscription battleStart_;
};

std::string_view Name(Passive_Buff::effectType e);

} // namespace korvath
