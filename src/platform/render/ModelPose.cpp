/*
 * Poses a model in two steps: the clip's tracks are sampled and summed into an offset per part,
 * then one walk over the parts builds the matrices. The walk needs parents stored before their
 * children, because each joint multiplies its parent's finished matrix. Each Evaluate overwrites
 * the buffers behind joints() and parts().
 */
#include "platform/render/ModelPose.h"

#include <algorithm>
#include <cmath>


#include "platform/core/Transform.h"
#include "platform/render/ModelData.h"

namespace korvath {

namespace {

// Linear between the keys around `t`; before the first key the first, after the last the last.
glm::vec3 Sample(const std::vector<glm::vec4>& keys, float t) {
    // Needs at least one key, and keys sorted by time for the search below.
    if (t <= keys.front().x) return glm::vec3(keys.front().y, keys.front().z, keys.front().w);
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const glm::vec4& k) { return v < k.x; });
    if (after == keys.end()) return glm::vec3(keys.back().y, keys.back().z, keys.back().w);
    const glm::vec4& a = *(after - 1);
    const glm::vec4& b = *after;
    float span = b.x - a.x;
    // With keys at 1 and 2 seconds, t = 1.25 gives f = 0.25.
    float f = span > 0 ? (t - a.x) / span : 1.0f;
    return glm::mix(glm::vec3(a.y, a.z, a.w), glm::vec3(b.y, b.z, b.w), f);
}

} // namespace

void ModelPose::Evaluate(const ModelData& model, std::string_view clip, float time) {
    Evaluate(model, model.FindClip(clip), time);
}

void ModelPose::Evaluate(const ModelData& model, int clipIndex, float time) {
    const size_t n = model.parts.size();
    joints_.resize(n);
    parts_.resize(n);
    moved_.assign(n, glm::vec3(0));
    turned_.assign(n, glm::vec3(0));

    bool animated = clipIndex >= 0 && clipIndex < int(model.clips.size());
    if (animated) {
        const ModelData::Clip& clip = model.clips[size_t(clipIndex)];
        float t = time;
        if (clip.loop) {
            t = std::fmod(t, clip.length);
            // fmod keeps the sign of the time: -0.25 in a clip of length 2 stays -0.25 and becomes
            // 1.75 here.
            if (t < 0) t += clip.length;
        } else {
            t = std::clamp(t, 0.0f, clip.length);
        }
        for (const ModelData::Track& track : clip.tracks) {
            glm::vec3 v = Sample(track.keys, t);
            if (track.property == ModelData::Property::Rotation) turned_[size_t(track.part)] += v;
            else moved_[size_t(track.part)] += v;
        }
    }

    for (size_t i = 0; i < n; ++i) {
        const ModelData::Part& p = model.parts[i];
        glm::quat rotation = p.rest;
        // The clip's turn stands on the right, so it acts in the joint's own axes before the rest
        // rotation.
        if (animated && turned_[i] != glm::vec3(0)) rotation = p.rest * QuatFromEuler(turned_[i]);
        glm::mat4 local = glm::mat4_cast(rotation);
        local[3] = glm::vec4(p.pivot + moved_[i], 1);
        joints_[i] = p.parent >= 0 ? Compose(joints_[size_t(p.parent)], local) : local;
        parts_[i] = Compose(joints_[i], p.shapeMatrix);
    }
}

} // namespace korvath
