#pragma once
// EffectTime: removes a short-lived effect object a set time after it appears.

#include "platform/core/GameObject.h"

namespace korvath {

class EffectTime : public Behaviour {
public:
    float time = 0;  // seconds; 0 or less keeps the object

    void Start() override;

    static void Describe(auto& f) { f("time", &EffectTime::time); }
};

} // namespace korvath
