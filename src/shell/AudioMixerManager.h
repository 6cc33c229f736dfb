#pragma once
// AudioMixerManager: the long-lived keeper of the four player volumes
// (master, gameplay, music, effects) and their on/off toggles. It puts them
// on the mixer's exposed parameters in decibels and keeps them in the
// preference store, read at start and written when the game quits.

#include <string_view>

#include "platform/core/GameObject.h"

namespace korvath {

class AudioMixerManager : public Behaviour {
public:
    static inline thread_local Ref<AudioMixerManager> instance;
    // What a toggled-off group or a volume of 0 sends.
    static constexpr float kMutedDecibels = -144.0f;

    float volumeMaster = 1, volumeGameplay = 1, volumeBGM = 1, volumeSFX = 1;
    bool toggleMaster = true, toggleGameplay = true, toggleBGM = true, toggleSFX = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // A phone may end a paused game without a quit.
    void OnApplicationPause(bool paused) override;

    void ChangeMasterVolume(float _volume);
    void ChangeGameplayVolume(float _volume);
    void ChangeBGMVolume(float _volume);
    void ChangeSFXVolume(float _volume);
    void ToggleMaster(bool _toggle);
    void ToggleGameplay(bool _toggle);
    void ToggleBGM(bool _toggle);
    void ToggleSFX(bool _toggle);

    // 20 × log10(volume), or the muted level for 0.
    static float VolumeToDecibels(float volume);
    // Sets every mixer parameter from the current values.
    void ApplyMixer() const;
    // Writes the eight preferences (toggles as 1 or 0).
    void SavePreferences() const;
};

} // namespace korvath
