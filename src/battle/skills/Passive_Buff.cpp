/*
 * Applies a statistic buff to its own carrier, or raises an aura that carries the buff's settings
 * to others. Start takes the carrier's statistics and, unless an aura made this instance, leaves
 * the level to be bound at battle start. Update then waits for the gate and branches on single: a
 * single buff goes through ApplyBonus once per activation, while a source builds one aura and
 * keeps it in halo.
 */
#include "battle/skills/Passive_Buff.h"

#include "battle/skills/PassiveStat.h"
#include "battle/skills/Passive_Halo.h"
#include "battle/stage/BattleFlow.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Buff);

using Kind = Passive_Buff::effectType;

std::string_view Name(Passive_Buff::effectType e) { return Name(StatKind(e)); }

namespace {

UnitNavigator* Navigator(UnitStat& stat) {
    if (stat.unitComponents && stat.unitComponents->unitNavigator) return stat.unitComponents->unitNavigator.get();
    return stat.GetComponent<UnitNavigator>();
}

} // namespace

// Taking a buff back needs the same kind and mode with the sign turned. A flat AttackSpeed buff of
// 0.2 brings an interval of 1.5 down to 1.3, and -0.2 returns it to 1.5.
void Passive_Buff::ApplyBonus(UnitStat& stat, effectType kind, float v, bool valueIsPercentage, bool rangeRefresh) {
    if (valueIsPercentage) {
        // The reduction is already a fraction here, unlike the standard bonus.
        if (kind == Kind::DamageReduction) stat.parryDamage += v;
        else PassiveStat::ApplyStandardBonus(stat, StatKind(kind), v, rangeRefresh);
        return;
    }
    switch (kind) {
    case Kind::Attack: stat.attack += v; break;
    case Kind::Defense: stat.defense += v; break;
    case Kind::HP: stat.maxLives += v; break;
    case Kind::AttackSpeed: stat.attackSpeed -= v; break;  // an interval: shorter is faster
    case Kind::MovementSpeed:
        stat.moveSpeed += v;
        if (UnitNavigator* nav = Navigator(stat)) nav->ChangeAgentSpeed(1);
        break;
    case Kind::AttackRange:
        stat.attackRange += v;
        if (rangeRefresh)
            if (UnitNavigator* nav = Navigator(stat)) nav->ChangeAttackRange(1);
        break;
    case Kind::CriticalChance: stat.criticalRange += v; break;
    case Kind::CriticalDamage: stat.criticalDamage += v; break;
    case Kind::DamageReduction: stat.parryDamage += v; break;
    }
}

void Passive_Buff::Start() {
    if (!unitStat) unitStat = GetComponent<UnitStat>();
    // An aura's instance came with its level; the others learn theirs when the battle starts.
    if (isSpawn) return;
    if (BattleFlow* flow = BattleFlow::instance.get())
        battleStart_ = flow->battleStartEvent.SubscribeScoped([this] { BindLevel(); });
}

void Passive_Buff::Update() {
    if (!isActive || !GateOpen() || !unitStat) return;
    if (!single) {
        if (!halo) MakeAura();
        return;
    }
    // Update runs every frame, so this flag keeps the bonus from piling up; once it is cleared,
    // the next Update applies the buff again.
    if (buffEffect) return;
    buffEffect = true;
    ApplyBonus(*unitStat, buffType, value, valueIsPercentage, true);
    // Instances made by an aura get the bonus without the one-second effect.
    if (!isSpawn)
        if (auto effect = PassiveStat::BuffSetEffect(StatKind(buffType))) ShowEffect(*effect, 1);
}

void Passive_Buff::MakeAura() {
    const Prefab* prefab = areaSize.Get();
    // halo stays null here, so the next Update tries again.
    if (!prefab) return;
    GameObject& area = Instantiate(*prefab, &transform());
    Passive_Halo* aura = area.GetComponentInChildren<Passive_Halo>(true);
    if (!aura) aura = &area.AddComponent<Passive_Halo>();
    aura->effect = Passive_Halo::passiveName::Buff;
    // The aura receives level and value as they stand now; nothing here passes on later changes of
    // the source.
    aura->level = level;
    aura->value = value;
    aura->valueIsPercentage = valueIsPercentage;
    aura->unitFaction = int32_t(unitStat->unitFaction);
    aura->buffType = int32_t(buffType);
    halo = &area;
}

} // namespace korvath
