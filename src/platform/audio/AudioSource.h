#pragma once
// AudioSource: a voice on a scene object. It plays its clip (once or in a
// loop) and any number of overlapping one-shots, at its volume and pitch,
// through its mixer group. Whether it is playing is kept here, from the
// clip's length and the real time that passes, so the answer is the same
// with or without a sound device and replays exactly in simulations.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"

namespace korvath {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    // 0 to 1.
    float volume = 1;
    // Playback speed, which also shifts the pitch; at most 3.
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    // 0 is the most important, 256 the least.
    int32_t priority = 128;
    // 0: flat, not placed in space. Voices play flat; the value is kept for templates.
    float spatialBlend = 0;
    // The mixer group (see AudioMixer); "" is the master group.
    std::string outputAudioMixerGroup;

    // Starts the clip from its beginning (restarting it if it plays).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `oneShotClip` once at volume × volumeScale, beside whatever plays already.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1);
    // The clip or a one-shot is playing.
    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    // Seconds into the clip.
    float time() const { return float(position_); }
    // One-shots still sounding.
    size_t oneShotCount() const { return oneShots_.size(); }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static void Describe(auto& f) {
        f("volume", &AudioSource::volume);
        f("pitch", &AudioSource::pitch);
        f("loop", &AudioSource::loop);
        f("playOnAwake", &AudioSource::playOnAwake);
        f("priority", &AudioSource::priority);
        f("spatialBlend", &AudioSource::spatialBlend);
        f("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    }

    // The audio device's frame step: moves the playheads on by `seconds` of
    // real time and hands the current gains and pitch to the device.
    void Advance(double seconds);

private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        double position;
        uint32_t voice;
    };
    float Gain(float scale) const;
    float Pitch() const;
    void StopVoices();

    bool playing_ = false;
    double position_ = 0;
    std::shared_ptr<const AudioClip> playingClip_;
    uint32_t voice_ = 0;
    std::vector<OneShot> oneShots_;
    bool warnedGroup_ = false;
};

} // namespace korvath
