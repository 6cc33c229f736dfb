#pragma once
// HeroSkillCard: one hero skill card of the battle HUD. It shows its hero's
// portrait, lives and skill cooldown, casts the hero's skill when the player
// drops it (an area spell where a ground marker was dragged to) or by itself
// under the "AutoSkill" preference, and remembers the hero last assigned to
// it under its preference key ("SaveSkill" + card name).

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Animator;
class EventTrigger;
class Hero;
class Image;
class Slider;
class Text;
class UnitStat;

class HeroSkillCard : public Behaviour {
public:
    // Physics steps after a cast before the cooldown bar shows.
    static constexpr float kBarDelaySteps = 72;
    static constexpr glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};
    static constexpr glm::vec4 kWhite{1, 1, 1, 1};
    static constexpr glm::vec4 kAiming{1, 1, 1, 0.5f};

    int32_t unit_ID = 0;  // 0 when free
    Ref<GameObject> hero_unit;  // the placed squad or unit; its statistics and Hero are below it
    bool haveSkill = false;     // the card is taken
    Ref<UnitStat> hero_unit_obj;  // linked by the hero at battle start; drives the lives bar

    Ref<Image> skillCard;
    Ref<Image> skillCard_BG;
    Ref<Image> skill_animation_BG;
    Ref<Image> heroImage;
    Ref<Slider> slider;    // cooldown bar
    Ref<Text> timer_text;  // cooldown text
    Ref<Slider> heroHP;    // lives bar
    Ref<Image> skill_btn;
    Ref<GameObject> pointObj;
    Ref<Animator> skill_animation;      // trigger "UseSkill"
    Ref<Animator> heroImage_animation;  // trigger "UseSkill"
    std::string emety;  // sprite of a free card
    int32_t layerMask = 0;

    Ref<GameObject> skillPoint;  // the live ground marker of an area cast
    float timer = 0;             // cooldown shown, seconds; 0 when ready
    float skillCardAnimationTime = 0;  // physics steps since the cooldown display started, up to 72
    bool isDead = false;         // the hero died; the card stays grey

    // Binds the card's pointer events: PointerDown, Drag and PointerUp (the
    // drop, once per gesture, tap or drag). Earlier bindings are replaced.
    static void BindEvents(EventTrigger& trigger, HeroSkillCard& card);
    // A cooldown as the card's text shows it: one decimal.
    static std::string TimerText(float seconds);

    void Start() override;
    void FixedUpdate() override;

    void PointerDown();
    void Drag();
    void Drog();

    void SaveSkill();
    void DeleteSkill();

    // The card's preference key.
    std::string SaveKey() const;
    // Shows the hero's pictures (icon on the three card images, portrait on heroImage).
    void ShowPictures(const std::string& icon, const std::string& portrait);
    // The Hero component of the card's hero, or null.
    Hero* hero() const;

    static void Describe(auto& f) {
        f("skillCard", &HeroSkillCard::skillCard);
        f("skillCard_BG", &HeroSkillCard::skillCard_BG);
        f("skill_animation_BG", &HeroSkillCard::skill_animation_BG);
        f("heroImage", &HeroSkillCard::heroImage);
        f("slider", &HeroSkillCard::slider);
        f("timer_text", &HeroSkillCard::timer_text);
        f("heroHP", &HeroSkillCard::heroHP);
        f("skill_btn", &HeroSkillCard::skill_btn);
        f("pointObj", &HeroSkillCard::pointObj);
        f("skill_animation", &HeroSkillCard::skill_animation);
        f("heroImage_animation", &HeroSkillCard::heroImage_animation);
        f("emety", &HeroSkillCard::emety);
        f("layerMask", &HeroSkillCard::layerMask);
    }

private:
    void StepBeforeBattle(Hero& h);
    void StepInBattle(UnitStat& stat, Hero* h);
    void ShowDead();
    void CountDown();
    void AutoCast(Hero& h);
    void Cast(Hero& h);
    // The "Battle ground" point under the pointer, seen by the camera that shows.
    bool GroundPick(glm::vec3& point) const;
    void Tint(glm::vec4 color);
    void SetBarMax(float max);
    void ShowBar(bool on);
    void DestroyMarker();
};

} // namespace korvath
