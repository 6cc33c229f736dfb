#pragma once
// ShowDamageEffect: the floating number of a killing blow, on the dead
// effect that appears where a unit fell. The number shows a quarter second
// after the effect appears, facing away from the battle camera, rises a
// little and fades out before the effect is destroyed. Blows that land close
// together on the screen within that quarter second show as one sum.

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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

    // Seconds from the blow until the number shows; the dead effect lives one second.
    static constexpr float kShowDelay = 0.25f;
    static constexpr float kLife = 1.0f;
    // A blow joins a number not yet shown whose effect is this close on the
    // screen, as a share of the screen's height (world metres without a viewer).
    static constexpr float kMergeScreenFraction = 0.05f;
    static constexpr float kMergeMetres = 1.5f;
    // How far the number rises over its life, metres.
    static constexpr float kRise = 0.6f;

    Ref<TextMesh> damage_text;

    // Starts the display of `damage`, or adds it to a number close by that has not shown yet.
    void ShowDamageNum(float damage);

    // Turns the text so that its forward axis points horizontally from `viewer` to the effect.
    void FaceAwayFrom(glm::vec3 viewer);
    // The damage in its plain number form: "120", "12.5", "-3", never an exponent for whole values.
    static std::string DamageText(float damage);
    // Whether a blow joins a number `ageSeconds` old whose effect lies `distance`
    // away (pixels, or metres without a viewer), with `reach` the merge distance.
    static bool Merges(float ageSeconds, float distance, float reach);
    // The number's opacity `ageSeconds` after the blow: full once shown, fading to nothing at the end of its life.
    static float Opacity(float ageSeconds);

    // The sum the number shows.
    float total() const { return total_; }

    static void Describe(auto& f) { f("damage_text", &ShowDamageEffect::damage_text); }

private:
    Routine IEShowDamageNum();
    // A number not yet shown that this blow's effect joins, or none.
    ShowDamageEffect* Partner() const;

    float total_ = 0;
    float bornAt_ = -1;  // game time of the blow; below 0 before any
    bool merged_ = false;
};

} // namespace korvath
