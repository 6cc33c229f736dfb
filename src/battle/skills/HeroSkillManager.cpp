/*
 * Hands the HUD's hero skill cards to placed heroes and takes them back, keeping heroNum in step
 * while a BattleFlow exists. A card counts as free while haveSkill is false; assigning fills it,
 * picks its pictures and then saves it. Both ways of deleting go through FreeCard, which resets
 * the card but leaves the count to its caller.
 */
#include "battle/skills/HeroSkillManager.h"

#include "battle/skills/Hero.h"
#include "battle/skills/HeroSkillCard.h"
#include "battle/stage/BattleFlow.h"
#include "battle/units/UnitStat.h"
#include "data/content/ServerDataProcessor.h"
#include "data/tables/ServerDataSpriteData.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(HeroSkillManager);

namespace {

void FreeCard(HeroSkillCard& card) {
    card.hero_unit = nullptr;
    card.ShowPictures(card.emety, card.emety);
    card.unit_ID = 0;
    // With this flag down, the next AssignSkillCard can take the card again.
    card.haveSkill = false;
    card.DeleteSkill();
    card.gameObject().SetActive(false);
}

} // namespace

void HeroSkillManager::Awake() { instance = this; }

void HeroSkillManager::AssignSkillCard(GameObject& heroUnit) {
    HeroSkillCard* card = nullptr;
    for (const Ref<HeroSkillCard>& c : heroSkillCards)
        if (c && !c->haveSkill) {
            card = c.get();
            break;
        }
    // Leaves before heroNum is raised, so a hero that gets no card is not counted.
    if (!card) return;

    if (BattleFlow* flow = BattleFlow::instance.get()) flow->heroNum += 1;
    card->gameObject().SetActive(true);
    card->hero_unit = &heroUnit;
    card->haveSkill = true;
    const UnitStat* stat = heroUnit.GetComponentInChildren<UnitStat>(true);
    const int32_t id = stat ? stat->unitID : 0;
    // The hero's own pictures; a template without them falls back on the
    // sprite table's portrait and card art of the unit.
    const Hero* hero = heroUnit.GetComponentInChildren<Hero>(true);
    if (hero && !hero->hero_Icon.empty())
        card->ShowPictures(hero->hero_Icon, hero->hero_fullImage);
    else if (const ServerDataSpriteData* sprites = ServerDataProcessor::serverDataSpriteData.get())
        card->ShowPictures(sprites->ReadUnitSprite(id), sprites->ReadUnitTriSprite(id));
    card->unit_ID = id;
    card->SaveSkill();
}

// Stops at the first match, so if two cards hold the same hero, one call frees one of them. Free
// cards hold 0, so pass a nonzero ID.
void HeroSkillManager::DeleteSkillCard(int32_t unitID) {
    for (const Ref<HeroSkillCard>& c : heroSkillCards) {
        if (!c || c->unit_ID != unitID) continue;
        if (BattleFlow* flow = BattleFlow::instance.get()) flow->heroNum -= 1;
        FreeCard(*c);
        return;
    }
}

void HeroSkillManager::DeleteAllSkillCard() {
    // Set outright instead of lowered per card, since FreeCard does not touch the count.
    if (BattleFlow* flow = BattleFlow::instance.get()) flow->heroNum = 0;
    for (const Ref<HeroSkillCard>& c : heroSkillCards)
        if (c) FreeCard(*c);
}

} // namespace korvath
