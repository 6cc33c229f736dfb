#include "battle/skills/Passive_Heal.h"

#include "battle/skills/Passive_Halo.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitList.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Heal);

void Passive_Heal::Start() {
    if (!unitStat) unitStat = GetComponent<UnitStat>();
    // An aura's instance came with its level.
    if (!isSpawn) BindLevel();
}

void Passive_Heal::Update() {
    if (!GateOpen() || !unitStat) return;
    if (!isSpawn) main = &gameObject();
    if (single) {
        if (effect_on) return;
        effect_on = true;
        StartRoutine(IEHeal());
        if (!isSpawn) SetHealingEffect(true);
        return;
    }
    if (!effect_on) {
        effect_on = true;
        StartRoutine(IEHeal());  // the source heals itself too
    }
    if (!halo) MakeAura();
}

void Passive_Heal::MakeAura() {
    const Prefab* prefab = areaSize.Get();
    if (!prefab) return;
    // Under the hit box, where the template keeps the unit's touch volumes.
    Transform* parent = transform().Find("HitBox");
    GameObject& area = Instantiate(*prefab, parent ? parent : &transform());
    Passive_Halo* aura = area.GetComponentInChildren<Passive_Halo>(true);
    if (!aura) aura = &area.AddComponent<Passive_Halo>();
    aura->effect = Passive_Halo::passiveName::Heal;
    aura->value = valueIsUseMaxHP || valueIsPercentage ? value : unitStat->attack * value / 100;
    aura->detectSpeed = detectSpeed;
    aura->unitFaction = int32_t(unitStat->unitFaction);
    aura->main = main;
    aura->valueIsPercentage = valueIsPercentage;
    aura->valueIsUseMaxHP = valueIsUseMaxHP;
    aura->level = level;
    halo = &area;
}

void Passive_Heal::SetHealingEffect(bool _on) const {
    UnitParticleController* particles = nullptr;
    if (unitStat && unitStat->unitComponents) particles = unitStat->unitComponents->unitParticleController.get();
    if (!particles) particles = GetComponent<UnitParticleController>();
    if (!particles) return;
    if (_on) particles->PlayParticle(UnitList::EffectType::Healing);
    else particles->StopParticle(UnitList::EffectType::Healing);
}

Routine Passive_Heal::IEHeal() {
    while (skillOn) {
        // The source is gone: this pass still heals, then the heal goes.
        const bool sourceGone = !main;
        if (sourceGone) {
            SetHealingEffect(false);
            Destroy(*this);
        }
        if (UnitStat* stat = unitStat.get(); stat && stat->lives < stat->maxLives) {
            // An aura hands over lives per pass; the carrier's own heal is a share of its maximum.
            if (!valueIsPercentage) stat->lives += value;
            else stat->lives += isSpawn ? value : stat->maxLives * value / 100;
        }
        if (sourceGone) co_return;
        co_await Seconds(detectSpeed);
    }
}

} // namespace korvath
