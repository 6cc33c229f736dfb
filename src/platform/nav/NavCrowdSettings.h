#pragma once
// NavCrowdSettings: the crowd's cost levers, the same for every agent of a world.

namespace korvath {

struct NavCrowdSettings {
    // How far an agent looks for neighbours and walls, in its own radii
    // (a melee only needs the units next to it).
    float collisionQueryRadii = 3.0f;
    // An agent that had no neighbour in the last update steers without
    // avoidance sampling (its path already keeps it off walls).
    bool skipLonelyAvoidance = true;
    // A new destination this close (in metres) to the current one slides the
    // path's end along the surface instead of planning a new path.
    float retargetSlideDistance = 3.0f;
    // Extra passes that push overlapping neighbours apart after the crowd's own
    // (soft) collision resolution, so that a jam does not squeeze units into each other.
    int pushApartIterations = 4;
    // An agent that stands (held or arrived) and has come to a halt sits the crowd's
    // update out; the others still steer round it and push it.
    bool restStanding = true;
    // An agent walking a path steers (path corners, neighbours, avoidance) on one frame
    // in this many and in between keeps accelerating towards the velocity it chose; 1
    // steers every frame. The agents take turns, so each frame steers a share of them.
    int steerEveryFrames = 3;
};

} // namespace korvath
