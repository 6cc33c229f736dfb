#pragma once
// UnitAudioController: a battle unit's weapon, hoof and step sounds. Each
// sound is drawn from a small table of variants and played through the audio
// player's battle pools; a unit holds at most one footstep voice at a time.
// Without an audio player nothing sounds and nothing fails.

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace korvath {

class UnitAudioController : public Behaviour {
public:
    std::string currentFootstepSound;
    // The unit's footstep holds one of the audio player's footstep voices.
    bool occupyingAudioSource = false;

    void PlaySwordSound();
    void PlaySpearSound();
    void PlayHorseDeniedSound();
    void PlayArrowSound();
    // Nothing while the unit already holds a footstep voice.
    void PlayFootStepSound(bool isHuman);
    void StopFootStepSound();
    void PlaySkillSound();

    // The variant for a draw r in [0, 1]; the first line of each table that r reaches wins.
    static std::string_view SwordSoundName(float r);
    static std::string_view SpearSoundName(float r);
    static std::string_view HorseDeniedSoundName(float r);
    static std::string_view ArrowSoundName(float r);
    static std::string_view FootStepSoundName(bool isHuman, float r);

    // A unit that leaves the battle gives its footstep voice back.
    void OnDisable() override;

    static void Describe(auto&) {}
};

} // namespace korvath
