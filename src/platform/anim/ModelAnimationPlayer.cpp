/*
 * Tracks which clip of a model runs and how far it is. Play picks the clip and rewinds it, Update
 * feeds game time into Step, and the query methods derive their answers from current_ and
 * clipTime_. For a looping clip clipTime_ keeps growing, and each query wraps it or not as it
 * needs.
 */
#include "platform/anim/ModelAnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ModelAnimationPlayer);

int ModelAnimationPlayer::Find(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return int(i);
    return -1;
}

void ModelAnimationPlayer::Play(std::string_view clipName) {
    int index = Find(clipName);
    if (index < 0) {
        if (std::find(warned_.begin(), warned_.end(), clipName) == warned_.end()) {
            warned_.emplace_back(clipName);
            Log::Warning("ModelAnimationPlayer: no clip \"", clipName, "\" on ", gameObject().name);
        }
        return;
    }
    // Asking for the clip that already runs restarts it as well.
    current_ = index;
    clipTime_ = 0;
    ++playCount_;
}

std::string_view ModelAnimationPlayer::currentClip() const {
    // The upper bound matters because clips is public and may have been shortened since Play
    // stored the index.
    if (current_ < 0 || current_ >= int(clips.size())) return "";
    return clips[size_t(current_)].name;
}

float ModelAnimationPlayer::normalizedTime() const {
    if (current_ < 0 || current_ >= int(clips.size())) return 0;
    const ModelAnimationClip& clip = clips[size_t(current_)];
    if (clip.length <= 0) return 1;
    // At 3 seconds into a length of 2, a looping clip gives 1.5 and any other is held to 1.
    float t = clipTime_ / clip.length;
    return clip.loop ? t : std::min(t, 1.0f);
}

float ModelAnimationPlayer::clipTime() const {
    if (current_ < 0 || current_ >= int(clips.size())) return 0;
    const ModelAnimationClip& clip = clips[size_t(current_)];
    if (clip.loop && clip.length > 0) return std::fmod(clipTime_, clip.length);
    return clipTime_;
}

bool ModelAnimationPlayer::isPlaying() const {
    if (current_ < 0 || current_ >= int(clips.size())) return false;
    const ModelAnimationClip& clip = clips[size_t(current_)];
    return clip.loop || clipTime_ < clip.length;
}

void ModelAnimationPlayer::Step(float dt) {
    if (current_ < 0 || current_ >= int(clips.size())) return;
    // A negative speed plays backwards but stops at the clip's start.
    clipTime_ = std::max(0.0f, clipTime_ + dt * speed);
    const ModelAnimationClip& clip = clips[size_t(current_)];
    // Stopping exactly at the length is what makes isPlaying turn false.
    if (!clip.loop) clipTime_ = std::min(clipTime_, std::max(clip.length, 0.0f));
}

void ModelAnimationPlayer::Awake() {
    if (!defaultClip.empty()) Play(defaultClip);
}

void ModelAnimationPlayer::Update() { Step(Time::deltaTime()); }

} // namespace korvath
