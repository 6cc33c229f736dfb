#pragma once
// AnimatorParameter: a named value an Animator's transitions test, declared
// with its type and starting value.

#include <string>

namespace korvath {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;

    static void Describe(auto& f) {
        f("name", &AnimatorParameter::name);
        f("type", &AnimatorParameter::type);
        f("defaultValue", &AnimatorParameter::defaultValue);
    }
};

} // namespace korvath
