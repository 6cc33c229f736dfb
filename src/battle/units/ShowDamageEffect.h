#pragma once
// ShowDamageEffect: the floating number of a killing blow, on the dead
// effect that appears where a unit fell. The number shows a quarter second
// after the effect appears, facing away from the battle camera.

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class Camera;
class TextMesh;

class ShowDamageEffect : public Behaviour {
public:
    // The camera the numbers turn away from: the battle camera sets it as the
    // player switches views; without one (headless) the numbers keep their turn.
    static inline thread_local Ref<Camera> viewer;

    Ref<TextMesh> damage_text;

    // Starts the display of `damage`.
    void ShowDamageNum(float damage);

    // Turns the text so that its forward axis points horizontally from `viewer` to the effect.
    void FaceAwayFrom(glm::vec3 viewer);
    // The damage in its plain number form: "120", "12.5", "-3", never an exponent for whole values.
    static std::string DamageText(float damage);

    static void Describe(auto& f) { f("damage_text", &ShowDamageEffect::damage_text); }

private:
    Routine IEShowDamageNum(float damage);
};

} // namespace korvath
