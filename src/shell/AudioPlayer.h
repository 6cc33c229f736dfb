#pragma once
// AudioPlayer: the long-lived owner of every sound of the game. Sounds are
// configured records addressed by name: music with cross-fades, interface
// effects on their own voices or one shared one-shot voice, battle sounds on
// small pools of voices per kind (a full pool drops the sound), and looping
// ambience that fades in. The lists are filled from the content package's
// sound files unless a test configures them itself. The game's notices that
// sound (an item revealed) are events it subscribes to.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace korvath {

// One configured sound.
struct Sound {
    enum class AudioClipType : int32_t {
        BGM = 0,
        SFX = 1,
        Sword = 2,
        Spear = 3,
        Horse = 4,
        Arrow = 5,
        Shield = 6,
        FootStep = 7,
        Environment = 8,
        Skill = 9,
        Die = 10,
    };

    std::string name;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0 to 1
    float pitch = 1;   // 0.1 to 3
    bool isLoop = false;
    AudioClipType audioClipType = AudioClipType::SFX;
    Ref<AudioSource> source;  // the sound's own voice, made at start
};

std::string_view Name(Sound::AudioClipType type);

class AudioPlayer : public Behaviour {
public:
    static inline thread_local Ref<AudioPlayer> instance;
    static constexpr float fadeDuration = 0.5f;

    // Mixer groups (see AudioMixer).
    std::string gameplayMixerGroup = "Gameplay";
    std::string bgmMixerGroup = "Music";
    std::string sfxMixerGroup = "Effects";

    std::vector<Sound> gameplay_Sword, gameplay_Spear, gameplay_Horse, gameplay_Arrow, gameplay_Shield,
        gameplay_FootStep, gameplay_Die, gameplay_Environment, gameplay_Skill, bgmAudios, sfxAudios;
    // Voices per battle-sound pool.
    int32_t gameplayControlAudioMaxCount = 16;
    // Appends the content package's sounds to the lists at start.
    bool loadContentSounds = true;

    std::string currentBGM;
    std::string targetBGM;
    bool isChangingBGM = false;
    std::vector<std::string> audioFadingList;
    std::vector<std::string> audioPlayingList;

    void Awake() override;

    // Switches the music with a cross-fade.
    void PlayBGM(std::string_view _audioName);
    // Fades the current music out.
    void StopBGM();
    // One-shot: once on the shared one-shot voice; otherwise on the sound's own voice unless it plays already.
    void PlaySFX(std::string_view _audioName, bool isOneShot = true);
    // Stops a sound playing on its own voice.
    void StopSFX(std::string_view _audioName);
    // Battle sounds by kind; true only when a footstep sound got a voice.
    bool PlayGamePlaySound(std::string_view _audioName);
    void StopGameplaySound(std::string_view _audioName);
    void StopsAllAudio();
    void FadesAllAudio();

    // The configured sound of a name, or null.
    const Sound* FindSound(std::string_view _audioName) const;
    // The pool of a battle-sound kind (empty for kinds without one).
    const std::vector<Ref<AudioSource>>& Pool(Sound::AudioClipType type) const;
    const Ref<AudioSource>& oneShotSource() const { return oneShotAudio_; }

    // The names of the eleven lists, in start-up order, as the sound files name them.
    static const std::vector<std::string_view>& ListNames();

    static void Describe(auto& f) {
        f("gameplayMixerGroup", &AudioPlayer::gameplayMixerGroup);
        f("bgmMixerGroup", &AudioPlayer::bgmMixerGroup);
        f("sfxMixerGroup", &AudioPlayer::sfxMixerGroup);
        f("gameplayControlAudioMaxCount", &AudioPlayer::gameplayControlAudioMaxCount);
        f("loadContentSounds", &AudioPlayer::loadContentSounds);
    }

private:
    std::vector<Sound>* ListNamed(std::string_view list);
    void LoadContentSounds();
    void MakeVoices(std::vector<Sound>& list, Sound::AudioClipType kind);
    bool PlayOnPool(const Sound& sound);
    void FadeAudio(bool _isFadeIn, std::string_view _audioName);
    Routine IEFadeAudio(bool _isFadeIn, std::string _audioName);
    Routine IEChangeBGM();
    Sound* Lookup(std::string_view name);

    std::map<std::string, Sound, std::less<>> audioDict;
    std::map<Sound::AudioClipType, std::vector<Ref<AudioSource>>> pools_;
    Ref<AudioSource> oneShotAudio_;
    Subscription itemRevealed_;
};

} // namespace korvath
