#pragma once
// AnimationTrack: keyframes of one property of one object under the
// Animator (by path, "" for its own object), played by a state. Position is
// the anchored position of a UI object (x, y) or the local position of any
// other; scale is the local scale; alpha (value x) is the colour alpha of the
// object's graphics; active (value x above 0.5) switches the object on.
// Values between keys are linear, active steps at each key.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace korvath {

struct AnimationKeyframe {
    float time = 0;
    glm::vec3 value{0, 0, 0};

    static void Describe(auto& f) {
        f("time", &AnimationKeyframe::time);
        f("value", &AnimationKeyframe::value);
    }
};

struct AnimationTrack {
    enum class Property { Position, Scale, Alpha, Active };

    std::string path;
    Property property = Property::Position;
    // In time order.
    std::vector<AnimationKeyframe> keys;

    static void Describe(auto& f) {
        f("path", &AnimationTrack::path);
        f("property", &AnimationTrack::property);
        f("keys", &AnimationTrack::keys);
    }
};

} // namespace korvath
