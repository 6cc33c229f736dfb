#include "battle/units/ShowDamageEffect.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/render/Camera.h"
#include "platform/text/TextMesh.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ShowDamageEffect);

void ShowDamageEffect::ShowDamageNum(float damage) {
    if (!gameObject().activeInHierarchy()) return;
    StartRoutine(IEShowDamageNum(damage));
}

Routine ShowDamageEffect::IEShowDamageNum(float damage) {
    if (const Camera* camera = viewer.get()) FaceAwayFrom(camera->transform().position());
    if (auto* label = damage_text.get()) label->text = DamageText(damage);
    co_await Seconds(0.25f);
    if (auto* label = damage_text.get()) label->gameObject().SetActive(true);
}

void ShowDamageEffect::FaceAwayFrom(glm::vec3 viewer) {
    TextMesh* label = damage_text.get();
    if (!label) return;
    glm::vec3 direction = transform().position() - viewer;
    direction.y = 0;
    label->transform().SetForward(direction);
}

std::string ShowDamageEffect::DamageText(float damage) {
    // Whole amounts in full digits (damage up to many millions, as deadly ground deals);
    // fractions in their shortest exact form.
    if (std::isfinite(damage) && damage == std::trunc(damage) && std::fabs(damage) < 1e15f)
        return fmt::format("{}", int64_t(damage));
    return fmt::format("{}", damage);
}

} // namespace korvath
