// The skills on the unit templates: each collectable unit's passive skill
// components, a hero's Hero and active skill components, and the templates
// they name: aura volumes ("Halo_<skill>"), blasts around a carrier
// ("Burst_<skill>"), spell areas ("SkillArea_<skill>"), the card's aiming
// markers ("SkillPoint_<skill>") and the flash of a cast ("CastEffect_<skill>").
// Areas and markers lie on the ground as a see-through disc of the spell's
// radius; an area opens with a wave that runs out to its edge.

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "ContentGenerator.h"
#include "JsonText.h"
#include "Tuning.h"

namespace korvath::contentgen {

namespace {

using Json = JsonText::Json;
using tuning::SkillTuning;

// Auras, skill areas and blasts meet only the units' "Unit" hit boxes.
constexpr int kSkillLayer = 13;
// ParticleSystem::Shape
constexpr int kSphere = 1, kCircle = 5;
// The opacity of the ground disc of a spell area and of the card's marker.
constexpr float kAreaDiscAlpha = 0.22f, kMarkerDiscAlpha = 0.3f;
// Seconds the opening wave of a spell area takes to reach its edge.
constexpr float kWaveSeconds = 0.55f;
// How far the wave of a cast runs around the hero, metres.
constexpr float kCastWaveRadius = 2.5f;
// A trigger volume's centre: about the hit boxes' middle, so a sphere's
// radius is its reach along the ground.
constexpr float kVolumeHeight = 1.0f;

const SkillTuning* Find(const std::vector<SkillTuning>& list, int id) {
    for (const SkillTuning& t : list)
        if (t.id == id) return &t;
    return nullptr;
}

// The effect kind's number (its place in section 11 is its UnitList::EffectType), or -1.
int EffectIndex(std::string_view name) {
    for (size_t i = 0; i < tuning::kEffects.size(); ++i)
        if (tuning::kEffects[i].name == name) return int(i);
    return -1;
}

// Four decimals: a text's numbers are short, and a step of 0.3f - 0.2f must
// not reach the template as 0.099999994.
float Round4(double v) { return float(std::round(v * 10000.0) / 10000.0); }

bool EvenlySpaced(const std::array<float, 3>& v) {
    const double a = double(v[1]) - v[0], b = double(v[2]) - v[1];
    return std::abs(a - b) <= 1e-4 * std::max({1.0, std::abs(a), std::abs(b)});
}

// The field a passive's level grows, by the kind's flags.
std::string GrowthField(std::string_view kind, const Json& fields) {
    auto flag = [&](const char* name) { return fields.value(name, false); };
    if (kind == "Passive_Parry" || kind == "Passive_Rebound" || kind == "Passive_AreaAttack")
        return flag("isValueGlow") ? "value" : "probability";
    if (kind == "Passive_Stun") return flag("takeDamage") ? "stunTime" : "probability";
    if (kind == "Passive_Dodge") return flag("useOnceTime") ? "useTime" : "probability";
    return "value";
}

// Kinds whose growth depends on a flag must say it: a missing flag would
// silently move the growth to another field.
const char* GrowthFlag(std::string_view kind) {
    if (kind == "Passive_Parry" || kind == "Passive_Rebound" || kind == "Passive_AreaAttack") return "isValueGlow";
    if (kind == "Passive_Stun") return "takeDamage";
    if (kind == "Passive_Dodge") return "useOnceTime";
    return nullptr;
}

// The volume a kind instantiates, by its field name; "" for kinds with none.
std::string_view VolumeField(std::string_view kind) {
    if (kind == "Passive_Buff" || kind == "Passive_Heal") return "areaSize";
    if (kind == "Passive_AreaAttack") return "attackRange";
    return "";
}

std::string VolumeKey(const SkillTuning& t) {
    return fmt::format("{}_{}", t.kind == "Passive_AreaAttack" ? "Burst" : "Halo", t.id);
}

Json Colour(std::string_view effect, float alpha = 1.0f) {
    const int i = EffectIndex(effect);
    if (i < 0) return Json::array({1.0f, 1.0f, 1.0f, alpha});
    const auto& e = tuning::kEffects[size_t(i)];
    return Json::array({e.r, e.g, e.b, alpha});
}

Json Trigger(float radius) {
    return {{"type", "SphereCollider"},
            {"isTrigger", true},
            {"center", Json::array({0.0f, kVolumeHeight, 0.0f})},
            {"radius", radius}};
}

// A ring of embers over the ground that shows a volume's reach while it lives.
Json Ring(std::string_view effect, float radius) {
    Json p = {{"type", "ParticleSystem"}, {"playOnAwake", true}, {"loop", true}, {"duration", 1.0f},
              {"startLifetime", 0.8f},    {"startSpeed", 0.4f},  {"startSize", 0.2f},
              {"rateOverTime", 10.0f * radius}, {"maxParticles", int(std::lround(12 * radius))},
              {"shape", kCircle},         {"shapeRadius", radius},
              {"startColor", Colour(effect)}, {"velocityOverLifetime", Json::array({0.0f, 0.8f, 0.0f})}};
    return {{"name", "Ring"}, {"transform", {{"position", Json::array({0.0f, 0.1f, 0.0f})}}}, {"components", Json::array({p})}};
}

// The spell's reach on the ground, a hand above it so that it never sinks into the floor.
Json Disc(std::string_view effect, float radius, float alpha) {
    Json r = {{"type", "MeshRenderer"}, {"mesh", "Disc"}, {"color", Colour(effect, alpha)}, {"castShadows", false}};
    return {{"name", "Disc"},
            {"transform", {{"position", Json::array({0.0f, 0.06f, 0.0f})}, {"scale", Json::array({2 * radius, 1.0f, 2 * radius})}}},
            {"components", Json::array({r})}};
}

// One ring of sparks from the centre that reaches the area's edge as it fades.
Json Wave(std::string_view effect, float radius) {
    Json p = {{"type", "ParticleSystem"}, {"playOnAwake", true}, {"loop", false}, {"duration", kWaveSeconds},
              {"startLifetime", kWaveSeconds}, {"startSpeed", Round4(radius / kWaveSeconds)}, {"startSize", 0.5f},
              {"rateOverTime", 0.0f},     {"burstCount", int(std::lround(12 * radius))},
              {"maxParticles", int(std::lround(12 * radius))}, {"shape", kCircle}, {"shapeRadius", 0.3f},
              {"startColor", Colour(effect)}};
    return {{"name", "Wave"}, {"transform", {{"position", Json::array({0.0f, 0.3f, 0.0f})}}}, {"components", Json::array({p})}};
}

// One burst of sparks, for a blast and the flash of a cast; `sparks` of them, `size` across.
Json Flash(std::string_view effect, float radius, int sparks = 24, float size = 0.25f) {
    Json p = {{"type", "ParticleSystem"}, {"playOnAwake", true}, {"loop", false}, {"duration", 0.6f},
              {"startLifetime", 0.5f},    {"startSpeed", 2.0f + radius}, {"startSize", size},
              {"rateOverTime", 0.0f},     {"burstCount", sparks}, {"maxParticles", sparks + 8},
              {"shape", kSphere},         {"shapeRadius", 0.4f}, {"gravityModifier", 0.3f},
              {"startColor", Colour(effect)}};
    return {{"name", "Flash"}, {"transform", {{"position", Json::array({0.0f, kVolumeHeight, 0.0f})}}},
            {"components", Json::array({p})}};
}

Json Volume(const std::string& key, Json components, Json children) {
    Json v = {{"name", key}, {"layer", kSkillLayer}, {"components", std::move(components)}};
    if (!children.empty()) v["children"] = std::move(children);
    return v;
}

} // namespace

Json ContentGenerator::SkillComponents(const ServerDataUnitStat::unitStatStruct& u) {
    Json out = Json::array();
    auto fieldsOf = [&](const SkillTuning& t) {
        Json f = Json::parse(t.fields, nullptr, false);
        if (!f.is_object()) {
            errors_.push_back(fmt::format("skill {}: fields are not a JSON object", t.id));
            return Json::object();
        }
        if (f.contains("effect_id")) {
            const int effect = f["effect_id"].is_string() ? EffectIndex(f["effect_id"].get<std::string>()) : -1;
            if (effect < 0) errors_.push_back(fmt::format("skill {}: effect_id names no effect kind", t.id));
            f["effect_id"] = effect;
        }
        return f;
    };
    // The level-1 number and the step per level of the field that grows.
    auto growth = [&](const SkillTuning& t) {
        if (!EvenlySpaced(t.value))
            errors_.push_back(fmt::format("skill {}: the numbers of its three levels are not evenly spaced", t.id));
        return std::pair{Round4(double(t.value[0]) * t.scale), Round4((double(t.value[1]) - t.value[0]) * t.scale)};
    };

    if (u.skillActiveID) {
        const SkillTuning* t = Find(tuning::kActives, u.skillActiveID);
        if (!t) {
            errors_.push_back(fmt::format("unit {}: active skill {} is not in the skill tuning", u.unitID, u.skillActiveID));
        } else {
            // The Hero first: the skill copies its cooldowns into it when it wakes.
            out.push_back({{"type", "Hero"},
                           {"useSkillEffect", fmt::format("CastEffect_{}", t->id)},
                           {"hero_Icon", fmt::format("unit/{}", u.unitID)},
                           {"skill_anima", "skill/active"},
                           {"hero_fullImage", fmt::format("tri/{}", u.unitID)}});
            Json fields = fieldsOf(*t);
            const auto [value, step] = growth(*t);
            Json skill = {{"type", t->kind}, {"activeSkill_ID", t->id}};
            if (t->kind == "AreaAttackMagic") {
                skill["value"] = value;
                skill["levelGlow"] = step;
            } else if (t->kind == "AreaBuffSkill") {
                const int buff = fields.value("buffName", -1);
                if (buff < 0) errors_.push_back(fmt::format("skill {}: a buff spell needs a buffName", t->id));
                fields.erase("buffName");
                skill["buffList"] = Json::array(
                    {{{"buffName", buff}, {"tempValue", value}, {"buffValue", value}, {"levelGlow", step}}});
            } else {
                errors_.push_back(fmt::format("skill {}: \"{}\" is not an active skill kind", t->id, t->kind));
            }
            skill["skillCD"] = t->cooldown;
            skill["skillshotType"] = t->castMethod;
            for (auto& [key, v] : fields.items()) skill[key] = v;
            if (t->radius > 0) skill["skill_obj"] = fmt::format("SkillArea_{}", t->id);
            if (t->castMethod == 1) skill["skillPoint"] = fmt::format("SkillPoint_{}", t->id);
            if (t->castMethod != 0 && t->radius <= 0)
                errors_.push_back(fmt::format("skill {}: a spell that is not cast on the whole map needs a radius", t->id));
            out.push_back(std::move(skill));
        }
    }

    for (int id : {u.skillPassive_1ID, u.skillPassive_2ID}) {
        if (!id) continue;
        const SkillTuning* t = Find(tuning::kPassives, id);
        if (!t) {
            errors_.push_back(fmt::format("unit {}: passive skill {} is not in the skill tuning", u.unitID, id));
            continue;
        }
        if (!t->kind.starts_with("Passive_") || t->kind == "Passive_Halo") {
            errors_.push_back(fmt::format("skill {}: \"{}\" is not a passive skill kind", t->id, t->kind));
            continue;
        }
        Json fields = fieldsOf(*t);
        if (const char* flag = GrowthFlag(t->kind); flag && !fields.contains(flag))
            errors_.push_back(fmt::format("skill {}: {} must say {}, which chooses the field that grows", t->id, t->kind, flag));
        Json skill = {{"type", t->kind}, {"skill_id", t->id}};
        // Fields that set levelGlow themselves are taken as they are.
        if (!fields.contains("levelGlow")) {
            const auto [value, step] = growth(*t);
            const std::string grown = GrowthField(t->kind, fields);
            if (grown == "useTime") skill[grown] = int(std::lround(value));
            else skill[grown] = value;
            skill["levelGlow"] = step;
        }
        if (const std::string_view volume = VolumeField(t->kind); !volume.empty()) {
            if (t->kind != "Passive_AreaAttack") skill["single"] = t->radius <= 0;
            if (t->radius > 0) skill[std::string(volume)] = VolumeKey(*t);
            else if (t->kind == "Passive_AreaAttack")
                errors_.push_back(fmt::format("skill {}: a blast around its carrier needs a radius", t->id));
        }
        for (auto& [key, v] : fields.items()) skill[key] = v;
        out.push_back(std::move(skill));
    }
    return out;
}

void ContentGenerator::AddSkillPrefabs() {
    auto add = [&](const std::string& key, const Json& t) { files_[fmt::format("prefabs/{}.json", key)] = JsonText::PrintTemplate(t); };
    for (const SkillTuning& t : tuning::kPassives) {
        if (t.radius <= 0 || VolumeField(t.kind).empty()) continue;
        const std::string key = VolumeKey(t);
        if (t.kind == "Passive_AreaAttack") {
            // The passive adds the skill area itself; the template is the volume and its blast.
            add(key, Volume(key, Json::array({Trigger(t.radius)}), Json::array({Flash("SmallAreaAttack", t.radius)})));
        } else {
            // The aura's source configures its Passive_Halo; the units it serves show their own aura effects.
            add(key, Volume(key, Json::array({Trigger(t.radius), {{"type", "Passive_Halo"}}}), Json::array()));
        }
    }
    for (const SkillTuning& t : tuning::kActives) {
        const Json fields = Json::parse(t.fields, nullptr, false);
        const std::string effect = fields.is_object() ? fields.value("effect_id", std::string("BigAreaAttack")) : "BigAreaAttack";
        // The hero's flash, and a wave on the ground around it that shows the cast from afar.
        add(fmt::format("CastEffect_{}", t.id), {{"name", fmt::format("CastEffect_{}", t.id)},
                                                 {"children", Json::array({Flash(effect, 0.5f), Wave(effect, kCastWaveRadius)})}});
        if (t.radius <= 0) continue;
        const std::string area = fmt::format("SkillArea_{}", t.id);
        // The spell configures the SkillData when it casts; the trigger wakes after the spell's delay.
        // The area shows its reach while it lives, and opens with a wave and a blast of sparks.
        add(area, Volume(area, Json::array({{{"type", "SkillData"}}, Trigger(t.radius)}),
                         Json::array({Ring(effect, t.radius), Disc(effect, t.radius, kAreaDiscAlpha), Wave(effect, t.radius),
                                      Flash(effect, t.radius * 0.5f, 48, 0.45f)})));
        if (t.castMethod == 1) {
            const std::string marker = fmt::format("SkillPoint_{}", t.id);
            add(marker, {{"name", marker},
                         {"layer", kSkillLayer},
                         {"children", Json::array({Ring(effect, t.radius), Disc(effect, t.radius, kMarkerDiscAlpha)})}});
        }
    }
}

} // namespace korvath::contentgen
