/*
 * Stores an object's place relative to its parent and derives world values from it on request.
 * World setters convert into the parent's space and keep only the local result. A change marks the
 * cached matrices stale down the tree through Changed(), and the next read rebuilds them.
 * Hierarchy edits work on one sibling list, either the parent's children or the scene's roots, and
 * SetParent also carries over the scene and the active state.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Scene.h"
#include "platform/core/WorldState.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Transform);

// The rightmost factor acts first, and EulerFromQuat depends on this order. For example, (0, 90,
// 0) turns forward (0, 0, 1) to (1, 0, 0).
glm::quat QuatFromEuler(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(glm::quat q) {
    // The rotation is Ry * Rx * Rz; read the angles back from its matrix (m[column][row]).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // This matrix entry is -sin x. Rounding can push it just past 1, where asin would give NaN,
    // hence the clamp.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        // Both entries carry a factor cos x, which cancels in atan2. As asin gives x within -90 to
        // 90, other inputs come back as an equal rotation: (100, 0, 0) reads as (80, 180, 180).
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: put all the turn in y
        // Here y and z turn about the same axis and only their combination can be recovered: (90,
        // 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // Brings -90 to 270. A tiny negative angle such as -0.0001 would land just below 360, so
    // values that close are snapped to 0.
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        if (w >= 359.9995f) w = 0;
        return w + 0.0f;  // no -0
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = QuatFromEuler(degrees);
    Changed();
}

void Transform::Changed() {
    // One flag is enough to test: worldToLocalMatrix builds the world matrix first, so a stale
    // world matrix means a stale inverse too.
    if (!worldValid_) return;
    worldValid_ = inverseValid_ = false;
    for (Transform* child : children_) child->Changed();
}

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(glm::vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

// Multiplied along the parent chain rather than taken from the matrix, so scale cannot distort it.
glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(glm::quat q) {
    q = glm::normalize(q);
    // World rotation is parent times local, so the local one is the parent's inverse times q.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    Changed();
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

// A plain product per axis that ignores rotation, so it is only approximate under a rotated parent
// with uneven scale.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetForward(glm::vec3 direction) {
    // A direction of almost no length cannot be normalized; the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (!worldValid_) {
        glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
        // Asking the parent also makes its cache valid, which keeps the rule that lets Changed()
        // stop early.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldValid_ = true;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if (!inverseValid_) {
        worldInverse_ = glm::inverse(localToWorldMatrix());
        inverseValid_ = true;
    }
    return worldInverse_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1)); }

// With w = 0 the translation drops out but scale still applies, unlike in TransformDirection.
glm::vec3 Transform::TransformVector(glm::vec3 v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }

glm::vec3 Transform::InverseTransformVector(glm::vec3 v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Straight up or down: any up that is not parallel will do.
    if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, worldUp));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat r = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // On the right, r acts before the current rotation and so turns about the object's own
        // axes; on the left, as in the World case, it turns about the world's.
        localRotation_ = glm::normalize(localRotation_ * r);
        Changed();
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * r);
        Changed();
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Translate(glm::vec3 offset, Space space) {
    // The own-axes offset is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : gameObject().scene_->roots_;
}

void Transform::Detach() {
    // Erase first: parent_ decides which list Siblings() returns. Afterwards the transform is in
    // no list until SetParent adds it to one.
    std::erase(Siblings(), this);
    parent_ = nullptr;
    Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so this also refuses making a transform its own
    // parent.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: \"", name(), "\" cannot become a child of its own descendant");
            return;
        }
    // Read these before Detach(), which cuts the parent chain they are computed from.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    GameObject& self = gameObject();
    Scene* scene = self.scene_;
    Detach();
    parent_ = parent;
    Changed();
    if (parent) {
        parent->children_.push_back(this);
        Scene* target = parent->gameObject().scene_;
        if (target != scene) self.VisitObjects([&](GameObject& o) { o.scene_ = target; });
    } else {
        scene->roots_.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1);
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. On an axis where the
        // parent's scale is 0 the world value is kept, avoiding a division by zero.
        for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : worldScale[i];
        Changed();
    }
    if (self.constructing_ || self.dead_) return;
    // An object can be active itself and still be inactive under an inactive parent, so a move may
    // switch it either way. Hooks are due only when the result differs.
    bool shouldBeActive = self.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (shouldBeActive != self.activeInHierarchy_) {
        auto& s = World::Current().state();
        if (shouldBeActive) s.Activate(self);
        else s.Deactivate(self);
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

// For "Body/Head" the first pass takes "Body" and leaves "Head", the second finds no slash and
// takes the rest. An empty path gives this transform. Among children of the same name the first is
// followed, without going back to try the others.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name == part) { next = c; break; }
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    auto& list = Siblings();
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings();
    std::erase(list, this);
    // Clamped after the erase, so the index is the final position: index 2 for A in A, B, C gives
    // B, C, A.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

// The size still counts this transform, so it is one too high; the clamp brings it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(int(Siblings().size())); }

} // namespace korvath
