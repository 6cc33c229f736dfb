#pragma once
// PhysicsWorld: the world service behind Rigidbody, the colliders and
// Physics: one rigid-body simulation stepped once per fixed step, followed
// by the trigger callbacks. Colliders and bodies register while enabled on an
// active object. The simulation library stays inside the .cpp.

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/WorldService.h"
#include "platform/physics/Physics.h"

namespace korvath {

class Collider;
class Rigidbody;

class PhysicsWorld : public WorldService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current world's service (made on first use).
    static PhysicsWorld& Current();
    // Null once the world is being torn down or when there is none.
    static PhysicsWorld* TryCurrent();

    void FixedStep(float dt) override;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    glm::vec3 VelocityOf(const Rigidbody& body) const;
    glm::vec3 AngularVelocityOf(const Rigidbody& body) const;
    bool IsSleeping(const Rigidbody& body) const;
    void WakeUp(Rigidbody& body);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);
    bool Overlap(const Collider& a, const Collider& b);
    void SyncTransforms();

    glm::vec3 gravity() const;
    void SetGravity(glm::vec3 g);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    TriggerTest triggerTest() const;
    void SetTriggerTest(TriggerTest test);

    // For tests and benchmarks: trigger pairs touching after the last step.
    size_t triggerPairCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace korvath
