/*
 * Keeps four volumes and four toggles, sends them to the mixer as decibels and stores them between
 * runs. Awake reads the stored settings, Start applies them, and each setter changes one field and
 * applies all four again. Settings are written back only on pause and on destruction, and only by
 * the object that holds the singleton.
 */
#include "shell/AudioMixerManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/storage/PlayerPrefs.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(AudioMixerManager);

namespace {
// These names serve both as mixer parameters and as preference keys, so renaming one loses the
// player's stored volume and needs the same change in the mixer.
constexpr std::string_view kMaster = "volumeMaster", kGameplay = "volumeGameplay", kBGM = "volumeBGM",
                           kSFX = "volumeSFX";
constexpr std::string_view kToggleMaster = "toggleMaster", kToggleGameplay = "toggleGameplay",
                           kToggleBGM = "toggleBGM", kToggleSFX = "toggleSFX";

// NaN is tested separately because std::clamp would let it through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

float AudioMixerManager::VolumeToDecibels(float volume) {
    // Written as a negated test so that NaN is muted too; zero would give minus infinity. A volume
    // of 1 gives 0 dB, 0.1 gives -20 dB.
    if (!(volume > 0)) return kMutedDecibels;
    return 20.0f * std::log10(volume);
}

void AudioMixerManager::Awake() {
    // A duplicate leaves before reading anything; the instance checks in the other callbacks then
    // stop it from applying or saving its default values.
    if (!ClaimSingleton(*this, "AudioManager already exsists, destorying object!")) return;
    volumeMaster = Clamp01(PlayerPrefs::GetFloat(kMaster, 1));
    volumeGameplay = Clamp01(PlayerPrefs::GetFloat(kGameplay, 1));
    volumeBGM = Clamp01(PlayerPrefs::GetFloat(kBGM, 1));
    volumeSFX = Clamp01(PlayerPrefs::GetFloat(kSFX, 1));
    // A missing key counts as on, and any stored number other than 1 as off.
    toggleMaster = PlayerPrefs::GetInt(kToggleMaster, 1) == 1;
    toggleGameplay = PlayerPrefs::GetInt(kToggleGameplay, 1) == 1;
    toggleBGM = PlayerPrefs::GetInt(kToggleBGM, 1) == 1;
    toggleSFX = PlayerPrefs::GetInt(kToggleSFX, 1) == 1;
}

void AudioMixerManager::Start() {
    if (instance.get() == this) ApplyMixer();
}

// The manager lives until the game ends, so its end is the quit.
void AudioMixerManager::OnDestroy() {
    if (instance.get() == this) SavePreferences();
}

void AudioMixerManager::OnApplicationPause(bool paused) {
    if (paused && instance.get() == this) SavePreferences();
}

void AudioMixerManager::ApplyMixer() const {
    AudioMixer& mixer = AudioMixer::Current();
    // A toggle that is off sends the muted level but leaves the volume field alone, so switching
    // it on again brings back the old volume.
    auto set = [&](std::string_view parameter, bool toggle, float volume) {
        mixer.SetFloat(parameter, toggle ? VolumeToDecibels(volume) : kMutedDecibels);
    };
    set(kMaster, toggleMaster, volumeMaster);
    set(kGameplay, toggleGameplay, volumeGameplay);
    set(kBGM, toggleBGM, volumeBGM);
    set(kSFX, toggleSFX, volumeSFX);
}

void AudioMixerManager::SavePreferences() const {
    PlayerPrefs::SetFloat(kMaster, volumeMaster);
    PlayerPrefs::SetFloat(kGameplay, volumeGameplay);
    PlayerPrefs::SetFloat(kBGM, volumeBGM);
    PlayerPrefs::SetFloat(kSFX, volumeSFX);
    PlayerPrefs::SetInt(kToggleMaster, toggleMaster ? 1 : 0);
    PlayerPrefs::SetInt(kToggleGameplay, toggleGameplay ? 1 : 0);
    PlayerPrefs::SetInt(kToggleBGM, toggleBGM ? 1 : 0);
    PlayerPrefs::SetInt(kToggleSFX, toggleSFX ? 1 : 0);
}

// The setters clamp like Awake does, so these fields hold 0 to 1 unless code writes them directly.
// The change is heard at once but not yet stored.
void AudioMixerManager::ChangeMasterVolume(float _volume) { volumeMaster = Clamp01(_volume); ApplyMixer(); }
void AudioMixerManager::ChangeGameplayVolume(float _volume) { volumeGameplay = Clamp01(_volume); ApplyMixer(); }
void AudioMixerManager::ChangeBGMVolume(float _volume) { volumeBGM = Clamp01(_volume); ApplyMixer(); }
void AudioMixerManager::ChangeSFXVolume(float _volume) { volumeSFX = Clamp01(_volume); ApplyMixer(); }
void AudioMixerManager::ToggleMaster(bool _toggle) { toggleMaster = _toggle; ApplyMixer(); }
void AudioMixerManager::ToggleGameplay(bool _toggle) { toggleGameplay = _toggle; ApplyMixer(); }
void AudioMixerManager::ToggleBGM(bool _toggle) { toggleBGM = _toggle; ApplyMixer(); }
void AudioMixerManager::ToggleSFX(bool _toggle) { toggleSFX = _toggle; ApplyMixer(); }

} // namespace korvath

