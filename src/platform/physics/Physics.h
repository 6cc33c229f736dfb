#pragma once
// Physics: the queries and settings of the thread's world physics: raycasts
// against layer masks, gravity, the layer collision matrix and how triggers
// test their contacts.
//
// Trigger contacts: a pair is reported when one of the two colliders is a
// trigger and one of them moves with a rigid body (kinematic counts), they
// belong to different bodies and their layers collide. Enter comes in the
// first physics step of an overlap, Stay in every later step of it, Exit in
// the first step without it. Each callback goes to every component of both
// colliders' objects and of the bodies' objects (disabled ones included, so
// that a contact can enable them). A collider that is disabled, deactivated or
// destroyed while overlapping sends no Exit.

#include <glm/vec3.hpp>

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace korvath {

class Collider;

// How trigger pairs decide that they touch.
enum class TriggerTest {
    Exact,   // the shapes themselves touch or overlap (turned boxes, capsule ends)
    Bounds,  // their bounding boxes overlap: a little cheaper, and looser for turned or round shapes
};

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = 1e30f;

    // The nearest collider on a layer in `layerMask` that the ray meets within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers,
                        bool hitTriggers = true);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers, bool hitTriggers = true);

    // Exact overlap of two enabled colliders at their current transforms, for
    // game code that checks a Bounds-mode trigger contact where it matters.
    static bool Overlap(const Collider& a, const Collider& b);

    static glm::vec3 gravity();
    static void SetGravity(glm::vec3 g);

    // Layers 0 to 31. Ignored pairs neither collide nor report triggers.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static TriggerTest triggerTest();
    static void SetTriggerTest(TriggerTest test);

    // Brings every shape to its object's transform now (the step does this itself).
    static void SyncTransforms();
};

} // namespace korvath
