#include "battle/skills/HeroSkillCard.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/skills/Hero.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/PointerRay.h"
#include "battle/units/UnitStat.h"
#include "platform/anim/Animator.h"
#include "platform/content/Prefab.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(HeroSkillCard);

namespace {

bool BattleRuns() { return GameRule::instance && GameRule::instance->battleStarted; }

bool BattleDecided() { return GameRule::instance && (GameRule::instance->vectory || GameRule::instance->defeat); }

bool SomeOneUsingSkill() { return HeroSkillManager::instance && HeroSkillManager::instance->someOneUsingSkill; }

} // namespace

// ---- binding ---------------------------------------------------------------

// PointerUp reaches the pressed card once per gesture, whether the finger
// moved or not, so it stands for the drop: a tap on a self or full-map card
// casts, and a drag of an area card casts where the finger leaves it.
void HeroSkillCard::BindEvents(EventTrigger& trigger, HeroSkillCard& card) {
    for (EventTriggerType type : {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp})
        trigger.RemoveListeners(type);
    Ref<HeroSkillCard> self = &card;
    trigger.AddListener(EventTriggerType::PointerDown, [self](PointerEventData&) {
        if (self) self->PointerDown();
    });
    trigger.AddListener(EventTriggerType::Drag, [self](PointerEventData&) {
        if (self) self->Drag();
    });
    trigger.AddListener(EventTriggerType::PointerUp, [self](PointerEventData&) {
        if (self) self->Drog();
    });
}

std::string HeroSkillCard::TimerText(float seconds) { return fmt::format("{:.1f}", seconds); }

// ---- preference key and pictures -------------------------------------------

std::string HeroSkillCard::SaveKey() const { return "SaveSkill" + gameObject().name; }

void HeroSkillCard::Start() {
    // The hero itself comes back with the restored formation; the card only
    // needs to know it is spoken for.
    const std::string key = SaveKey();
    if (PlayerPrefs::HasKey(key)) {
        haveSkill = true;
        unit_ID = PlayerPrefs::GetInt(key);
    }
}

void HeroSkillCard::SaveSkill() { PlayerPrefs::SetInt(SaveKey(), unit_ID); }

void HeroSkillCard::DeleteSkill() { PlayerPrefs::DeleteKey(SaveKey()); }

void HeroSkillCard::ShowPictures(const std::string& icon, const std::string& portrait) {
    for (Image* image : {skillCard.get(), skillCard_BG.get(), skill_animation_BG.get()})
        if (image) image->sprite = icon;
    if (heroImage) heroImage->sprite = portrait;
}

Hero* HeroSkillCard::hero() const { return hero_unit ? hero_unit->GetComponentInChildren<Hero>(true) : nullptr; }

// ---- every physics step ----------------------------------------------------

void HeroSkillCard::FixedUpdate() {
    if (isDead) return;
    Hero* h = hero();
    if (!BattleRuns()) {
        if (h) StepBeforeBattle(*h);
        return;
    }
    if (UnitStat* stat = hero_unit ? hero_unit->GetComponentInChildren<UnitStat>(true) : nullptr)
        StepInBattle(*stat, h);
}

void HeroSkillCard::StepBeforeBattle(Hero& h) {
    const BattleFlow* flow = BattleFlow::instance.get();
    if (!flow || !flow->startBtnPressed) return;
    SetBarMax(h.skillStartCD);
    if (slider) slider->SetValue(h.skillStartCD);
    if (timer_text) timer_text->text = TimerText(h.skillStartCD);
}

void HeroSkillCard::StepInBattle(UnitStat& stat, Hero* h) {
    // 1. The hero died: grey for the rest of the battle.
    if (stat.dead) {
        ShowDead();
        return;
    }
    // 2. The outcome hides the card; until then the hero may cast by itself.
    if (BattleDecided()) {
        gameObject().SetActive(false);
        return;
    }
    if (h) {
        if (PlayerPrefs::GetInt("AutoSkill", 0) == 1) AutoCast(*h);
        // The card, not the hero, starts a player's hero's first cooldown.
        if (!h->gameStartSkillCD && timer <= 0) {
            h->StartSkillCDTimer();
            timer = h->skillStartCD;
            SetBarMax(h->skillStartCD);
        }
    }
    // 3. Lives bar.
    if (hero_unit_obj && heroHP) {
        heroHP->maxValue = hero_unit_obj->maxLives;
        heroHP->SetValue(hero_unit_obj->lives);
    }
    // 4.
    CountDown();
}

void HeroSkillCard::ShowDead() {
    Tint(kGrey);
    ShowBar(false);
    timer = 0;
    if (timer_text) timer_text->gameObject().SetActive(false);
    isDead = true;
}

// The bar waits 72 steps after a cast (while the cast plays on the card),
// then shows the time left; the time never goes below 0, so "ready" reads 0.
void HeroSkillCard::CountDown() {
    if (timer > 0) {
        if (skillCardAnimationTime < kBarDelaySteps) skillCardAnimationTime += 1;
        else ShowBar(true);
        timer = std::max(0.0f, timer - Time::deltaTime());
        if (timer_text) timer_text->text = TimerText(timer);
    } else {
        ShowBar(false);
        skillCardAnimationTime = 0;
    }
    if (slider) slider->SetValue(timer);
}

// ---- casting ---------------------------------------------------------------

void HeroSkillCard::AutoCast(Hero& h) {
    if (const UnitStat* stat = h.unitStat ? h.unitStat.get() : hero_unit->GetComponentInChildren<UnitStat>(true))
        if (stat->currentTarget) h.skillTransform = stat->currentTarget->transform().position();
    if (h.notCoolDown && !SomeOneUsingSkill()) {
        h.notCoolDown = false;
        Cast(h);
    }
}

void HeroSkillCard::Cast(Hero& h) {
    if (skill_animation) skill_animation->SetTrigger("UseSkill");
    if (heroImage_animation) heroImage_animation->SetTrigger("UseSkill");
    h.CallSkillComponent();
    timer = h.skillCD;
    SetBarMax(h.skillCD);
    if (HeroSkillManager* cards = HeroSkillManager::instance.get()) cards->skillCast.Raise();
    if (BattleEndData* tally = BattleEndData::instance.get()) tally->HeroUseSkill();
}

// ---- pointer ---------------------------------------------------------------

void HeroSkillCard::PointerDown() {
    if (BattleRuns() && timer <= 0) Tint(kGrey);
}

bool HeroSkillCard::GroundPick(glm::vec3& point) const {
    if (EventSystem::IsPointerOverUI()) return false;
    // The ray comes from the camera that shows: the gameplay camera, during the opening the cut-scene's.
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    const glm::vec3 direction = glm::normalize(ray.direction);
    // The deployment tiles share the ground's layers and lie on the battle
    // ground: the ray looks through them (and anything else laid on the ground) to it.
    constexpr int kLookThrough = 4;
    constexpr float kPast = 0.01f;
    glm::vec3 origin = ray.origin;
    float reach = PointerRay::kRayLength;
    RaycastHit hit;
    for (int i = 0; i < kLookThrough && reach > 0; ++i) {
        if (!Physics::Raycast(origin, direction, hit, reach, PointerRay::GroundMask())) return false;
        if (hit.collider && hit.collider->gameObject().CompareTag("Battle ground")) {
            point = hit.point;
            return true;
        }
        origin = hit.point + direction * kPast;
        reach -= hit.distance + kPast;
    }
    return false;
}

void HeroSkillCard::Drag() {
    if (isDead) {
        DestroyMarker();
        return;
    }
    Hero* h = hero();
    if (!haveSkill || !h || !BattleRuns() || SomeOneUsingSkill()) return;
    if (h->skillshotType != Hero::castMethod::Area) return;
    glm::vec3 point;
    if (!GroundPick(point) || timer > 0) return;
    if (!skillPoint) {
        const Prefab* marker = h->skillPoint.Get();
        if (!marker) return;
        skillPoint = &Instantiate(*marker, transform().position(), transform().rotation());
    }
    skillPoint->transform().SetPosition(point);
    Tint(kAiming);
}

void HeroSkillCard::Drog() {
    Hero* h = hero();
    if (isDead || !hero_unit || !h || BattleDecided()) return;
    if (!SomeOneUsingSkill()) {
        if (h->skillshotType == Hero::castMethod::Area) {
            glm::vec3 point;
            // Off the battle ground nothing is cast and the marker waits for the next drop.
            if (GroundPick(point)) {
                if (h->notCoolDown && skillPoint) {
                    h->skillTransform = skillPoint->transform().position();
                    Cast(*h);
                    Tint(kWhite);
                }
                DestroyMarker();
            }
        } else if (h->notCoolDown) {
            Cast(*h);
        }
    }
    Tint(kWhite);
}

// ---- widgets ---------------------------------------------------------------

void HeroSkillCard::Tint(glm::vec4 color) {
    if (skillCard) skillCard->color = color;
}

void HeroSkillCard::SetBarMax(float max) {
    if (slider) slider->maxValue = max;
}

void HeroSkillCard::ShowBar(bool on) {
    if (slider && slider->gameObject().activeSelf() != on) slider->gameObject().SetActive(on);
}

void HeroSkillCard::DestroyMarker() {
    if (skillPoint) Destroy(*skillPoint);
    skillPoint = nullptr;
}

} // namespace korvath
