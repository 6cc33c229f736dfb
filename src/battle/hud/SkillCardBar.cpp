#include "battle/hud/SkillCardBar.h"

#include <fmt/format.h>

#include "battle/hud/DeploymentPanel.h"
#include "battle/hud/HudLayout.h"
#include "battle/hud/HudWidgets.h"
#include "battle/skills/HeroSkillCard.h"
#include "battle/skills/HeroSkillManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korvath {

void SkillCardBar::Build(const HudParts& parts) {
    using W = WidgetBuilder;
    const auto& [manager, ui, hud, layer, w] = parts;
    HeroSkillManager* heroSkills = parts.manager.GetComponent<HeroSkillManager>();

    for (int i = 1; i <= kCardCount; ++i) {
        // Two by two at the left under the hints; on a portrait screen in a
        // row above the cost panel.
        const int k = i - 1;
        RectTransform& card = w.Node(fmt::format("SkillCard{}", i), parts.layer, W::kTopLeft,
                                     {16 + 104.f * float(k % 2), -308 - 104.f * float(k / 2)}, {kCardSize, kCardSize});
        HudLayout::InPortrait(
            card,
            HudLayout::Placement::At(W::kBottomLeft, {16 + 104.f * float(k), DeploymentPanel::kPortraitBarHeight + 136},
                                     {kCardSize, kCardSize}));
        HeroSkillCard& skill = card.gameObject().AddComponent<HeroSkillCard>();
        skill.emety = "skill_card_empty";
        skill.skillCard_BG = &w.Fill(card, {0.2f, 0.2f, 0.25f, 0.9f}, skill.emety);
        skill.heroImage = &w.Picture("HeroImage", card.transform(), W::kCenter, {0, 0}, {88, 88});
        skill.skillCard = &w.Picture("SkillImage", card.transform(), W::kCenter, {0, 0}, {74, 74});
        skill.skill_animation_BG = &w.Picture("SkillAnimationBG", card.transform(), W::kCenter, {0, 0},
                                              {kCardSize, kCardSize}, {1, 1, 1, 0.6f});
        skill.skill_animation = &skill.skill_animation_BG->gameObject().AddComponent<Animator>();
        skill.heroImage_animation = &skill.heroImage->gameObject().AddComponent<Animator>();
        skill.heroHP =
            &w.MakeSlider("HeroHP", card.transform(), W::kBottom, {0, 4}, {88, 10}, 1, {0.3f, 0.85f, 0.3f, 1});
        Slider& cooldown =
            w.MakeSlider("CooldownBar", card.transform(), W::kTop, {0, -4}, {88, 12}, 1, {0.4f, 0.6f, 1, 1});
        cooldown.gameObject().SetActive(false);  // shown while the skill cools down
        skill.slider = &cooldown;
        skill.timer_text = &w.Label("CooldownText", card.transform(), "", 28, W::kCenter, {0, 0}, {88, 40});
        // Pressing the card greys it, dragging aims an area spell, releasing casts.
        HeroSkillCard::BindEvents(card.gameObject().AddComponent<EventTrigger>(), skill);
        if (heroSkills) heroSkills->heroSkillCards.emplace_back(&skill);
        // A free card is hidden; it wakes (and reads its saved key) when a hero takes it.
        card.gameObject().SetActive(false);
    }
}

} // namespace korvath
