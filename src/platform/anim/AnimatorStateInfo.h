#pragma once
// AnimatorStateInfo: where an Animator's current state is: its name, its
// length, and its normalized time (1 at the end of the first play; it keeps
// growing past 1, by one for every loop).

#include <string>
#include <string_view>

namespace korvath {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view n) const { return name == n; }
};

} // namespace korvath
