/*
 * Static front for the current world's NavWorld service, looked up afresh on each call, so
 * settings belong to that world.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavWorld.h"

namespace korvath {

float NavMesh::avoidancePredictionTime() { return NavWorld::Current().avoidancePredictionTime(); }
void NavMesh::SetAvoidancePredictionTime(float seconds) { NavWorld::Current().SetAvoidancePredictionTime(seconds); }
int NavMesh::pathfindingIterationsPerFrame() { return NavWorld::Current().pathfindingIterationsPerFrame(); }
// NavWorld raises values below 1 to 1.
void NavMesh::SetPathfindingIterationsPerFrame(int iterations) {
    NavWorld::Current().SetPathfindingIterationsPerFrame(iterations);
}
NavCrowdSettings NavMesh::crowdSettings() { return NavWorld::Current().crowdSettings(); }
// Also marks every agent's crowd parameters stale, so their query ranges follow at the next
// update.
void NavMesh::SetCrowdSettings(const NavCrowdSettings& settings) { NavWorld::Current().SetCrowdSettings(settings); }
bool NavMesh::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance) {
    return NavWorld::Current().SamplePosition(source, maxDistance, hit);
}

} // namespace korvath
