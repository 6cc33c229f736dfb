/*
 * Forces and velocity changes collect in the component's own fields, open to PhysicsWorld as a
 * friend, while queries and wake-ups go straight to the world the body joins on enable and leaves
 * on disable.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    // Scaled by the mass at the time of the call: at mass 2, an acceleration of 3 adds 6, and a
    // later mass change leaves that sum alone.
    case ForceMode::Acceleration: pendingForce_ += force * mass; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingImpulse_ += force * mass; break;
    }
}

void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) { AddForce(transform().TransformDirection(force), mode); }

glm::vec3 Rigidbody::velocity() const {
    PhysicsWorld* p = PhysicsWorld::TryCurrent();
    return p ? p->VelocityOf(*this) : velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 v) {
    velocity_ = v;
    // Tells a requested zero velocity apart from no request.
    velocitySet_ = true;
}

glm::vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* p = PhysicsWorld::TryCurrent();
    return p ? p->AngularVelocityOf(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* p = PhysicsWorld::TryCurrent();
    return p && p->IsSleeping(*this);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* p = PhysicsWorld::TryCurrent()) p->WakeUp(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Rigidbody::OnDisable() {
    // Current() could create the service here; TryCurrent() gives null during teardown instead.
    if (PhysicsWorld* p = PhysicsWorld::TryCurrent()) p->Remove(*this);
}

} // namespace korvath
