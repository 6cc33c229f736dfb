#pragma once
// HeroSkillManager: owns the battle HUD's fixed set of hero skill cards and
// hands a free card to each hero the player places.

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class HeroSkillCard;

class HeroSkillManager : public Behaviour {
public:
    static inline thread_local Ref<HeroSkillManager> instance;

    std::vector<Ref<HeroSkillCard>> heroSkillCards;
    bool someOneUsingSkill = false;  // a hero is in the first half second of its cast
    Event<> skillCast;  // the player's card cast its hero's skill (the battle camera shakes)

    void Awake() override;

    // Gives the first free card to the hero; nothing when every card is taken.
    void AssignSkillCard(GameObject& heroUnit);
    // Frees the first card of that hero.
    void DeleteSkillCard(int32_t unitID);
    void DeleteAllSkillCard();

    static void Describe(auto& f) { f("heroSkillCards", &HeroSkillManager::heroSkillCards); }
};

} // namespace korvath
