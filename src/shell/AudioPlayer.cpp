/*
 * Builds the voices for the configured sounds once, in Awake, and afterwards serves every play,
 * stop and fade request by looking the sound up by name in audioDict. Content sounds join the
 * lists first, then each list gets its voices and dictionary entries, and battle kinds also get a
 * pool of shared voices. Music and ambience run through FadeAudio, whose routine changes a voice's
 * volume frame by frame. audioPlayingList and audioFadingList hold the names that are playing on
 * their own voices or in mid-fade, and the stop and fade methods rely on them.
 */
#include "shell/AudioPlayer.h"

#include <algorithm>

#include "data/items/ItemObtainer.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(AudioPlayer);

namespace {

using Kind = Sound::AudioClipType;

// Voice priorities, 0 the most important.
constexpr int32_t kPooledPriority = 128;
// Ambience and music rank highest here, then effects, then skills, with the pooled battle voices
// last.
constexpr int32_t kEnvironmentPriority = 60;
constexpr int32_t kSkillPriority = 100;
constexpr int32_t kMusicPriority = 60;
constexpr int32_t kEffectsPriority = 80;

// Awake makes a pool for exactly these kinds, and PlayGamePlaySound sends the same kinds to
// PlayOnPool. A kind added on one side needs the other too, or its sounds find an empty pool and
// are dropped.
bool Pooled(Kind kind) {
    switch (kind) {
    case Kind::Sword: case Kind::Spear: case Kind::Horse: case Kind::Arrow: case Kind::Shield: case Kind::FootStep:
    case Kind::Die: return true;
    default: return false;
    }
}

// The lists in start-up order, each with the kind of its sounds.
struct ListInfo {
    std::string_view name;
    Kind kind;
};
// ListNamed pairs this table with its own array by index, so the two must keep the same order and
// length.
constexpr ListInfo kLists[] = {
    {"gameplay_Sword", Kind::Sword},       {"gameplay_Spear", Kind::Spear},
    {"gameplay_Horse", Kind::Horse},       {"gameplay_Arrow", Kind::Arrow},
    {"gameplay_Shield", Kind::Shield},     {"gameplay_FootStep", Kind::FootStep},
    {"gameplay_Die", Kind::Die},           {"gameplay_Environment", Kind::Environment},
    {"gameplay_Skill", Kind::Skill},       {"bgmAudios", Kind::BGM},
    {"sfxAudios", Kind::SFX},
};

void Remove(std::vector<std::string>& list, std::string_view name) {
    std::erase_if(list, [&](const std::string& n) { return n == name; });
}
bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

std::string_view Name(Sound::AudioClipType type) {
    switch (type) {
    case Kind::BGM: return "BGM";
    case Kind::SFX: return "SFX";
    case Kind::Sword: return "Sword";
    case Kind::Spear: return "Spear";
    case Kind::Horse: return "Horse";
    case Kind::Arrow: return "Arrow";
    case Kind::Shield: return "Shield";
    case Kind::FootStep: return "FootStep";
    case Kind::Environment: return "Environment";
    case Kind::Skill: return "Skill";
    case Kind::Die: return "Die";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Unknown";
}

const std::vector<std::string_view>& AudioPlayer::ListNames() {
    // Built on the first call and kept. The views point at string literals, so they stay valid for
    // the whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const auto& l : kLists) n.push_back(l.name);
        return n;
    }();
    return names;
}

// Finds the name's index in kLists and returns the member list at that index, or null for an
// unknown name. "gameplay_Horse" is entry 2 and gives &gameplay_Horse.
std::vector<Sound>* AudioPlayer::ListNamed(std::string_view list) {
    std::vector<Sound>* lists[] = {&gameplay_Sword, &gameplay_Spear,  &gameplay_Horse,       &gameplay_Arrow,
                                   &gameplay_Shield, &gameplay_FootStep, &gameplay_Die, &gameplay_Environment,
                                   &gameplay_Skill, &bgmAudios,        &sfxAudios};
    for (size_t i = 0; i < std::size(kLists); ++i)
        if (kLists[i].name == list) return lists[i];
    return nullptr;
}

// --- start-up

void AudioPlayer::Awake() {
    if (!ClaimSingleton(*this, "AudioPlayer already exsists, destorying object!")) return;
    // Has to come before the loop below, because a sound added to a list after MakeVoices has run
    // gets neither a voice nor a dictionary entry.
    if (loadContentSounds) LoadContentSounds();
    for (const auto& l : kLists) {
        std::vector<Sound>& list = *ListNamed(l.name);
        MakeVoices(list, l.kind);
        if (Pooled(l.kind)) {
            auto& pool = pools_[l.kind];
            // With the default of 16, the seven pooled kinds take 112 voices, on top of one voice
            // per configured sound and the one-shot voice.
            for (int32_t i = 0; i < gameplayControlAudioMaxCount; ++i) {
                auto& voice = gameObject().AddComponent<AudioSource>();
                voice.playOnAwake = false;
                voice.spatialBlend = 0;
                voice.priority = kPooledPriority;
                voice.outputAudioMixerGroup = gameplayMixerGroup;
                pool.emplace_back(&voice);
            }
        }
    }
    auto& oneShot = gameObject().AddComponent<AudioSource>();
    oneShot.volume = 1;
    oneShot.spatialBlend = 0;
    oneShot.outputAudioMixerGroup = sfxMixerGroup;
    oneShotAudio_ = &oneShot;
    // The subscription is kept in a member, and the handler holds a Ref that it tests, so a notice
    // arriving after this component is gone does nothing.
    itemRevealed_ = ItemObtainer::onSlotRevealed.SubscribeScoped([self = Ref<AudioPlayer>(this)] {
        if (self) self->PlaySFX(ItemObtainer::kRevealSound, true);
    });
}

void AudioPlayer::LoadContentSounds() {
    std::vector<std::string> reported;
    for (const SoundBank::Entry& e : SoundBank::Current().sounds()) {
        std::vector<Sound>* list = ListNamed(e.list);
        if (!list) {
            // Each unknown list name is reported once, with the first file that used it, however
            // many sounds name it.
            if (!Contains(reported, e.list)) {
                reported.push_back(e.list);
                Log::Warning("AudioPlayer has no sound list \"", e.list, "\" (", e.file, ")");
            }
            continue;
        }
        Sound s;
        s.name = e.name;
        s.clip = e.clip;
        s.volume = e.volume;
        s.pitch = e.pitch;
        s.isLoop = e.loop;
        // An entry carries just its list's name, so the kind is derived from that. MakeVoices does
        // not fill it in: sounds put in a list by hand must bring their own audioClipType, or they
        // count as SFX when played.
        for (const auto& l : kLists)
            if (l.name == e.list) s.audioClipType = l.kind;
        list->push_back(std::move(s));
    }
}

// Gives each sound its own voice, set up from the record, with priority and mixer group chosen by
// the list's kind. The sound is then copied into audioDict, so later edits to the public lists do
// not change what plays.
void AudioPlayer::MakeVoices(std::vector<Sound>& list, Sound::AudioClipType kind) {
    const bool music = kind == Kind::BGM, effects = kind == Kind::SFX;
    const int32_t priority = Pooled(kind)                 ? kPooledPriority
                             : kind == Kind::Environment ? kEnvironmentPriority
                             : kind == Kind::Skill       ? kSkillPriority
                             : music                     ? kMusicPriority
                                                         : kEffectsPriority;
    for (Sound& s : list) {
        auto& voice = gameObject().AddComponent<AudioSource>();
        voice.clip = s.clip;
        voice.volume = s.volume;
        voice.pitch = s.pitch;
        voice.loop = s.isLoop;
        voice.playOnAwake = false;
        voice.spatialBlend = 0;
        voice.priority = priority;
        voice.outputAudioMixerGroup = music ? bgmMixerGroup : effects ? sfxMixerGroup : gameplayMixerGroup;
        // Set before the copy below, so that the dictionary's record knows its voice as well.
        s.source = &voice;
        if (audioDict.contains(s.name)) {
            Log::Warning("AudioPlayer has two sounds named ", s.name, "; the first one plays");
            continue;
        }
        audioDict.emplace(s.name, s);
    }
}

// --- lookups

Sound* AudioPlayer::Lookup(std::string_view name) {
    auto it = audioDict.find(name);
    return it == audioDict.end() ? nullptr : &it->second;
}

const Sound* AudioPlayer::FindSound(std::string_view name) const {
    auto it = audioDict.find(name);
    return it == audioDict.end() ? nullptr : &it->second;
}

const std::vector<Ref<AudioSource>>& AudioPlayer::Pool(Sound::AudioClipType type) const {
    // A shared empty vector, so that a reference can be returned for a kind without a pool.
    static const std::vector<Ref<AudioSource>> none;
    auto it = pools_.find(type);
    return it == pools_.end() ? none : it->second;
}

// --- music

void AudioPlayer::PlayBGM(std::string_view _audioName) {
    targetBGM = std::string(_audioName);
    // While a change is running, only the target is updated; IEChangeBGM reads it when its
    // fade-out wait is over.
    if (targetBGM != currentBGM && !isChangingBGM) StartRoutine(IEChangeBGM());
}

// Fades the old piece out, waits half a second and a frame, then fades the new one in and waits as
// long again, so a change takes a little over a second. The target is read after the first wait:
// if B is requested and then C during that wait, C plays and B is never heard.
Routine AudioPlayer::IEChangeBGM() {
    isChangingBGM = true;
    if (!currentBGM.empty()) FadeAudio(false, currentBGM);
    co_await Seconds(fadeDuration);
    co_await NextFrame();
    FadeAudio(true, targetBGM);
    currentBGM = targetBGM;
    co_await Seconds(fadeDuration);
    co_await NextFrame();
    isChangingBGM = false;
}

void AudioPlayer::StopBGM() {
    if (!currentBGM.empty()) FadeAudio(false, currentBGM);
    // With the name cleared, a later PlayBGM of the same piece differs from currentBGM and can
    // start it again.
    currentBGM.clear();
}

// --- effects

void AudioPlayer::PlaySFX(std::string_view _audioName, bool isOneShot) {
    Sound* s = Lookup(_audioName);
    if (isOneShot) {
        if (!s) {
            Log::Warning("AudioPlayer does not have audio clip(name) to playOneShot: ", _audioName);
            return;
        }
        // One-shots are not entered in audioPlayingList, so StopSFX and StopsAllAudio do not reach
        // them.
        if (oneShotAudio_) oneShotAudio_->PlayOneShot(s->clip, s->volume);
        return;
    }
    if (!s) {
        Log::Warning("AudioPlayer does not have audio clip(name) to play: ", _audioName);
        return;
    }
    if (s->source && !s->source->isPlaying()) s->source->Play();
    if (!Contains(audioPlayingList, s->name)) audioPlayingList.push_back(s->name);
}

void AudioPlayer::StopSFX(std::string_view _audioName) {
    Sound* s = Lookup(_audioName);
    if (!s) {
        Log::Warning("AudioPlayer does not have audio clip(name) to stop: ", _audioName);
        return;
    }
    if (s->source) s->source->Stop();
    Remove(audioPlayingList, s->name);
}

void AudioPlayer::StopsAllAudio() {
    for (const std::string& name : audioPlayingList)
        if (Sound* s = Lookup(name); s && s->source) s->source->Stop();
    audioPlayingList.clear();
}

void AudioPlayer::FadesAllAudio() {
    // Walks a copy, because a finished fade-out removes its name from audioPlayingList and must
    // not disturb this loop.
    std::vector<std::string> playing = audioPlayingList;
    for (const std::string& name : playing) FadeAudio(false, name);
}

// --- battle sounds

bool AudioPlayer::PlayOnPool(const Sound& sound) {
    for (auto& voice : pools_[sound.audioClipType])
        if (voice && !voice->isPlaying()) {
            voice->clip = sound.clip;
            voice->volume = sound.volume;
            voice->pitch = sound.pitch;
            voice->Play();
            return true;
        }
    return false;  // every voice busy: the sound is dropped
}

bool AudioPlayer::PlayGamePlaySound(std::string_view _audioName) {
    Sound* s = Lookup(_audioName);
    if (!s) return false;
    switch (s->audioClipType) {
    case Kind::BGM:
    case Kind::SFX: return false;
    case Kind::FootStep: return PlayOnPool(*s);
    // Ambience fades in on its own voice. FadeAudio ignores the request if it is already playing,
    // so repeated calls do not restart it.
    case Kind::Environment: FadeAudio(true, _audioName); return false;
    case Kind::Skill:
        if (oneShotAudio_) oneShotAudio_->PlayOneShot(s->clip, s->volume);
        return false;
    case Kind::Sword:
    case Kind::Spear:
    case Kind::Horse:
    case Kind::Arrow:
    case Kind::Shield:
    case Kind::Die: PlayOnPool(*s); return false;
    }
    return false;
}

void AudioPlayer::StopGameplaySound(std::string_view _audioName) {
    Sound* s = Lookup(_audioName);
    if (!s) return;
    if (s->audioClipType == Kind::Environment) {
        if (s->source) s->source->Stop();
        Remove(audioPlayingList, s->name);
    } else if (s->audioClipType == Kind::FootStep) {
        for (auto& voice : pools_[Kind::FootStep])
            if (voice && voice->clip && voice->clip->name() == _audioName) {
                voice->Stop();
                return;
            }
    }
}

// --- fades

void AudioPlayer::FadeAudio(bool _isFadeIn, std::string_view _audioName) {
    Sound* s = Lookup(_audioName);
    if (!s) {
        Log::Warning("AudioPlayer does not have audio clip(name) to Fade: ", _audioName, " (is fade in): ", _isFadeIn);
        return;
    }
    // One fade per name at a time, as two routines would both write the same voice's volume.
    if (Contains(audioFadingList, _audioName)) {
        Log::Warning("AudioPlayer is Fading audio(name): ", _audioName, " (is fade in): ", _isFadeIn);
        return;
    }
    const bool playing = s->source && s->source->isPlaying();
    // Nothing to do when fading in a sound that plays or fading out one that is silent.
    if (_isFadeIn == playing) return;
    // The name is copied into a string because the routine outlives this call and the caller's
    // view may not.
    StartRoutine(IEFadeAudio(_isFadeIn, std::string(_audioName)));
}

Routine AudioPlayer::IEFadeAudio(bool _isFadeIn, std::string _audioName) {
    audioFadingList.push_back(_audioName);
    const Sound* s = Lookup(_audioName);
    // Voice and volume are taken before the first wait; the voice is a Ref, tested on every use in
    // case it goes away during the fade.
    Ref<AudioSource> voice = s->source;
    const float soundVolume = s->volume;
    if (_isFadeIn) {
        if (voice) {
            voice->volume = 0;
            voice->Play();
        }
        if (!Contains(audioPlayingList, _audioName)) audioPlayingList.push_back(_audioName);
        float timer = 0;
        while (timer < fadeDuration) {
            timer += Time::deltaTime();
            // Rises in proportion to the sound's own volume: at 0.8, a timer of 0.25 out of 0.5
            // gives 0.4.
            if (voice) voice->volume = std::clamp(timer * soundVolume / fadeDuration, 0.0f, 1.0f);
            co_await NextFrame();
        }
    } else {
        float timer = fadeDuration;
        while (timer > 0) {
            timer -= Time::deltaTime();
            // From full volume down, whatever the sound's own volume.
            if (voice) voice->volume = std::clamp(timer / fadeDuration, 0.0f, 1.0f);
            co_await NextFrame();
        }
        if (voice) voice->Stop();
        Remove(audioPlayingList, _audioName);
    }
    // Sets the exact volume again: a fade-in's last step can overshoot, and a fade-out ends at 0,
    // which would leave the next Play silent.
    if (voice) voice->volume = soundVolume;
    Remove(audioFadingList, _audioName);
}

} // namespace korvath
