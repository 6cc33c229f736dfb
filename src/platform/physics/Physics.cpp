/*
 * Forwards static calls to the current World's PhysicsWorld and keeps no state, so gravity and
 * layer rules belong to that world.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace korvath {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool hitTriggers) {
    // The direction need not be unit length: the world divides by its length, and a zero vector
    // hits nothing.
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask, hitTriggers);
}

// False when either collider is unregistered; layers and the trigger test mode play no part.
bool Physics::Overlap(const Collider& a, const Collider& b) { return PhysicsWorld::Current().Overlap(a, b); }
glm::vec3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::SetGravity(glm::vec3 g) { PhysicsWorld::Current().SetGravity(g); }
// Sets the pair both ways round; a layer outside 0 to 31 is logged and changes nothing.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }
TriggerTest Physics::triggerTest() { return PhysicsWorld::Current().triggerTest(); }
void Physics::SetTriggerTest(TriggerTest test) { PhysicsWorld::Current().SetTriggerTest(test); }
void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

} // namespace korvath
