#pragma once
// ModelAnimationPlayer: plays the named clips of a unit model at a speed
// factor. It holds which clip runs and how far it is, in game time; the
// renderer poses the model from that. Hundreds of units ask it for clips
// every few frames, so Play neither allocates nor copies names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ModelAnimationClip.h"
#include "platform/core/GameObject.h"

namespace korvath {

class ModelAnimationPlayer : public Behaviour {
public:
    std::vector<ModelAnimationClip> clips;
    float speed = 1;
    // Played when the object wakes; empty for none.
    std::string defaultClip;

    // Starts the clip from its beginning. An unknown name keeps the current
    // clip and is logged once per player and name.
    void Play(std::string_view clipName);
    bool HasClip(std::string_view clipName) const { return Find(clipName) >= 0; }

    // "" before the first clip.
    std::string_view currentClip() const;
    // Clip time over clip length: the whole part counts finished loops; a
    // clip that does not loop holds at 1.
    float normalizedTime() const;
    // Seconds into the current clip (0 before the first): a looping clip
    // wraps by its length, one that does not loop holds at its end.
    float clipTime() const;
    // A clip is set and it loops or has not reached its end.
    bool isPlaying() const;
    // Clips started so far; a restart of the same clip counts too.
    uint32_t playCount() const { return playCount_; }

    // Advances the clip by `dt` game seconds times `speed` (Update does it while enabled).
    void Step(float dt);

    void Awake() override;
    void Update() override;

    static void Describe(auto& f) {
        f("clips", &ModelAnimationPlayer::clips);
        f("speed", &ModelAnimationPlayer::speed);
        f("defaultClip", &ModelAnimationPlayer::defaultClip);
    }

private:
    int Find(std::string_view clipName) const;

    int current_ = -1;
    float clipTime_ = 0;
    uint32_t playCount_ = 0;
    std::vector<std::string> warned_;
};

} // namespace korvath
