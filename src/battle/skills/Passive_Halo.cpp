/*
 * Turns trigger contacts into components on the units an aura serves. Both trigger callbacks
 * filter the collider through ServedUnit and then branch on effect; Critical has no action in
 * either. Entering adds a Passive_Buff or Passive_Heal to the unit, filled from the aura's own
 * fields, or reuses the one already there, and that component then does the work in its own
 * frames. The exit path checks the isSpawn flag set on creation, so a buff or heal the unit
 * brought itself is not taken back.
 */
#include "battle/skills/Passive_Halo.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "battle/skills/PassiveStat.h"
#include "battle/skills/Passive_Buff.h"
#include "battle/skills/Passive_Heal.h"
#include "battle/units/UnitHitBox.h"
#include "battle/units/UnitList.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Passive_Halo);

using Effect = UnitList::EffectType;

std::string_view Name(Passive_Halo::passiveName e) {
    switch (e) {
    case Passive_Halo::passiveName::Buff: return "Buff";
    case Passive_Halo::passiveName::Critical: return "Critical";
    case Passive_Halo::passiveName::Heal: return "Heal";
    }
    return "";
}

namespace {

// Matches by object identity, so an empty reference matches nothing.
bool Listed(const std::vector<Ref<GameObject>>& list, const GameObject& o) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == &o; });
}

// Drops the entry; true when it was listed.
bool Unlist(std::vector<Ref<GameObject>>& list, const GameObject& o) {
    return std::erase_if(list, [&](const Ref<GameObject>& r) { return r.get() == &o; }) > 0;
}

// The hit box object sits under the unit, whose effects live on the unit.
UnitParticleController* ParticlesOf(GameObject& touched) {
    return touched.GetComponentInParent<UnitParticleController>();
}

} // namespace

// The identity quaternion (w comes first), written as world rotation each frame, cancels any turn
// inherited from the parent.
void Passive_Halo::Update() { transform().SetRotation(glm::quat(1, 0, 0, 0)); }

UnitStat* Passive_Halo::ServedUnit(Collider& other) const {
    if (other.gameObject().tag != "Unit") return nullptr;
    UnitHitBox* hitBox = UnitHitBox::FromCollider(other);
    if (!hitBox) return nullptr;
    // The hit box links its statistics on its first frame; before that, through its parents.
    UnitStat* unit = hitBox->unitStat ? hitBox->unitStat.get() : hitBox->GetComponentInParent<UnitStat>();
    // Sides are compared as plain numbers, and a unit of another side stops here on entry and exit
    // alike.
    if (!unit || int32_t(unit->unitFaction) != unitFaction) return nullptr;
    return unit;
}

void Passive_Halo::OnTriggerEnter(Collider& other) {
    UnitStat* unit = ServedUnit(other);
    if (!unit) return;
    switch (effect) {
    case passiveName::Buff: EnterBuff(*unit, other.gameObject()); break;
    case passiveName::Heal: EnterHeal(*unit, other.gameObject()); break;
    case passiveName::Critical: break;
    }
}

void Passive_Halo::OnTriggerExit(Collider& other) {
    UnitStat* unit = ServedUnit(other);
    if (!unit) return;
    switch (effect) {
    case passiveName::Buff: ExitBuff(*unit, other.gameObject()); break;
    case passiveName::Heal: ExitHeal(*unit, other.gameObject()); break;
    case passiveName::Critical: break;
    }
}

void Passive_Halo::EnterBuff(UnitStat& unit, GameObject& touched) {
    if (Passive_Buff* buff = unit.GetComponent<Passive_Buff>()) {
        // Its own buff or an earlier aura's keeps its kind and value: only woken up.
        buff->isActive = true;
        if (!Listed(buff->triggerUnit, touched)) buff->triggerUnit.push_back(&touched);
    } else {
        // Applies once in its next gated frame.
        Passive_Buff& made = unit.gameObject().AddComponent<Passive_Buff>();
        made.unitStat = &unit;
        made.single = true;
        made.level = level;
        made.value = value;
        made.isSpawn = true;
        made.isActive = true;
        made.valueIsPercentage = valueIsPercentage;
        made.buffType = Passive_Buff::effectType(buffType);
        // Listed like a later contact, so that leaving turns the aura's effect off again.
        made.triggerUnit.push_back(&touched);
    }
    if (UnitParticleController* particles = ParticlesOf(touched))
        if (auto shown = PassiveStat::AuraEffect(buffType)) particles->PlayParticle(*shown);
}

void Passive_Halo::EnterHeal(UnitStat& unit, GameObject& touched) {
    if (Passive_Heal* heal = unit.GetComponent<Passive_Heal>()) {
        if (!Listed(heal->triggerUnit, touched)) heal->triggerUnit.push_back(&touched);
    } else {
        Passive_Heal& made = unit.gameObject().AddComponent<Passive_Heal>();
        made.unitStat = &unit;
        // Without this, Passive_Heal::Update would treat the healed unit as a source and raise
        // another aura from it.
        made.single = true;
        made.level = level;
        // IEHeal adds a spawned heal's value as plain lives whatever valueIsPercentage says: 20
        // gives 20 lives per pass, not 20 percent.
        made.value = value;
        // Makes Passive_Heal::Start skip BindLevel, so the level copied here stands.
        made.isSpawn = true;
        made.detectSpeed = detectSpeed;
        // IEHeal watches this reference: once the source is gone it makes one last pass and
        // destroys the component.
        made.main = main;
        made.valueIsPercentage = valueIsPercentage;
        made.valueIsUseMaxHP = valueIsUseMaxHP;
    }
    if (UnitParticleController* particles = ParticlesOf(touched)) particles->PlayParticle(Effect::Healing);
}

// Takes the bonus off by the buff's own kind and value, not this aura's, because EnterBuff may
// have found a buff that another aura made.
void Passive_Halo::ExitBuff(UnitStat& unit, GameObject& touched) {
    Passive_Buff* buff = unit.GetComponent<Passive_Buff>();
    if (!buff || !buff->isSpawn) return;
    // Only what was put on comes off: a unit that leaves before the gate opened got nothing.
    if (buff->buffEffect)
        Passive_Buff::ApplyBonus(unit, buff->buffType, -buff->value, buff->valueIsPercentage, false);
    // Cleared together with the bonus: a value of 15 comes off as -15 once, and a second exit
    // finds false and subtracts nothing.
    buff->buffEffect = false;
    buff->isActive = false;
    if (Unlist(buff->triggerUnit, touched))
        if (UnitParticleController* particles = ParticlesOf(touched))
            if (auto shown = PassiveStat::AuraEffect(buffType)) particles->StopParticle(*shown);
}

void Passive_Halo::ExitHeal(UnitStat& unit, GameObject& touched) {
    Passive_Heal* heal = unit.GetComponent<Passive_Heal>();
    if (!heal || !heal->isSpawn) return;
    Unlist(heal->triggerUnit, touched);
    // Only the display stops; the component stays on the unit and its routine keeps healing.
    if (UnitParticleController* particles = ParticlesOf(touched)) particles->StopParticle(Effect::Healing);
}

} // namespace korvath
