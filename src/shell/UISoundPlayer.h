#pragma once
// UISoundPlayer: gives a control its sound: a button plays it on every click,
// a slider when the pointer goes down on it and again when it comes up.

#include <cstdint>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace korvath {

class UISoundPlayer : public Behaviour {
public:
    enum class eventTriggerSound : int32_t {
        buttonSound1 = 0,
        mainmenuBuildingArcher = 1,
        mainmenuBuildingBarrack = 2,
        mainmenuBuildingStable = 3,
        mainmenuBuildingTemple = 4,
        mainmenuShopNav = 5,
        lootboxOpen = 6,
        cardFlip = 7,
        cardExpand = 8,
        mainmenuBuildingBase = 9,
        map = 10,
    };

    eventTriggerSound componentSound = eventTriggerSound::buttonSound1;

    void Awake() override;
    // Plays the control's sound now (nothing while there is no audio player).
    void PlaySound() const;

    // The sound name of a value, and whether it plays as a one-shot (else on its own voice).
    static std::string_view SoundName(eventTriggerSound sound);
    static bool PlaysOneShot(eventTriggerSound sound);

    static void Describe(auto& f) { f("componentSound", &UISoundPlayer::componentSound); }

private:
    Subscription click_;
};

std::string_view Name(UISoundPlayer::eventTriggerSound sound);

} // namespace korvath
