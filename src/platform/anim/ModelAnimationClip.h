#pragma once
// ModelAnimationClip: one named clip of a unit model ("idle", "run",
// "attack", ...): its length in seconds and whether it loops. The keyframes
// themselves belong to the model description the renderer draws.

#include <string>

namespace korvath {

struct ModelAnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;

    static void Describe(auto& f) {
        f("name", &ModelAnimationClip::name);
        f("length", &ModelAnimationClip::length);
        f("loop", &ModelAnimationClip::loop);
    }
};

} // namespace korvath
