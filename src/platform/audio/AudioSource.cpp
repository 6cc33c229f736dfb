/*
 * Follows what a source is playing on its own playheads and mirrors that to voices of the audio
 * device. Play and PlayOneShot start a playhead and ask the device for a voice; Advance then moves
 * the playheads by elapsed time times pitch, ends what has run out and passes fresh gain and pitch
 * on. A voice number of 0 means there is nothing to tell the device, yet the playhead still runs.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/ComponentType.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(AudioSource);

namespace {
// A stopped playhead would hold a voice for ever.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;
} // namespace

float AudioSource::Pitch() const { return std::clamp(pitch, kMinPitch, kMaxPitch); }

float AudioSource::Gain(float scale) const {
    AudioMixer& mixer = AudioMixer::Current();
    return std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f) * mixer.GroupGain(outputAudioMixerGroup);
}

void AudioSource::OnEnable() { AudioDevice::Current().Register(*this); }

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // TryCurrent lets a source be disabled when there is no device, where Current is used to play.
    if (auto* device = AudioDevice::TryCurrent()) device->Unregister(*this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!outputAudioMixerGroup.empty() && !warnedGroup_ && !AudioMixer::Current().HasGroup(outputAudioMixerGroup)) {
        // The flag limits the warning to one per source, however often it plays.
        warnedGroup_ = true;
        Log::Warning("AudioSource on ", name(), ": no mixer group \"", outputAudioMixerGroup, "\"; playing through the master group");
    }
    AudioDevice& device = AudioDevice::Current();
    if (voice_) device.StopVoice(voice_);
    voice_ = 0;
    playing_ = false;
    position_ = 0;
    // The clip in play is held apart from `clip`, so assigning another clip midway does not change
    // the length Advance measures against.
    playingClip_ = clip;
    if (!playingClip_ || playingClip_->samples() == 0) return;
    playing_ = true;
    voice_ = device.StartVoice(*playingClip_, Gain(1), Pitch(), loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!oneShotClip || oneShotClip->samples() == 0) return;
    uint32_t voice = AudioDevice::Current().StartVoice(*oneShotClip, Gain(volumeScale), Pitch(), false);
    // The scale is kept so that Advance can work out the gain again when the volume or a group
    // level changes.
    oneShots_.push_back({std::move(oneShotClip), volumeScale, 0.0, voice});
}

void AudioSource::StopVoices() {
    AudioDevice* device = AudioDevice::TryCurrent();
    if (device && voice_) device->StopVoice(voice_);
    if (device)
        for (auto& o : oneShots_)
            if (o.voice) device->StopVoice(o.voice);
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = false;
    position_ = 0;
}

void AudioSource::Advance(double seconds) {
    AudioDevice* device = AudioDevice::TryCurrent();
    double step = seconds * Pitch();
    if (playing_) {
        double length = playingClip_->length();
        position_ += step;
        if (loop) {
            // With a 2 s clip, a position of 2.1 becomes 0.1; a step longer than the whole clip is
            // wrapped too.
            position_ = std::fmod(position_, length);
            if (device && voice_) device->UpdateVoice(voice_, Gain(1), Pitch(), true);
        } else if (position_ >= length) {
            playing_ = false;
            position_ = 0;
            if (device && voice_) device->ReleaseVoice(voice_);
            voice_ = 0;
        } else if (device && voice_) {
            device->UpdateVoice(voice_, Gain(1), Pitch(), false);
        }
    }
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& o = oneShots_[i];
        o.position += step;
        if (o.position >= o.clip->length()) {
            if (device && o.voice) device->ReleaseVoice(o.voice);
            // Erasing moves the next one-shot into slot i, so i must stay where it is.
            oneShots_.erase(oneShots_.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (device && o.voice) device->UpdateVoice(o.voice, Gain(o.volumeScale), Pitch(), false);
        ++i;
    }
}

} // namespace korvath
