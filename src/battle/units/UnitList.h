#pragma once
// UnitList: the battle scene's list of effect templates by effect kind, the
// kinds of visual effects that units, passives and skills show on a unit.
// The paths configured here name the effect prefabs ("Effect_" + path).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"

namespace korvath {

class Prefab;

class UnitList : public Behaviour {
public:
    static inline thread_local Ref<UnitList> instance;

    enum class EffectType : int32_t {
        Parry = 0,
        Rebound,
        CriticalHit,
        BigAreaAttack,
        SmallAreaAttack,
        Healing,
        Bleeding,
        Stun,
        LifeSteal,
        AttackBuff,
        DefenseBuff,
        HPBuff,
        AttackSpeedBuff,
        MoveSpeedBuff,
        AttackRangeBuff,
        CriticalChanceBuff,
        CriticalDamageBuff,
        AttackDeBuff,
        DefenseDeBuff,
        AttackSpeedDeBuff,
        MoveSpeedDeBuff,
        AttackRangeDeBuff,
        CriticalChanceDeBuff,
        CounterSwordsmanBuff,
        CounterSpearmanBuff,
        CounterRiderBuff,
        CounterArcherBuff,
        CounterShieldBuff,
        CounterHeroBuff,
        ReboundDamage,
        ImpactBlast,
        Impact,
        ImpactSpear,
        ImpactShield,
        TakeDamage,
        Dodge,
        AvoidDeath,
        Posion,
        DoubleHit,
        MoreMoney,
        MoreEXP,
        Target,
        Thump,
        VulnerableDeBuff,
        RevengeAttackBuff,
        RevengeDefenseBuff,
        RevengeAttackSpeedBuff,
        RevengeCriticalChanceBuff,
        RevengeCriticalDamageBuff,
        DeadEffect,
    };
    static constexpr int kEffectTypeCount = int(EffectType::DeadEffect) + 1;

    struct EffectStruct {
        EffectType effectID = EffectType::Parry;
        std::string effectPath;

        static void Describe(auto& f) {
            f("effectID", &EffectStruct::effectID);
            f("effectPath", &EffectStruct::effectPath);
        }
    };

    std::vector<EffectStruct> passiveEffectList;
    std::vector<EffectStruct> impactEffectList;
    // Kind -> path, from both lists on creation (the passive list first).
    std::map<EffectType, std::string> EffectDict;
    // Deployment tile colours: 0 middle, 1 place mode, 2 front and delete mode, 3 sides, 4 back.
    std::vector<glm::vec4> floor_color{
        {0.55f, 0.62f, 0.45f, 1},  // middle
        {0.35f, 0.75f, 0.95f, 1},  // place mode
        {0.85f, 0.35f, 0.30f, 1},  // front, delete mode
        {0.50f, 0.56f, 0.42f, 1},  // sides
        {0.45f, 0.50f, 0.38f, 1},  // back
    };

    // The kind's effect template, or null with the kind's name and the
    // template's key logged as errors when the kind has no path or nothing loads.
    const Prefab* GetEffectObj(EffectType _effectID);

    void Awake() override;

    static void Describe(auto& f) {
        f("passiveEffectList", &UnitList::passiveEffectList);
        f("impactEffectList", &UnitList::impactEffectList);
        f("floor_color", &UnitList::floor_color);
    }

private:
    void AddEffects(const std::vector<EffectStruct>& list);
};

// "Parry", "Rebound", ...; "" for a number outside the table.
std::string_view Name(UnitList::EffectType e);

} // namespace korvath
