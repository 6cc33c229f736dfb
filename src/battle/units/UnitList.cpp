/*
 * Turns the two configured effect lists into one lookup from effect kind to path, and loads effect
 * prefabs through it. Awake publishes the instance and fills the dictionary, so GetEffectObj finds
 * paths only after that. The name table serves the log messages and plays no part in choosing a
 * prefab.
 */
#include "battle/units/UnitList.h"

#include <array>

#include "platform/content/PrefabLibrary.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitList);

namespace {

// Indexed by the numeric value of EffectType, so a new kind needs its name at the same position
// here.
constexpr std::array<std::string_view, UnitList::kEffectTypeCount> kEffectNames = {
    "Parry",
    "Rebound",
    "CriticalHit",
    "BigAreaAttack",
    "SmallAreaAttack",
    "Healing",
    "Bleeding",
    "Stun",
    "LifeSteal",
    "AttackBuff",
    "DefenseBuff",
    "HPBuff",
    "AttackSpeedBuff",
    "MoveSpeedBuff",
    "AttackRangeBuff",
    "CriticalChanceBuff",
    "CriticalDamageBuff",
    "AttackDeBuff",
    "DefenseDeBuff",
    "AttackSpeedDeBuff",
    "MoveSpeedDeBuff",
    "AttackRangeDeBuff",
    "CriticalChanceDeBuff",
    "CounterSwordsmanBuff",
    "CounterSpearmanBuff",
    "CounterRiderBuff",
    "CounterArcherBuff",
    "CounterShieldBuff",
    "CounterHeroBuff",
    "ReboundDamage",
    "ImpactBlast",
    "Impact",
    "ImpactSpear",
    "ImpactShield",
    "TakeDamage",
    "Dodge",
    "AvoidDeath",
    "Posion",
    "DoubleHit",
    "MoreMoney",
    "MoreEXP",
    "Target",
    "Thump",
    "VulnerableDeBuff",
    "RevengeAttackBuff",
    "RevengeDefenseBuff",
    "RevengeAttackSpeedBuff",
    "RevengeCriticalChanceBuff",
    "RevengeCriticalDamageBuff",
    "DeadEffect",
};

// A missing name would leave the last element empty and stop the build here. Two swapped names in
// the middle would still compile.
static_assert(kEffectNames.back() == "DeadEffect", "one name per effect kind");

// Effect templates are prefabs keyed by their path under this prefix.
constexpr std::string_view kEffectKeyPrefix = "Effect_";

// The kind's name, or its number when a template names a kind outside the table.
std::string KindText(UnitList::EffectType e) {
    std::string_view name = Name(e);
    return name.empty() ? std::to_string(int32_t(e)) : std::string(name);
}

} // namespace

std::string_view Name(UnitList::EffectType e) {
    int i = int(e);
    return i >= 0 && i < UnitList::kEffectTypeCount ? kEffectNames[size_t(i)] : std::string_view();
}

void UnitList::Awake() {
    instance = this;
    // Starting empty keeps entries from an earlier fill from being reported as duplicates.
    EffectDict.clear();
    AddEffects(passiveEffectList);
    AddEffects(impactEffectList);
}

void UnitList::AddEffects(const std::vector<EffectStruct>& list) {
    for (const EffectStruct& e : list) {
        // emplace leaves an existing entry alone, so the first path wins. A kind in both lists
        // keeps its passive path, because Awake adds that list first.
        if (!EffectDict.emplace(e.effectID, e.effectPath).second)
            Log::Error("UnitList: effect ", KindText(e.effectID), " is listed twice on ", gameObject().name,
                       "; keeping \"", EffectDict[e.effectID], "\"");
    }
}

const Prefab* UnitList::GetEffectObj(EffectType _effectID) {
    auto it = EffectDict.find(_effectID);
    std::string key(kEffectKeyPrefix);
    // A path of "Stun" gives the key "Effect_Stun". A kind without a path skips the load, and the
    // bare prefix is what gets logged.
    if (it != EffectDict.end()) key += it->second;
    const Prefab* prefab = it != EffectDict.end() ? PrefabLibrary::Current().Get(key) : nullptr;
    if (!prefab) {
        Log::Error(KindText(_effectID));
        Log::Error(key);
    }
    return prefab;
}

} // namespace korvath
