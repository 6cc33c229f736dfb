#pragma once
// AnimatorState: one state of an Animator: a clip of keyframed tracks with a
// length in seconds, played once (holding its last frame) or looped.

#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"

namespace korvath {

struct AnimatorState {
    std::string name;
    float length = 1;
    float speed = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    static void Describe(auto& f) {
        f("name", &AnimatorState::name);
        f("length", &AnimatorState::length);
        f("speed", &AnimatorState::speed);
        f("loop", &AnimatorState::loop);
        f("tracks", &AnimatorState::tracks);
    }
};

} // namespace korvath
