/*
 * Runs the cast and cooldown cycle around notCoolDown, which starts false and turns true when
 * SkillCDTimer ends. An enemy hero polls it each physics step and casts directly. A player's hero
 * waits for CallSkillComponent, which spends a second on the cast before the spells act. Both
 * paths call UseSkill on the spell components beside the Hero and then start the next wait.
 */
#include "battle/skills/Hero.h"

#include "battle/skills/AreaAttackMagic.h"
#include "battle/skills/AreaBuffSkill.h"
#include "battle/skills/HeroSkillCard.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/GameRule.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Hero);

namespace {

bool BattleRunning() {
    const GameRule* rule = GameRule::instance.get();
    return rule && rule->battleStarted;
}

} // namespace

void Hero::Awake() {
    unitStat = GetComponent<UnitStat>();
    unitNavigator = GetComponent<UnitNavigator>();
    unitComponents = GetComponent<UnitComponents>();
}

void Hero::FixedUpdate() {
    if (!unitStat) return;
    if (unitStat->unitFaction == UnitStat::Faction::Enemy) {
        EnemySkill();
        if (!enemySkill && BattleRunning()) {
            // The flag lets the first wait start once, on the first step of the running battle;
            // until it ends EnemySkill only updates the aim.
            enemySkill = true;
            StartSkillCDTimer();
        }
    } else if (!cardData && BattleRunning()) {
        cardData = true;
        HeroHpBar();
    }
}

// Aims at the current target (or keeps the last point) and casts without the
// animation or the half-second beats of a player's cast.
void Hero::EnemySkill() {
    if (unitStat->currentTarget) skillTransform = unitStat->currentTarget->transform().position();
    // One test covers both spells, so a hero carrying both casts them in the same step.
    if (!notCoolDown) return;
    if (AreaAttackMagic* magic = GetComponent<AreaAttackMagic>()) {
        magic->UseSkill();
        notCoolDown = false;
        StartSkillCDTimer();
    }
    if (AreaBuffSkill* buff = GetComponent<AreaBuffSkill>()) {
        buff->UseSkill();
        notCoolDown = false;
        StartSkillCDTimer();
    }
}

void Hero::HeroHpBar() {
    HeroSkillManager* manager = HeroSkillManager::instance.get();
    if (!manager || !unitStat) return;
    for (const Ref<HeroSkillCard>& card : manager->heroSkillCards)
        if (card && card->unit_ID == unitStat->unitID) card->hero_unit_obj = unitStat;
}

void Hero::StartSkillCDTimer() { StartRoutine(SkillCDTimer()); }

// After the first cast the wait is one second shorter than skillCD.
Routine Hero::SkillCDTimer() {
    // With skillStartCD 5 and skillCD 10, the skill is ready after 5 seconds, then 9 seconds after
    // the spells act. A player's cast spends 1 second on its two beats, which makes 10 from the
    // press.
    if (gameStartSkillCD) {
        co_await Seconds(skillCD - 1);
        notCoolDown = true;
    } else {
        co_await Seconds(skillStartCD);
        gameStartSkillCD = true;
        notCoolDown = true;
    }
}

void Hero::CallSkillComponent() { StartRoutine(IECallSkillComponent()); }

Routine Hero::IECallSkillComponent() {
    // Cleared before the first wait, so a drop on the card during the beats finds the skill not
    // ready.
    notCoolDown = false;
    UnitAnimationController* animation = unitComponents ? unitComponents->unitAnimationController.get() : nullptr;
    if (!animation && unitStat) animation = unitStat->animator.get();
    if (animation) animation->PlayAnimation(UnitAnimationController::AnimationName::UseSkill);
    if (unitNavigator) unitNavigator->isUsingSkill = true;
    // Skill cards refuse to cast while this is set, here for the first half second.
    if (HeroSkillManager* manager = HeroSkillManager::instance.get()) manager->someOneUsingSkill = true;
    co_await Seconds(0.5f);

    if (HeroSkillManager* manager = HeroSkillManager::instance.get()) manager->someOneUsingSkill = false;
    // One effect is shown for each spell carried, so a hero with both shows two.
    const int spells = (GetComponent<AreaAttackMagic>() ? 1 : 0) + (GetComponent<AreaBuffSkill>() ? 1 : 0);
    if (useSkillEffect) {
        for (int i = 0; i < spells; ++i) {
            const Prefab* effect = useSkillEffect.Get();
            if (!effect) break;
            Destroy(Instantiate(*effect, &transform()), 1);
        }
    }
    co_await Seconds(0.5f);

    if (unitNavigator && !(unitStat && unitStat->isAttacking)) unitNavigator->isUsingSkill = false;
    UseSkills();
}

// notCoolDown is already false here, cleared by IECallSkillComponent; the next wait starts only
// after the spell has acted.
void Hero::UseSkills() {
    if (AreaAttackMagic* magic = GetComponent<AreaAttackMagic>()) {
        magic->UseSkill();
        StartSkillCDTimer();
    }
    if (AreaBuffSkill* buff = GetComponent<AreaBuffSkill>()) {
        buff->UseSkill();
        StartSkillCDTimer();
    }
}

} // namespace korvath
