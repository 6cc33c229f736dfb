/*
 * Shows damage as floating text and sums blows that fall close together. ShowDamageNum either adds
 * to a partner whose number is still hidden, or records the time of the blow and starts the
 * routine that shows, raises and fades the label. `bornAt_` is the clock for both: it decides
 * whether other blows may still join and how far the rise and fade have come.
 */
#include "battle/units/ShowDamageEffect.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/text/TextMesh.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ShowDamageEffect);

namespace {

// Where the fade starts, seconds after the blow.
constexpr float kFadeFrom = 0.6f;

} // namespace

void ShowDamageEffect::ShowDamageNum(float damage) {
    if (!gameObject().activeInHierarchy()) return;
    if (ShowDamageEffect* partner = Partner()) {
        partner->total_ += damage;
        if (auto* label = partner->damage_text.get()) label->text = DamageText(partner->total_);
        // No routine starts for this blow, and `merged_` keeps later blows from picking this
        // effect as their partner.
        merged_ = true;
        return;
    }
    total_ = damage;
    bornAt_ = Time::time();
    StartRoutine(IEShowDamageNum());
}

ShowDamageEffect* ShowDamageEffect::Partner() const {
    const Camera* camera = viewer.get();
    // A screen 1080 pixels high gives a reach of 54 pixels.
    const float reach = camera ? kMergeScreenFraction * Screen::size().y : kMergeMetres;
    const glm::vec3 here = transform().position();
    const glm::vec3 hereSeen = camera ? camera->WorldToScreenPoint(here) : here;
    for (ShowDamageEffect* other : GameObject::FindObjectsOfType<ShowDamageEffect>()) {
        if (other == this || other->merged_ || other->bornAt_ < 0 || !other->isActiveAndEnabled()) continue;
        const glm::vec3 there = other->transform().position();
        float distance = glm::distance(here, there);
        if (camera) {
            const glm::vec3 seen = camera->WorldToScreenPoint(there);
            // A point behind the camera has no meaningful screen position, so its distance can't
            // be compared.
            if (seen.z <= 0 || hereSeen.z <= 0) continue;
            distance = glm::distance(glm::vec2(seen), glm::vec2(hereSeen));
        }
        if (Merges(Time::time() - other->bornAt_, distance, reach)) return other;
    }
    return nullptr;
}

Routine ShowDamageEffect::IEShowDamageNum() {
    if (const Camera* camera = viewer.get()) FaceAwayFrom(camera->transform().position());
    TextMesh* label = damage_text.get();
    if (!label) co_return;
    label->text = DamageText(total_);
    const glm::vec4 colour = label->color;
    const glm::vec3 start = label->transform().localPosition();
    co_await Seconds(kShowDelay);
    // The label may be destroyed during a wait, so it is read again after each one.
    if (!(label = damage_text.get())) co_return;
    label->gameObject().SetActive(true);
    // Rise and fade every frame until the effect goes.
    while ((label = damage_text.get())) {
        const float age = Time::time() - bornAt_;
        // Opacity scales the colour saved before the wait; scaling the current colour would
        // compound the fade frame by frame.
        label->color = {glm::vec3(colour), colour.a * Opacity(age)};
        label->transform().SetLocalPosition(start + glm::vec3(0, kRise * std::clamp(age / kLife, 0.0f, 1.0f), 0));
        if (age >= kLife) co_return;
        co_await NextFrame();
    }
}

void ShowDamageEffect::FaceAwayFrom(glm::vec3 viewer) {
    TextMesh* label = damage_text.get();
    if (!label) return;
    glm::vec3 direction = transform().position() - viewer;
    direction.y = 0;
    // With the height difference dropped, the text stays upright however high the camera stands.
    label->transform().SetForward(direction);
}

// The 1e15 bound keeps the cast to int64_t in range; infinities and NaN take the second format.
std::string ShowDamageEffect::DamageText(float damage) {
    // Whole amounts in full digits (damage up to many millions, as deadly ground deals);
    // fractions in their shortest exact form.
    if (std::isfinite(damage) && damage == std::trunc(damage) && std::fabs(damage) < 1e15f)
        return fmt::format("{}", int64_t(damage));
    return fmt::format("{}", damage);
}

// The upper limit is strict: at 0.25 seconds the number is due to show and takes no more blows.
bool ShowDamageEffect::Merges(float ageSeconds, float distance, float reach) {
    return ageSeconds >= 0 && ageSeconds < kShowDelay && distance <= reach;
}

// Full up to 0.6 seconds, then linear: at 0.8 it is (1 - 0.8) / (1 - 0.6) = 0.5.
float ShowDamageEffect::Opacity(float ageSeconds) {
    if (ageSeconds < kShowDelay || ageSeconds >= kLife) return 0;
    if (ageSeconds <= kFadeFrom) return 1;
    return (kLife - ageSeconds) / (kLife - kFadeFrom);
}

} // namespace korvath
