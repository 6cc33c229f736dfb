#pragma once
// UnitStat: the statistics of one battle unit: who it is, its base and
// current values, the multipliers that shape the damage it takes, its status
// flags and its skills. Every hit of the game ends in TakeDamage, which also
// starts the unit's death.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/Hero.h"
#include "battle/skills/Passive_DeBuff.h"
#include "data/tables/ServerDataUnitStat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitComponents;
class GameRule;
class UnitList;
class UnitAnimationController;

class UnitStat : public Behaviour {
public:
    enum class Faction : int32_t { Ally = 0, Enemy = 1 };
    enum class unitType : int32_t {
        Swordsman = 0,
        Spearman,
        Rider,
        Archer,
        Shield,
        Hero,
        Siege,
        Building,
        NPC,
        DailyObject,  // the targets of the daily levels
    };
    // 0 to 5 equal the unit types: an ordinary attack passes the attacker's type.
    enum class DamageType : int32_t {
        Swordsman = 0,
        Spearman,
        Rider,
        Archer,
        Shield,
        Hero,
        RiderRush,  // a cavalry charge hit
        Skill,      // skills, passives, bleeding, rebound, obstacles
    };

    struct skillDetails {
        bool isActive = false;   // the unit's active (hero) skill, else a passive
        int32_t skillId = 0;
        int32_t skillLevel = 0;  // 0 or less: not unlocked yet

        static void Describe(auto& f) {
            f("isActive", &skillDetails::isActive);
            f("skillId", &skillDetails::skillId);
            f("skillLevel", &skillDetails::skillLevel);
        }
    };

    // Identity and references
    int32_t unitID = 0;
    unitType myType = unitType::Swordsman;
    unitType heroSubType = unitType::Swordsman;
    int32_t level = 1;
    int32_t groupLevel = 0;
    Faction unitFaction = Faction::Ally;
    float unitPower = 0;
    std::string attackTag;  // "Enemy" for allies, "Knight" for enemies
    Ref<GameObject> currentTarget;
    Ref<UnitComponents> unitComponents;
    Ref<GameObject> manager;
    Ref<GameRule> gameRule;
    Ref<UnitList> unitList;
    Ref<UnitAnimationController> animator;
    std::vector<skillDetails> skillDetailList;
    std::vector<Ref<GameObject>> passive_effect_space;  // effect anchors; slot 12 for siege projectiles

    // Base values: every percentage buff is taken of these
    float tempLives = 50;
    float tempAttack = 5;
    float tempDefense = 0;
    float tempMoveSpeed = 5;
    float tempAttackSpeed = 1;  // seconds between attacks
    float tempAttackRange = 3;  // a distance; attackRange holds its square

    // Current values
    float maxLives = 50;
    float lives = 50;
    float attack = 5;
    float defense = 0;
    float moveSpeed = 5;
    float rotationSpeed = 1;
    float attackSpeed = 1;
    float attackRange = 3;
    float animationDelay = 0;
    float levelglow = 1;

    // Multipliers of damage dealt and taken
    float criticalDamage = 1.5f;
    float criticalRange = 0;  // critical chance in percent
    float counterBuff = 1;
    float skillCounterBuff = 0;
    DamageType takeDamageType = DamageType::Swordsman;
    float skillTakeCounterBuff = 0;
    float terrainBuff = 1;
    float debugDamage = 1;
    float talentBuff = 1;
    float parryDamage = 1;
    float dodgeDamage = 1;  // 0 while dodging
    float damageBuff = 1;
    float isRebound = 0;
    float isLifeSteal = 0;
    float skillRiderRushBuff = 1;
    float skillSpearBlockBuff = 1;
    // Strength (a negative percent) of the running non-stacking debuff of each kind.
    std::array<float, Passive_DeBuff::kEffectTypes> debuffList{};
    float groupEngagePercentage = 0;
    float groupAttackSpeed = 0;
    float hpBuff = 0;
    float atkBuff = 0;
    float defBuff = 0;
    float asBuff = 0;
    float msBuff = 0;

    // Status flags
    bool dead = false;
    bool canMove = true;
    bool blocked = false;
    bool dizzy = false;
    bool isStun = false;
    bool isBleed = false;
    bool isSnow = false;
    bool isAttacking = false;
    bool attackAnima = false;
    bool criticalHit = false;
    bool takeCriticalHitDead = false;
    bool takeSiegeHit = false;
    bool onceParry = false;
    int32_t dodgeTime = 0;
    bool takeDamageStun = false;
    bool lockHP = false;
    bool onlyOnceRiderRush = false;
    bool rushing = false;
    bool canResur = false;
    bool riderAC = false;

    void Start() override;

    // Derives the current values from the base values (allies read their level and statistics first).
    void ValueInitialization();
    int32_t ReadSkillLevel(bool _isActive, int32_t _skillID) const;
    void ChangeFaction(Faction _newFaction);

    // Multipliers of a record's base values (a stage's statistics override).
    struct BaseScale {
        float hp = 1, atk = 1, def = 1, atkSpd = 1, moveSpd = 1;
    };
    // The base values (lives, attack, defence, speeds, range), animation delay
    // and unit power of a statistics record, the first five scaled.
    void SetBaseValues(const ServerDataUnitStat::unitStatStruct& record, const BaseScale& scale);
    void SetBaseValues(const ServerDataUnitStat::unitStatStruct& record) { SetBaseValues(record, BaseScale()); }
    // The record's three skills at `level` by the skill change timing table:
    // active, passive 1, passive 2 (levels 0 without that table).
    static std::vector<skillDetails> SkillsOf(const ServerDataUnitStat::unitStatStruct& record, int32_t level);
    // What stage setup makes of a spawned template: an enemy with the record's
    // base values and skills at `level`, its current values derived.
    void SetUpAsEnemy(const ServerDataUnitStat::unitStatStruct& record, int32_t level);
    // The type-counter multiplier against the current target; no matching row keeps the old value.
    void CounterBuff();
    void TakeDamage(float takedamage, float counterBuff, float takeCriticalDamage, bool takeCriticalHit,
                    DamageType damageType);
    void HittedDamageSkill(float value, Hero::damageType skillType, float time);
    void HittedBuffSkill(float value, Hero::buffType skillType, float time, float detectSpeed);

    static void Describe(auto& f) {
        f("unitID", &UnitStat::unitID);
        f("myType", &UnitStat::myType);
        f("heroSubType", &UnitStat::heroSubType);
        f("level", &UnitStat::level);
        f("groupLevel", &UnitStat::groupLevel);
        f("unitFaction", &UnitStat::unitFaction);
        f("unitPower", &UnitStat::unitPower);
        f("attackTag", &UnitStat::attackTag);
        f("skillDetailList", &UnitStat::skillDetailList);
        f("passive_effect_space", &UnitStat::passive_effect_space);
        f("tempLives", &UnitStat::tempLives);
        f("tempAttack", &UnitStat::tempAttack);
        f("tempDefense", &UnitStat::tempDefense);
        f("tempMoveSpeed", &UnitStat::tempMoveSpeed);
        f("tempAttackSpeed", &UnitStat::tempAttackSpeed);
        f("tempAttackRange", &UnitStat::tempAttackRange);
        f("maxLives", &UnitStat::maxLives);
        f("lives", &UnitStat::lives);
        f("attack", &UnitStat::attack);
        f("defense", &UnitStat::defense);
        f("moveSpeed", &UnitStat::moveSpeed);
        f("rotationSpeed", &UnitStat::rotationSpeed);
        f("attackSpeed", &UnitStat::attackSpeed);
        f("attackRange", &UnitStat::attackRange);
        f("animationDelay", &UnitStat::animationDelay);
        f("levelglow", &UnitStat::levelglow);
        f("criticalDamage", &UnitStat::criticalDamage);
        f("criticalRange", &UnitStat::criticalRange);
        f("takeDamageType", &UnitStat::takeDamageType);
        f("skillTakeCounterBuff", &UnitStat::skillTakeCounterBuff);
        f("isRebound", &UnitStat::isRebound);
        f("isLifeSteal", &UnitStat::isLifeSteal);
        f("takeDamageStun", &UnitStat::takeDamageStun);
        f("canResur", &UnitStat::canResur);
        f("riderAC", &UnitStat::riderAC);
    }

    // The force that throws a dying unit away, by its type and the killing damage type.
    static float DeadFlyForce(unitType dying, DamageType killedBy);

private:
    void ReadAllyStatistics();
    void DeathSequence(float finalDamage, DamageType damageType);
    Routine IEHittedDamageSkill(float value, Hero::damageType skillType, float time);
    Routine IEHittedBuffSkill(float value, Hero::buffType skillType, float time, float detectSpeed);
};

std::string_view Name(UnitStat::Faction e);
std::string_view Name(UnitStat::unitType e);
std::string_view Name(UnitStat::DamageType e);

} // namespace korvath
