/*
 * Turns a model's JSON into a ModelData and supplies the names and bounding radii of the
 * primitives. Parse reads the parts first, each able to hang only from an earlier one, then the
 * clips, whose tracks refer to parts by index, and last computes a bounding sphere from the rest
 * pose. The first problem ends the parse with no model. The helpers report it through a reason
 * string, to which each caller adds its own position, so the final error names the exact place.
 */
#include "platform/render/ModelData.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Transform.h"

namespace korvath {

namespace {

using nlohmann::json;

// Limbs swing out of the rest pose in clips; the cull sphere allows for it.
constexpr float kSwingAllowance = 1.25f;
// Metres: parts thinner than this on two sides cast no shadow.
constexpr float kThinPart = 0.15f;

// A missing key succeeds and leaves the caller's default in place; only a value of the wrong form
// is an error.
bool ReadVec3(const json& object, const char* key, glm::vec3& out, std::string& why) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_array() || it->size() != 3 || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
        why = fmt::format("\"{}\" must be three numbers", key);
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

// Part shapes are lower case and leave out the plane and the disc, unlike the names
// PrimitiveByName takes.
std::optional<Primitive> ShapeByName(std::string_view shape) {
    if (shape == "box") return Primitive::Box;
    if (shape == "sphere") return Primitive::Sphere;
    if (shape == "capsule") return Primitive::Capsule;
    if (shape == "cylinder") return Primitive::Cylinder;
    return std::nullopt;
}

// Fills a part that is not yet in the model, so the parent lookup can find neither the part itself
// nor a later one.
bool ReadPart(const json& j, ModelData& model, ModelData::Part& part, std::string& why) {
    if (!j.is_object()) {
        why = "is not an object";
        return false;
    }
    std::string parent;
    if (auto it = j.find("parent"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) {
            why = "\"parent\" must be a part name";
            return false;
        }
        parent = it->get<std::string>();
    }
    // A missing, null or empty parent makes the part a root.
    if (!parent.empty()) {
        part.parent = model.FindPart(parent);
        if (part.parent < 0) {
            why = fmt::format("parent \"{}\" is not an earlier part", parent);
            return false;
        }
    }
    auto shape = j.find("shape");
    std::optional<Primitive> primitive;
    // A missing, non-string or unknown shape all leave this empty and share the error below.
    if (shape != j.end() && shape->is_string()) primitive = ShapeByName(shape->get<std::string>());
    if (!primitive) {
        why = "\"shape\" must be \"box\", \"sphere\", \"capsule\" or \"cylinder\"";
        return false;
    }
    part.shape = *primitive;
    glm::vec3 rotation{0}, offset{0}, size{1};
    if (!ReadVec3(j, "pivot", part.pivot, why) || !ReadVec3(j, "rotation", rotation, why) ||
        !ReadVec3(j, "offset", offset, why) || !ReadVec3(j, "size", size, why))
        return false;
    part.rest = QuatFromEuler(rotation);
    // Capsules and cylinders are two units tall: size.y is the part's full height.
    glm::vec3 scale = size;
    if (part.shape == Primitive::Capsule || part.shape == Primitive::Cylinder) scale.y *= 0.5f;
    // Offset and size shape only this part's own mesh. Child parts build on the pivot and rest
    // rotation, so resizing a parent does not move or stretch them.
    part.shapeMatrix = glm::scale(glm::translate(glm::mat4(1), offset), scale);
    // An upper bound, cheap and never too small: a box of 2 by 1 by 1 gets 0.866 * 2 = 1.73,
    // though its true half-diagonal is 1.22. The absolute values keep a negative size from
    // shrinking it.
    part.radius = PrimitiveBoundsRadius(part.shape) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // A part whose second-largest side is under this leaves at most a line of shadow: not worth drawing twice.
    glm::vec3 sides = glm::abs(size);
    // Picks the middle of the three sides: 0.1, 0.05 and 2 give 0.1, a thin rod without a shadow,
    // while 2, 0.1 and 2 give 2, a slab that casts one.
    float middle = std::max(std::min(sides.x, sides.y), std::min(std::max(sides.x, sides.y), sides.z));
    part.castsShadow = middle >= kThinPart;

    if (auto it = j.find("color"); it != j.end()) {
        if (it->is_string() && *it == "primary") part.colorSource = ModelData::ColorSource::Primary;
        else if (it->is_string() && *it == "secondary") part.colorSource = ModelData::ColorSource::Secondary;
        else if (it->is_array() && (it->size() == 3 || it->size() == 4) &&
                 std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
            // Three numbers leave the fourth component, alpha, at the part's default.
            for (size_t i = 0; i < it->size(); ++i) part.color[int(i)] = (*it)[i].get<float>();
        } else {
            why = "\"color\" must be \"primary\", \"secondary\" or an RGBA array";
            return false;
        }
    }
    return true;
}

// Needs the model's parts complete, because the track stores the index of its part, not the name.
bool ReadTrack(const json& j, const ModelData& model, ModelData::Track& track, std::string& why) {
    if (!j.is_object()) {
        why = "is not an object";
        return false;
    }
    auto part = j.find("part");
    // The tests run left to right, so the name is read only once it is known to be a string; the
    // same condition stores the index and checks it.
    if (part == j.end() || !part->is_string() || (track.part = model.FindPart(part->get<std::string>())) < 0) {
        why = fmt::format("part {} is not a part of the model", part == j.end() ? "(none)" : part->dump());
        return false;
    }
    auto property = j.find("property");
    // Comparing a JSON value of another type with a string gives false, so a wrong type ends in
    // the error below without a check of its own.
    if (property != j.end() && *property == "rotation") track.property = ModelData::Property::Rotation;
    else if (property != j.end() && *property == "position") track.property = ModelData::Property::Position;
    else {
        why = "\"property\" must be \"rotation\" or \"position\"";
        return false;
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        why = "\"keys\" must be a list of [time, x, y, z]";
        return false;
    }
    for (size_t k = 0; k < keys->size(); ++k) {
        const json& key = (*keys)[k];
        if (!key.is_array() || key.size() != 4 ||
            !std::all_of(key.begin(), key.end(), [](const json& v) { return v.is_number(); })) {
            why = fmt::format("key {} must be [time, x, y, z]", k);
            return false;
        }
        glm::vec4 v{key[0].get<float>(), key[1].get<float>(), key[2].get<float>(), key[3].get<float>()};
        // Time sits in x and may not run backwards. Equal times are accepted, so neighbouring keys
        // can be zero seconds apart.
        if (!track.keys.empty() && v.x < track.keys.back().x) {
            why = fmt::format("key {} at {} comes before the key ahead of it", k, v.x);
            return false;
        }
        track.keys.push_back(v);
    }
    return true;
}

// Only the length is required. It must be above zero, so code that divides by it or wraps time
// around it is never given a zero.
bool ReadClip(const json& j, const ModelData& model, ModelData::Clip& clip, std::string& why) {
    if (!j.is_object()) {
        why = "is not an object";
        return false;
    }
    auto length = j.find("length");
    if (length == j.end() || !length->is_number() || length->get<float>() <= 0) {
        why = "\"length\" must be a positive number of seconds";
        return false;
    }
    clip.length = length->get<float>();
    if (auto loop = j.find("loop"); loop != j.end()) {
        if (!loop->is_boolean()) {
            why = "\"loop\" must be true or false";
            return false;
        }
        clip.loop = loop->get<bool>();
    }
    auto tracks = j.find("tracks");
    // A clip without tracks is valid: it has a length but moves nothing.
    if (tracks == j.end()) return true;
    if (!tracks->is_array()) {
        why = "\"tracks\" must be a list";
        return false;
    }
    for (size_t t = 0; t < tracks->size(); ++t) {
        ModelData::Track track;
        if (!ReadTrack((*tracks)[t], model, track, why)) {
            // Reasons grow outwards: "key 1 must be [time, x, y, z]" becomes "track 2: key 1 must
            // be..." here, and Parse puts the clip's index and name in front.
            why = fmt::format("track {}: {}", t, why);
            return false;
        }
        clip.tracks.push_back(std::move(track));
    }
    return true;
}

// Encloses each part's sphere in an axis-aligned box, then takes the sphere around that box.
void ComputeBounds(ModelData& model) {
    std::vector<glm::mat4> joints(model.parts.size());
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const ModelData::Part& p = model.parts[i];
        glm::mat4 local = glm::translate(glm::mat4(1), p.pivot) * glm::mat4_cast(p.rest);
        // Parents come before their children in the list, so the parent's joint is already
        // computed when it is read here.
        joints[i] = p.parent >= 0 ? joints[size_t(p.parent)] * local : local;
        glm::mat4 m = joints[i] * p.shapeMatrix;
        // The lengths of the matrix columns are the scales along the three axes; the largest one
        // keeps the sphere around the whole shape.
        float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        float r = PrimitiveBoundsRadius(p.shape) * scale;
        glm::vec3 c(m[3]);
        lo = glm::min(lo, c - r);
        hi = glm::max(hi, c + r);
    }
    // Without parts, lo and hi still hold their huge starting values, which must not reach the
    // bounds.
    if (model.parts.empty()) return;
    model.boundsCenter = (lo + hi) * 0.5f;
    // Half the box's diagonal, widened for the clips: a lone sphere of size 1 has a box with a
    // diagonal of 1.732, so 0.866 * 1.25 = 1.083.
    model.boundsRadius = glm::length(hi - lo) * 0.5f * kSwingAllowance;
}

} // namespace

// Matching is case-sensitive, and any other name gives nullopt.
std::optional<Primitive> PrimitiveByName(std::string_view name) {
    if (name == "Box") return Primitive::Box;
    if (name == "Plane") return Primitive::Plane;
    if (name == "Sphere") return Primitive::Sphere;
    if (name == "Capsule") return Primitive::Capsule;
    if (name == "Cylinder") return Primitive::Cylinder;
    if (name == "Disc") return Primitive::Disc;
    return std::nullopt;
}

// Radii are from the mesh's own centre: the box has half the diagonal of a unit cube, and the
// cylinder sqrt(1 + 0.25) for half-height 1 and radius 0.5. The primitive's value indexes the
// table, so the two orders must stay the same.
float PrimitiveBoundsRadius(Primitive primitive) {
    // Box, Sphere, Capsule (two units tall), Cylinder (two units tall), Plane, Disc.
    constexpr float kRadius[] = {0.8660254f, 0.5f, 1.0f, 1.1180340f, 0.7071068f, 0.5f};
    return primitive < Primitive::Count ? kRadius[int(primitive)] : 1.0f;
}

// Returns a complete model or nothing; error is written only on failure.
std::optional<ModelData> ModelData::Parse(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a model must be a JSON object";
        return std::nullopt;
    }
    ModelData model;
    // The model's name is optional, and one that is not a string is ignored rather than refused.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) model.name = it->get<std::string>();

    auto parts = j.find("parts");
    if (parts == j.end() || !parts->is_array() || parts->empty()) {
        error = "\"parts\" must be a non-empty list";
        return std::nullopt;
    }
    for (size_t i = 0; i < parts->size(); ++i) {
        const json& pj = (*parts)[i];
        Part part;
        // For an entry that is not an object, end() is only a filler: the test below stops at
        // is_object before using it.
        auto name = pj.is_object() ? pj.find("name") : pj.end();
        if (!pj.is_object() || name == pj.end() || !name->is_string() || name->get<std::string>().empty()) {
            error = fmt::format("parts[{}]: \"name\" must be a non-empty string", i);
            return std::nullopt;
        }
        part.name = name->get<std::string>();
        // Names must be unique because parents and tracks refer to parts by name, and FindPart
        // would always give the first match.
        if (model.FindPart(part.name) >= 0) {
            error = fmt::format("parts[{}] \"{}\": the name is used twice", i, part.name);
            return std::nullopt;
        }
        std::string why;
        if (!ReadPart(pj, model, part, why)) {
            error = fmt::format("parts[{}] \"{}\": {}", i, part.name, why);
            return std::nullopt;
        }
        // Added only after it was read in full, which is what limits parents to earlier parts.
        model.parts.push_back(std::move(part));
    }

    if (auto clips = j.find("clips"); clips != j.end()) {
        if (!clips->is_array()) {
            error = "\"clips\" must be a list";
            return std::nullopt;
        }
        for (size_t i = 0; i < clips->size(); ++i) {
            const json& cj = (*clips)[i];
            Clip clip;
            auto name = cj.is_object() ? cj.find("name") : cj.end();
            if (!cj.is_object() || name == cj.end() || !name->is_string() || name->get<std::string>().empty()) {
                error = fmt::format("clips[{}]: \"name\" must be a non-empty string", i);
                return std::nullopt;
            }
            clip.name = name->get<std::string>();
            if (model.FindClip(clip.name) >= 0) {
                error = fmt::format("clips[{}] \"{}\": the name is used twice", i, clip.name);
                return std::nullopt;
            }
            std::string why;
            if (!ReadClip(cj, model, clip, why)) {
                error = fmt::format("clips[{}] \"{}\": {}", i, clip.name, why);
                return std::nullopt;
            }
            model.clips.push_back(std::move(clip));
        }
    }
    // Has to come last, once every part and its parent index is in place.
    ComputeBounds(model);
    return model;
}

int ModelData::FindClip(std::string_view clip) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return int(i);
    return -1;
}

// While Parse is still reading parts, this sees only those added so far; -1 means no match.
int ModelData::FindPart(std::string_view part) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == part) return int(i);
    return -1;
}

} // namespace korvath
