#pragma once
// Rigidbody: puts its object under physics. A dynamic body is driven by
// gravity, forces and contacts and moves its transform; a kinematic body
// (isKinematic) follows its transform and pushes dynamic bodies out of the
// way. Either kind makes the colliders under it report trigger contacts.
// Field changes take effect at the next physics step.

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/ForceMode.h"

namespace korvath {

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;         // linear damping, 0 to 1
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    // Ignored while kinematic. A sleeping body wakes up.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // The force in the object's own axes.
    void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(glm::vec3 w);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& f) {
        f("mass", &Rigidbody::mass);
        f("isKinematic", &Rigidbody::isKinematic);
        f("useGravity", &Rigidbody::useGravity);
        f("drag", &Rigidbody::drag);
        f("angularDrag", &Rigidbody::angularDrag);
        f("freezeRotation", &Rigidbody::freezeRotation);
    }

private:
    friend class PhysicsWorld;
    // Waiting for the next step, in velocity change (impulses) and acceleration (forces) terms.
    glm::vec3 pendingImpulse_{0, 0, 0};
    glm::vec3 pendingForce_{0, 0, 0};
    bool velocitySet_ = false;
    glm::vec3 velocity_{0, 0, 0};
    bool angularVelocitySet_ = false;
    glm::vec3 angularVelocity_{0, 0, 0};
};

} // namespace korvath
