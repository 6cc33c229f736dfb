#pragma once
// NavCrowdSettings: the crowd's cost levers, the same for every agent of a world.

namespace korvath {

struct NavCrowdSettings {
    // How far an agent looks for neighbours and walls, in its own radii.
    float collisionQueryRadii = 6.0f;
    // An agent that had no neighbour in the last update steers without
    // avoidance sampling (its path already keeps it off walls).
    bool skipLonelyAvoidance = true;
    // A new destination this close (in metres) to the current one slides the
    // path's end along the surface instead of planning a new path.
    float retargetSlideDistance = 3.0f;
    // Extra passes that push overlapping neighbours apart after the crowd's own
    // (soft) collision resolution, so that a jam does not squeeze units into each other.
    int pushApartIterations = 4;
};

} // namespace korvath
