#pragma once
// Transform: an object's place in the world (position, rotation, scale
// relative to its parent) and its place among its siblings.
// Axes: x right, y up, z forward; Euler angles in degrees, applied z, x, y.

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace korvath {

enum class Space { Self, World };

class Transform final : public Component {
public:
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 p) { localPosition_ = p; Changed(); }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); Changed(); }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 s) { localScale_ = s; Changed(); }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 p);
    glm::quat rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(glm::vec3 p, glm::quat q) { SetPosition(p); SetRotation(q); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Turns the object so that its forward axis points along `direction`.
    void SetForward(glm::vec3 direction);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(glm::vec3 v) const;
    glm::vec3 InverseTransformVector(glm::vec3 v) const;

    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void LookAt(const Transform& target, glm::vec3 worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
    void Translate(glm::vec3 offset, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    // Moves under `parent` (null: a root of the object's scene), as the last child.
    // With worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a descendant by path ("Body/Head").
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Forgets the cached world matrices of this transform and its
    // descendants. The setters call it; code that writes the described
    // fields directly (templates, clones) calls it after writing.
    void Changed();

    static void Describe(auto& f) {
        f("position", &Transform::localPosition_);
        f("rotation", &Transform::localRotation_);
        f("scale", &Transform::localScale_);
    }

private:
    friend class GameObject;
    friend class World;
    std::vector<Transform*>& Siblings() const;
    void Detach();

    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world matrix and its inverse, kept until the transform or an
    // ancestor changes; a valid child always has a valid parent, so Changed
    // can stop at a transform that is already stale.
    mutable glm::mat4 world_{1};
    mutable glm::mat4 worldInverse_{1};
    mutable bool worldValid_ = false;
    mutable bool inverseValid_ = false;
};

// Euler angles in degrees (rotation about z, then x, then y) and back, in [0, 360).
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);

} // namespace korvath
