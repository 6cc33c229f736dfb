#include "battle/skills/HeroSkillCard.h"

#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(HeroSkillCard);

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

} // namespace korvath
