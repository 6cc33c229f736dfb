#pragma once
// HeroSkillCard: one hero skill card of the battle HUD: which hero it belongs
// to, its pictures, and its preference key ("SaveSkill" + card name) that
// remembers the hero last assigned to it.

#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace korvath {

class HeroSkillCard : public Behaviour {
public:
    int32_t unit_ID = 0;  // 0 when free
    Ref<GameObject> hero_unit;
    bool haveSkill = false;  // the card is taken
    bool isDead = false;     // the hero died; the card stays grey
    float timer = 0;         // cooldown shown, seconds; 0 when ready

    Ref<Image> skillCard;
    Ref<Image> skillCard_BG;
    Ref<Image> skill_animation_BG;
    Ref<Image> heroImage;
    std::string emety;  // sprite of a free card

    void Start() override;

    void SaveSkill();
    void DeleteSkill();

    // The card's preference key.
    std::string SaveKey() const;
    // Shows the hero's pictures (icon on the three card images, portrait on heroImage).
    void ShowPictures(const std::string& icon, const std::string& portrait);

    static void Describe(auto& f) {
        f("skillCard", &HeroSkillCard::skillCard);
        f("skillCard_BG", &HeroSkillCard::skillCard_BG);
        f("skill_animation_BG", &HeroSkillCard::skill_animation_BG);
        f("heroImage", &HeroSkillCard::heroImage);
        f("emety", &HeroSkillCard::emety);
    }
};

} // namespace korvath
