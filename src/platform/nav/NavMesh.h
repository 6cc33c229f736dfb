#pragma once
// NavMesh: the navigation service's settings and queries for the thread's
// world: the avoidance prediction time, the path-finding budget, the crowd's
// cost levers, and the nearest point of the mesh.
//
// The path-finding budget counts search iterations per frame. A full path
// request (a new destination, not a small slide of the old one) costs the
// crowd's bounded first search of kIterationsPerRequest iterations; requests
// beyond the frame's budget wait, in order, for the next frames (at least one
// goes out every frame).

#include <glm/vec3.hpp>

#include "platform/nav/NavCrowdSettings.h"
#include "platform/nav/NavMeshHit.h"

namespace korvath {

class NavMesh {
public:
    static constexpr int kIterationsPerRequest = 20;

    // Seconds ahead that agents look for collisions with each other (default 2).
    static float avoidancePredictionTime();
    static void SetAvoidancePredictionTime(float seconds);
    static int pathfindingIterationsPerFrame();  // default 100
    static void SetPathfindingIterationsPerFrame(int iterations);

    static NavCrowdSettings crowdSettings();
    static void SetCrowdSettings(const NavCrowdSettings& settings);

    // The nearest point of the mesh within maxDistance of `source`.
    static bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance);
};

} // namespace korvath
