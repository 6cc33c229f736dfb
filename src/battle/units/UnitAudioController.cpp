/*
 * Turns a random draw into a sound name by cumulative thresholds and hands the name to the shared
 * audio player. Weapon sounds are fired and forgotten. Footsteps are held: the name and a flag are
 * kept from start to stop, so that the same sound can be ended later.
 */
#include "battle/units/UnitAudioController.h"

#include "platform/random/Random.h"
#include "shell/AudioPlayer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitAudioController);

namespace {

void PlayGameplay(std::string_view name) {
    if (auto* audio = AudioPlayer::instance.get()) audio->PlayGamePlaySound(name);
}

} // namespace

std::string_view UnitAudioController::SwordSoundName(float r) {
    if (r <= 0.1f) return "swordshort1";
    if (r <= 0.2f) return "sword3";
    if (r <= 0.6f) return "sword2";
    return "sword1";
}

// Shares of 85, 10 and 5 percent: a draw of 0.9 gives "spear2".
std::string_view UnitAudioController::SpearSoundName(float r) {
    if (r <= 0.85f) return "spear1";
    if (r <= 0.95f) return "spear2";
    return "spear3";
}

std::string_view UnitAudioController::HorseDeniedSoundName(float r) {
    if (r <= 0.33f) return "horsedenied1";
    if (r <= 0.66f) return "horsedenied2";
    return "horsedenied3";
}

std::string_view UnitAudioController::ArrowSoundName(float r) {
    if (r <= 0.1f) return "arrow1";
    if (r <= 0.2f) return "arrow1m";
    if (r <= 0.3f) return "arrow1h";
    if (r <= 0.6f) return "arrow2";
    return "arrow3";
}

std::string_view UnitAudioController::FootStepSoundName(bool isHuman, float r) {
    if (isHuman) {
        if (r <= 0.4f) return "walk1";
        if (r <= 0.6f) return "walk2";
        return "walk3";
    }
    if (r <= 0.33f) return "walkhorse1";
    if (r <= 0.66f) return "walkhorse2";
    return "walkhorse3";
}

// The draw is taken whether or not an audio player exists, so that a battle
// with sound and one without use the shared generator alike.
void UnitAudioController::PlaySwordSound() { PlayGameplay(SwordSoundName(Random::value())); }
void UnitAudioController::PlaySpearSound() { PlayGameplay(SpearSoundName(Random::value())); }
void UnitAudioController::PlayHorseDeniedSound() { PlayGameplay(HorseDeniedSoundName(Random::value())); }
void UnitAudioController::PlayArrowSound() { PlayGameplay(ArrowSoundName(Random::value())); }
void UnitAudioController::PlaySkillSound() { PlayGameplay("skill1"); }

void UnitAudioController::PlayFootStepSound(bool isHuman) {
    if (occupyingAudioSource) return;
    // Stored because StopFootStepSound must name the very variant that was started.
    currentFootstepSound = FootStepSoundName(isHuman, Random::value());
    auto* audio = AudioPlayer::instance.get();
    // Stays false when there is no player or it reports failure, so the next request tries again
    // with a new draw.
    occupyingAudioSource = audio && audio->PlayGamePlaySound(currentFootstepSound);
}

void UnitAudioController::StopFootStepSound() {
    if (!occupyingAudioSource) return;
    if (auto* audio = AudioPlayer::instance.get()) audio->StopGameplaySound(currentFootstepSound);
    // Cleared even if the audio player is gone, so the unit can ask for a voice again.
    occupyingAudioSource = false;
}

void UnitAudioController::OnDisable() { StopFootStepSound(); }

} // namespace korvath
