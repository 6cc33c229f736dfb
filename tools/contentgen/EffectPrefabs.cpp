// The unit effect templates: one particle effect per effect kind, shaped by
// its family (a burst for a hit, a looping aura for a status, falling drips
// for a debuff, a marker over the head), and the dead effect that carries
// the floating number of a killing blow.

#include <fmt/format.h>

#include "ContentGenerator.h"
#include "JsonText.h"
#include "Tuning.h"

namespace korvath::contentgen {

namespace {

using Json = JsonText::Json;
using tuning::EffectFamily;

// ParticleSystem::Shape
constexpr int kSphere = 1, kCone = 3, kCircle = 5;

Json Particles(const tuning::EffectTuning& e) {
    Json p = {{"type", "ParticleSystem"}, {"playOnAwake", false},
              {"startColor", Json::array({e.r, e.g, e.b, 1.0f})}};
    switch (e.family) {
    case EffectFamily::Burst:
        p.update({{"loop", false}, {"duration", 0.5f}, {"startLifetime", 0.45f}, {"startSpeed", 4.0f},
                  {"startSize", 0.18f}, {"rateOverTime", 0.0f}, {"burstCount", 14}, {"maxParticles", 32},
                  {"shape", kSphere}, {"shapeRadius", 0.3f}, {"gravityModifier", 0.6f}});
        break;
    case EffectFamily::Aura:
        p.update({{"loop", true}, {"duration", 1.0f}, {"startLifetime", 1.2f}, {"startSpeed", 0.8f},
                  {"startSize", 0.14f}, {"rateOverTime", 10.0f}, {"maxParticles", 24}, {"shape", kCircle},
                  {"shapeRadius", 0.6f}, {"velocityOverLifetime", Json::array({0.0f, 0.6f, 0.0f})}});
        break;
    case EffectFamily::Drips:
        p.update({{"loop", true}, {"duration", 1.0f}, {"startLifetime", 0.8f}, {"startSpeed", 0.3f},
                  {"startSize", 0.12f}, {"rateOverTime", 8.0f}, {"maxParticles", 16}, {"shape", kSphere},
                  {"shapeRadius", 0.4f}, {"gravityModifier", 0.4f}});
        break;
    case EffectFamily::Marker:
        p.update({{"loop", true}, {"duration", 1.0f}, {"startLifetime", 0.6f}, {"startSpeed", 1.2f},
                  {"startSize", 0.16f}, {"rateOverTime", 12.0f}, {"maxParticles", 16}, {"shape", kCone},
                  {"shapeAngle", 60.0f}, {"shapeRadius", 0.25f}});
        break;
    }
    return p;
}

Json EffectTemplate(const tuning::EffectTuning& e) {
    // The effect sits where its unit stands; the particles float over the
    // head for markers, at the feet for auras, at the chest for the rest.
    float height = e.family == EffectFamily::Marker ? 2.3f : e.family == EffectFamily::Aura ? 0.1f : 1.1f;
    Json particles = {{"name", "Particles"},
                      {"transform", {{"position", Json::array({0.0f, height, 0.0f})}}},
                      {"components", Json::array({Particles(e)})}};
    Json effect = {{"name", fmt::format("Effect_{}", e.name)}, {"children", Json::array({particles})}};
    if (e.name == "DeadEffect") {
        // The dust of the fall, and the number that ShowDamageEffect shows a moment later.
        effect["children"][0]["components"][0]["playOnAwake"] = true;
        effect["components"] = Json::array({{{"type", "ShowDamageEffect"}, {"damage_text", "Number"}}});
        effect["children"].push_back({{"name", "Number"},
                                      {"active", false},
                                      {"transform", {{"position", Json::array({0.0f, 2.0f, 0.0f})}}},
                                      {"components", Json::array({{{"type", "TextMesh"},
                                                                   {"color", Json::array({1.0f, 0.9f, 0.6f, 1.0f})},
                                                                   {"fontSize", 48},
                                                                   {"characterSize", 0.025f}}})}});
    }
    return effect;
}

} // namespace

void ContentGenerator::AddEffectPrefabs() {
    for (const auto& e : tuning::kEffects)
        files_[fmt::format("prefabs/Effect_{}.json", e.name)] = JsonText::PrintTemplate(EffectTemplate(e));
}

} // namespace korvath::contentgen
