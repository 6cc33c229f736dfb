#pragma once
// Hero: the part of a hero unit that casts its active skill. It holds the
// skill's cooldown state and cast point; the player's heroes cast from their
// skill card, enemy heroes by themselves whenever the cooldown allows.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;
class UnitNavigator;
class UnitComponents;

class Hero : public Behaviour {
public:
    // Where a spell acts.
    enum class castMethod : int32_t {
        FullMap = 0,  // every unit of the target side, no area
        Area,         // a skill area at the cast point
        SelfArea,     // a skill area left at the hero's position
        Self,         // the hero itself (buffs) or an area carried by the hero (damage)
    };
    enum class damageType : int32_t {
        ContinuousDamage = 0,  // hits repeat while a unit stays in the area
        InstantDamage = 1,     // one hit when a unit enters the area
    };
    enum class buffType : int32_t {
        Attack = 0,
        Defense,
        HP,
        AttackSpeed,
        MovementSpeed,
        AttackRange,
        CriticalChance,
        CriticalDamage,
        DamageReduction,
        Healing,
        LifeSteal,
        Stun,
        DamageBuff,
        ContinuousHealing,
    };

    // Copied from the skill component when it binds.
    float skillCD = 0;       // seconds between casts (the wait after a cast is one second less)
    float skillStartCD = 0;  // seconds before the first cast
    castMethod skillshotType = castMethod::FullMap;
    PrefabRef skillPoint;    // the card's aiming marker

    glm::vec3 skillTransform{0};    // the cast point
    bool gameStartSkillCD = false;  // the first cooldown has passed
    bool notCoolDown = false;       // the skill is ready
    PrefabRef useSkillEffect;       // shown on the hero as it casts
    std::string hero_Icon;
    std::string skill_anima;
    std::string hero_fullImage;
    int32_t damage = 0;

    Ref<UnitStat> unitStat;
    Ref<UnitNavigator> unitNavigator;
    Ref<UnitComponents> unitComponents;

    void Awake() override;
    void FixedUpdate() override;

    // The player's cast: animation and half-second beats, then the spells (the card has set skillTransform).
    void CallSkillComponent();
    // Starts one run of the cooldown routine.
    void StartSkillCDTimer();
    // Links this hero's statistics to its skill cards.
    void HeroHpBar();

    static void Describe(auto& f) {
        f("skillCD", &Hero::skillCD);
        f("skillStartCD", &Hero::skillStartCD);
        f("skillshotType", &Hero::skillshotType);
        f("skillPoint", &Hero::skillPoint);
        f("skillTransform", &Hero::skillTransform);
        f("useSkillEffect", &Hero::useSkillEffect);
        f("hero_Icon", &Hero::hero_Icon);
        f("skill_anima", &Hero::skill_anima);
        f("hero_fullImage", &Hero::hero_fullImage);
        f("damage", &Hero::damage);
    }

private:
    void EnemySkill();
    // Casts every spell the hero carries, each followed by its cooldown.
    void UseSkills();
    Routine SkillCDTimer();
    Routine IECallSkillComponent();

    bool enemySkill = false;  // the enemy cooldown has been started
    bool cardData = false;    // the cards have been linked
};

constexpr std::string_view Name(Hero::castMethod e) {
    switch (e) {
    case Hero::castMethod::FullMap: return "FullMap";
    case Hero::castMethod::Area: return "Area";
    case Hero::castMethod::SelfArea: return "SelfArea";
    case Hero::castMethod::Self: return "Self";
    }
    return "";
}

constexpr std::string_view Name(Hero::damageType e) {
    switch (e) {
    case Hero::damageType::ContinuousDamage: return "ContinuousDamage";
    case Hero::damageType::InstantDamage: return "InstantDamage";
    }
    return "";
}

constexpr std::string_view Name(Hero::buffType e) {
    switch (e) {
    case Hero::buffType::Attack: return "Attack";
    case Hero::buffType::Defense: return "Defense";
    case Hero::buffType::HP: return "HP";
    case Hero::buffType::AttackSpeed: return "AttackSpeed";
    case Hero::buffType::MovementSpeed: return "MovementSpeed";
    case Hero::buffType::AttackRange: return "AttackRange";
    case Hero::buffType::CriticalChance: return "CriticalChance";
    case Hero::buffType::CriticalDamage: return "CriticalDamage";
    case Hero::buffType::DamageReduction: return "DamageReduction";
    case Hero::buffType::Healing: return "Healing";
    case Hero::buffType::LifeSteal: return "LifeSteal";
    case Hero::buffType::Stun: return "Stun";
    case Hero::buffType::DamageBuff: return "DamageBuff";
    case Hero::buffType::ContinuousHealing: return "ContinuousHealing";
    }
    return "";
}

} // namespace korvath
