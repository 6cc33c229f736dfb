/*
 * Turns a unit's base values into the current values it fights with, and turns each hit into lost
 * lives and, in the end, a death. Start finds the shared managers and then derives the values; an
 * enemy gets its record through SetUpAsEnemy, while an ally reads its own statistics inside
 * ValueInitialization. TakeDamage multiplies the hit by the state stored on the unit, uses up
 * one-shot parries and dodges, and hands over to DeathSequence once the lives run out. The timed
 * skill effects are routines that change those same fields, wait, and take their own change back,
 * so several can overlap.
 */
#include "battle/units/UnitStat.h"

// Sections: enumeration names; first frame and initialisation; skills and
// counters; the damage formula and death; timed hero-skill effects.

#include <algorithm>

#include "battle/stage/BattleEndData.h"
#include "battle/stage/DailyLevel_RandomTree.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitAI.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitList.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitParticleController.h"
#include "data/content/ServerDataProcessor.h"
#include "data/save/DataAlbum.h"
#include "data/save/UserDataProcessor.h"
#include "data/tables/ServerDataSkillChangedTiming.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/random/Random.h"
#include "shell/AudioPlayer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitStat);

std::string_view Name(UnitStat::Faction e) {
    switch (e) {
    case UnitStat::Faction::Ally: return "Ally";
    case UnitStat::Faction::Enemy: return "Enemy";
    }
    return "";
}

std::string_view Name(UnitStat::unitType e) {
    // Names are looked up by enum value, so the table needs one for each type up to DailyObject,
    // in the same order. A type added after DailyObject needs this bound moved as well.
    static_assert(ServerDataUnitStat::kUnitCategories.size() == size_t(UnitStat::unitType::DailyObject) + 1);
    const size_t index = size_t(e);
    return index < ServerDataUnitStat::kUnitCategories.size() ? ServerDataUnitStat::kUnitCategories[index] : "";
}

std::string_view Name(UnitStat::DamageType e) {
    switch (e) {
    case UnitStat::DamageType::Swordsman: return "Swordsman";
    case UnitStat::DamageType::Spearman: return "Spearman";
    case UnitStat::DamageType::Rider: return "Rider";
    case UnitStat::DamageType::Archer: return "Archer";
    case UnitStat::DamageType::Shield: return "Shield";
    case UnitStat::DamageType::Hero: return "Hero";
    case UnitStat::DamageType::RiderRush: return "RiderRush";
    case UnitStat::DamageType::Skill: return "Skill";
    }
    return "";
}

namespace {

using Type = UnitStat::unitType;
using Effect = UnitList::EffectType;

// Siblings through the registry, or straight from the object while the
// registry has not run its Awake yet (a unit hit in its first frame).
UnitAI* AI(const UnitStat& s) {
    if (s.unitComponents && s.unitComponents->unitAI) return s.unitComponents->unitAI.get();
    return s.GetComponent<UnitAI>();
}

UnitNavigator* Navigator(const UnitStat& s) {
    if (s.unitComponents && s.unitComponents->unitNavigator) return s.unitComponents->unitNavigator.get();
    return s.GetComponent<UnitNavigator>();
}

// A unit without a particle controller shows nothing, and the damage code need not care.
void TimerEffect(const UnitStat& s, Effect effect, float seconds) {
    UnitParticleController* particles = s.unitComponents && s.unitComponents->unitParticleController
                                            ? s.unitComponents->unitParticleController.get()
                                            : s.GetComponent<UnitParticleController>();
    if (particles) particles->TimerParticle(effect, seconds);
}

} // namespace

// --- First frame and initialisation ---------------------------------------

void UnitStat::Start() {
    // Without a GameManager object, gameRule and unitList stay null; DeathSequence then falls back
    // to GameRule::instance.
    manager = GameObject::Find("GameManager");
    if (manager) {
        gameRule = manager->GetComponent<GameRule>();
        unitList = manager->GetComponent<UnitList>();
    }
    animator = GetComponentInChildren<UnitAnimationController>(true);
    unitComponents = GetComponent<UnitComponents>();
    // For an enemy that SetUpAsEnemy has already prepared, this derives the values again from the
    // same base values and refills its lives.
    ValueInitialization();
}

void UnitStat::ValueInitialization() {
    // An ally's base values must be read before the lines below copy them. Buildings and NPCs keep
    // the base values they were given.
    if (unitFaction == Faction::Ally && myType != Type::Building && myType != Type::NPC) ReadAllyStatistics();

    attackTag = unitFaction == Faction::Ally ? "Enemy" : "Knight";
    // A daily target keeps a maxLives of its own, which may differ from tempLives; DeathSequence
    // uses the ratio of the two for the coins.
    if (myType != Type::DailyObject) maxLives = tempLives;

    lives = maxLives;
    attack = tempAttack;
    defense = tempDefense;
    attackSpeed = tempAttackSpeed;
    moveSpeed = tempMoveSpeed;
    // Squared, so a range of 3 becomes 9 and has to be compared with squared distances.
    attackRange = tempAttackRange * tempAttackRange;

    debuffList.fill(0);
    onceParry = false;
    criticalDamage = 1.5f;
    skillRiderRushBuff = 1;
    skillSpearBlockBuff = 1;
    dodgeDamage = 1;
    talentBuff = 1;
    terrainBuff = 1;
    counterBuff = 1;
    skillCounterBuff = 0;
    damageBuff = 1;
}

// An ally fights at the player's album level with the table's statistics for it.
void UnitStat::ReadAllyStatistics() {
    // The level must be known before the table is asked, since the record depends on it. Without
    // an album the present level stands; without the table the base values stay as they are.
    if (const DataAlbum* album = UserDataProcessor::dataAlbum.get()) level = album->ReadUnitLevel(unitID);
    const ServerDataUnitStat* table = ServerDataProcessor::serverDataUnitStat.get();
    if (!table) return;

    const ServerDataUnitStat::unitStatStruct record = table->GetUnitStat(unitID, level);
    SetBaseValues(record);
    // Appended, not replaced: entries already in the list stay in front, and ReadSkillLevel takes
    // the first match.
    for (const skillDetails& skill : SkillsOf(record, level)) skillDetailList.push_back(skill);
}

void UnitStat::SetBaseValues(const ServerDataUnitStat::unitStatStruct& record, const BaseScale& scale) {
    // Power, range and animation delay are copied unscaled. A record with 200 hp and a scale.hp of
    // 1.5 gives tempLives 300; the current values follow only with ValueInitialization.
    unitPower = record.unitPower;
    tempLives = record.hp * scale.hp;
    tempMoveSpeed = record.moveSpd * scale.moveSpd;
    tempAttackSpeed = record.atkSpd * scale.atkSpd;
    tempAttackRange = record.atkRange;
    tempAttack = float(record.atk) * scale.atk;
    tempDefense = float(record.def) * scale.def;
    animationDelay = record.animationDelay;
}

std::vector<UnitStat::skillDetails> UnitStat::SkillsOf(const ServerDataUnitStat::unitStatStruct& record,
                                                       int32_t level) {
    const ServerDataSkillChangedTiming* timing = ServerDataProcessor::serverDataSkillChangedTiming.get();
    // Takes the table's reading method as a member pointer, so the three skills share one null
    // check.
    auto levelOf = [&](int32_t (ServerDataSkillChangedTiming::*read)(int32_t, int32_t) const) {
        return timing ? (timing->*read)(record.skillCount, level) : 0;
    };
    return {
        {true, record.skillActiveID, levelOf(&ServerDataSkillChangedTiming::ReadActiveSkillLevel)},
        {false, record.skillPassive_1ID, levelOf(&ServerDataSkillChangedTiming::ReadPassiveSkill_1Level)},
        {false, record.skillPassive_2ID, levelOf(&ServerDataSkillChangedTiming::ReadPassiveSkill_2Level)},
    };
}

void UnitStat::SetUpAsEnemy(const ServerDataUnitStat::unitStatStruct& record, int32_t _level) {
    // The side must change first: with unitFaction still Ally, ValueInitialization would overwrite
    // the record with the player's own statistics. The skill list is replaced, so a second call
    // leaves three entries, not six.
    ChangeFaction(Faction::Enemy);
    SetBaseValues(record);
    level = _level;
    skillDetailList = SkillsOf(record, _level);
    ValueInitialization();
}

// --- Skills, side and counters --------------------------------------------

int32_t UnitStat::ReadSkillLevel(bool _isActive, int32_t _skillID) const {
    for (const skillDetails& skill : skillDetailList)
        if (skill.isActive == _isActive && skill.skillId == _skillID) return skill.skillLevel;
    // The 0 returned here equals the level of a skill not yet unlocked; only the warning tells the
    // two apart.
    Log::Warning("Unit stat read skill level: cannot find skill: ", _skillID, " isActive skill: ", _isActive);
    return 0;
}

void UnitStat::ChangeFaction(Faction _newFaction) {
    unitFaction = _newFaction;
    attackTag = _newFaction == Faction::Enemy ? "Knight" : "Enemy";
}

void UnitStat::CounterBuff() {
    const UnitStat* target = currentTarget ? currentTarget->GetComponent<UnitStat>() : nullptr;
    // Without a target, or with one that has no UnitStat, the multiplier of the last target stays.
    if (!target) return;
    const Type theirs = target->myType;
    const bool daily = theirs == Type::DailyObject;
    const int32_t dailyID = target->unitID;

    // Rows in order; a later match overwrites an earlier one, no match keeps the old value.
    switch (myType) {
    case Type::Swordsman:
        if (theirs == Type::Shield) counterBuff = 1.5f;
        break;
    case Type::Spearman:
        // The explicit 1 clears a 1.5 left from an earlier rider, which the spearman would
        // otherwise carry over to the shield.
        if (theirs == Type::Shield) counterBuff = 1;
        if (theirs == Type::Rider) counterBuff = 1.5f;
        break;
    case Type::Rider:
        if (theirs == Type::Shield) counterBuff = 1.3f;
        if (theirs == Type::Swordsman) counterBuff = 1.5f;
        break;
    case Type::Archer:
        if (theirs == Type::Shield) counterBuff = 0.5f;
        if (theirs == Type::Spearman) counterBuff = 1.5f;
        if (daily && dailyID == ServerDataUnitStat::kDailyArcherTargetID) counterBuff = 1.3f;
        if (daily && dailyID == ServerDataUnitStat::kDailyTreeID) counterBuff = 0.65f;
        break;
    default: break;
    }
    const bool melee =
        myType == Type::Swordsman || myType == Type::Spearman || myType == Type::Rider || myType == Type::Shield;
    // Outside the switch because four types share it, among them Shield, which has no case of its
    // own.
    if (melee && daily && dailyID == ServerDataUnitStat::kDailyMeleeTargetID) counterBuff = 1.8f;
}

// --- The damage formula and death -----------------------------------------

void UnitStat::TakeDamage(float takedamage, float counterBuff, float takeCriticalDamage, bool takeCriticalHit,
                          DamageType damageType) {
    // Feedback of the state the hit meets.
    if (dodgeDamage == 0) TimerEffect(*this, Effect::Dodge, 2);
    if (parryDamage < 1) TimerEffect(*this, Effect::Parry, 2);
    if (isRebound != 0) TimerEffect(*this, Effect::Rebound, 2);

    // The parameter hides the member of the same name, so the unit's own counterBuff is not read
    // here. skillTakeCounterBuff is added, not multiplied: 1.5 with 0.3 gives 1.8.
    float c = counterBuff;
    if (damageType == takeDamageType) c += skillTakeCounterBuff;

    float k = 0;
    if (takeCriticalHit) {
        TimerEffect(*this, Effect::CriticalHit, 2);
        k = takeCriticalDamage;
    }
    // Stored before the lives drop, so it already describes the killing hit when DeathSequence
    // runs.
    takeCriticalHitDead = takeCriticalHit;
    // A plain hit leaves k at 0 and the floor of 1 makes it neutral. The floor also keeps a
    // critical multiplier below 1 from weakening a hit.
    const float critical = std::max(k, 1.0f);

    // 100 damage with critical 1.5, counter 1.5 and parry 0.5, the rest at 1, gives 112.5. The
    // unit's defense does not enter this product.
    const float d = takedamage * critical * c * terrainBuff * parryDamage * debugDamage * dodgeDamage * damageBuff;
    const float taken = std::max(d, 5.0f);  // every hit takes at least 5, a dodged one too
    lives -= taken;

    Log::Debug("Faction: ", Name(unitFaction), " /Final Damage: ", d, " /DamageType: ", Name(damageType),
               " /takedamage: ", takedamage, " /takeCriticalDamage: ", critical, " /CounterBuff: ", c,
               " /TerrainBuff: ", terrainBuff, " /ParryDamage: ", parryDamage, " /DebugDamage: ", debugDamage,
               " /DodgeDamage: ", dodgeDamage, " /DamageBuff: ", damageBuff);
    TimerEffect(*this, Effect::TakeDamage, 0.5f);

    // Parry and dodge are used up only now, after the product has read them, so this hit still
    // benefits.
    if (onceParry) {
        parryDamage = 1;
        onceParry = false;
    }
    // With dodgeDamage 0 and dodgeTime 2, two hits count down to 0 and a third, still dodged, sets
    // the multiplier back to 1.
    if (dodgeTime >= 1) --dodgeTime;
    else dodgeDamage = 1;

    // The tally gets the floored damage, so each hit adds at least 5, also on a target that is
    // already dead.
    if (myType == Type::DailyObject)
        if (BattleEndData* tally = BattleEndData::instance.get()) tally->DailyEXP(taken);

    // The dead flag lets the sequence start once. Under lockHP the lives may fall below 0 without
    // a death; the first hit after the lock is lifted then kills. DeathSequence gets d without the
    // floor of 5.
    if (lives <= 0 && !dead && !lockHP) DeathSequence(d, damageType);
}

float UnitStat::DeadFlyForce(unitType dying, DamageType killedBy) {
    const bool arrow = killedBy == DamageType::Archer;
    if (dying == Type::Rider) return arrow ? 25000.0f : 40000.0f;
    return arrow ? 30000.0f : 50000.0f;
}

void UnitStat::DeathSequence(float finalDamage, DamageType damageType) {
    // Set before anything else, so that code called from here finds the unit dead already and a
    // further hit cannot start the sequence again.
    dead = true;
    if (GameRule* rule = gameRule ? gameRule.get() : GameRule::instance.get()) rule->UnitGroupDead(*this);

    // Switched off before the throw below, so that the agent no longer steers the body.
    if (NavAgent* agent = GetComponent<NavAgent>()) agent->SetEnabled(false);
    if (animator) animator->PlayAnimation(UnitAnimationController::AnimationName::Die);

    UnitAI* ai = AI(*this);
    if (unitFaction == Faction::Enemy && ai) ai->PlayDeadEffect(finalDamage);

    if (myType == Type::DailyObject) {
        // Only the resource tree yields and falls; the other targets stay where they are, dead.
        if (unitID != ServerDataUnitStat::kDailyTreeID) return;
        // With tempLives 100 and maxLives 200 this is 200 * 2 = 400, so the coins grow with the
        // square of maxLives. tempLives must not be 0.
        if (BattleEndData* tally = BattleEndData::instance.get()) tally->DailyCoin(maxLives * (maxLives / tempLives));
        if (DailyLevel_RandomTree* tree = DailyLevel_RandomTree::Of(gameObject()); tree && tree->shadow)
            tree->shadow->SetActive(false);
        if (ai) ai->DeadFly();
        Destroy(gameObject(), 5);
        return;
    }

    // A charge has already thrown the unit it killed.
    if (damageType != DamageType::RiderRush && ai) ai->UnitDeadFly(DeadFlyForce(myType, damageType));
    const int32_t variant = Random::Range(1, 3);
    if (AudioPlayer* audio = AudioPlayer::instance.get())
        audio->PlayGamePlaySound(variant == 1 ? "unitdie1" : "unitdie2");
    Destroy(gameObject(), 3);
}

// --- Timed hero-skill effects ---------------------------------------------

void UnitStat::HittedDamageSkill(float value, Hero::damageType skillType, float time) {
    StartRoutine(IEHittedDamageSkill(value, skillType, time));
}

Routine UnitStat::IEHittedDamageSkill(float value, Hero::damageType skillType, float time) {
    // Both kinds land once, at the start. Counter 1 and no critical leave only the multipliers
    // stored on this unit to shape the damage.
    if (skillType == Hero::damageType::ContinuousDamage || skillType == Hero::damageType::InstantDamage)
        TakeDamage(value, 1, 1, false, DamageType::Skill);
    co_await Seconds(time);
}

void UnitStat::HittedBuffSkill(float value, Hero::buffType skillType, float time, float detectSpeed) {
    StartRoutine(IEHittedBuffSkill(value, skillType, time, detectSpeed));
}

// Applies the buff, waits, and takes it back; the one-shot kinds end at once.
Routine UnitStat::IEHittedBuffSkill(float value, Hero::buffType skillType, float time, float detectSpeed) {
    using Buff = Hero::buffType;
    const float v = value / 100;
    switch (skillType) {
    case Buff::Attack:
        // Taken of the base, not of the current attack, so overlapping buffs add up in whatever
        // order they come and go: tempAttack 50 and value 20 add 10 each time.
        attack += tempAttack * v;
        co_await Seconds(time);
        attack -= tempAttack * v;
        break;
    case Buff::Defense:
        defense += tempDefense * v;
        co_await Seconds(time);
        defense -= tempDefense * v;
        break;
    case Buff::HP: {
        // Taken of the current maxLives, which other HP buffs also change, so the amount is kept
        // for the way back: 100 at value 20 becomes 120, and a second such buff adds 24. The lives
        // themselves stay as they are.
        const float amount = maxLives * v;
        maxLives += amount;
        co_await Seconds(time);
        maxLives -= amount;
        break;
    }
    case Buff::AttackSpeed: {
        // Value 100 halves the base interval: the interval is the base over (1 + v).
        const float amount = tempAttackSpeed - tempAttackSpeed / (1 + v);
        // With a base of 1 and a value of 100 the amount is 0.5. A value of -100 would make the
        // divisor 0.
        attackSpeed -= amount;
        co_await Seconds(time);
        attackSpeed += amount;
        break;
    }
    case Buff::MovementSpeed:
        moveSpeed += tempMoveSpeed * v;
        // Called after moveSpeed has changed, here and again after the wait. The navigator is
        // looked up afresh then instead of being held across the wait.
        if (UnitNavigator* navigator = Navigator(*this)) navigator->ChangeAgentSpeed(1);
        co_await Seconds(time);
        moveSpeed -= tempMoveSpeed * v;
        if (UnitNavigator* navigator = Navigator(*this)) navigator->ChangeAgentSpeed(1);
        break;
    case Buff::AttackRange: break;
    case Buff::CriticalChance:
        criticalRange += value;
        co_await Seconds(time);
        criticalRange -= value;
        break;
    case Buff::CriticalDamage:
        criticalDamage += value;
        co_await Seconds(time);
        criticalDamage -= value;
        break;
    case Buff::DamageReduction:
        // parryDamage multiplies the damage taken, so a reduction comes as a negative value: -30
        // turns 1 into 0.7.
        parryDamage += v;
        co_await Seconds(time);
        parryDamage -= v;
        break;
    case Buff::Healing: lives += value; break;
    case Buff::LifeSteal:
        isLifeSteal += v;
        co_await Seconds(time);
        isLifeSteal -= v;
        break;
    case Buff::Stun:
        if (UnitAI* ai = AI(*this)) ai->TakeStun(value);
        break;
    case Buff::DamageBuff:
        damageBuff += v;
        co_await Seconds(time);
        damageBuff -= v;
        break;
    case Buff::ContinuousHealing:
        if (UnitAI* ai = AI(*this)) ai->ContinuousHealing(value, time, detectSpeed);
        break;
    }
}

} // namespace korvath
