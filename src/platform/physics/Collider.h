#pragma once
// Collider: a physical shape on a scene object. Solid colliders block rigid
// bodies and raycasts; trigger colliders (isTrigger) report OnTriggerEnter,
// OnTriggerStay and OnTriggerExit to the objects involved. The object's layer
// decides what it meets (Physics::IgnoreLayerCollision) and which raycast masks
// see it. The shape follows the object's transform, scale included.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"

namespace korvath {

class Rigidbody;

class Collider : public Behaviour {
public:
    // A trigger reports contacts and blocks nothing.
    bool isTrigger = false;
    // The shape's centre in the object's local space.
    glm::vec3 center{0, 0, 0};

    // The rigid body this collider moves with: on its own object or the nearest parent.
    Rigidbody* attachedRigidbody() const;

    // The shape as world-space triangles (outward faces wound so that
    // (b - a) x (c - a) points out), appended to the lists; round shapes come
    // as their bounding box. Used by the navigation mesh builder.
    virtual void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Bumped when a shape's data changes in a way the physics world must rebuild
    // (mesh data); simple sizes are compared every step instead.
    int shapeVersion() const { return shapeVersion_; }

protected:
    void MarkShapeChanged() { ++shapeVersion_; }
    // The world transform of the shape's centre.
    glm::mat4 ShapeToWorld() const;
    static void AppendBox(const glm::mat4& toWorld, glm::vec3 halfExtents, std::vector<glm::vec3>& vertices,
                          std::vector<int>& indices);

private:
    friend class PhysicsWorld;
    int shapeVersion_ = 0;
    bool inPhysics_ = false;  // registered with the world's physics
};

} // namespace korvath
