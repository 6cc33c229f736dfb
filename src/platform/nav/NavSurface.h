#pragma once
// NavSurface: builds the navigation mesh at run time from the solid colliders
// under its object (itself and its children; triggers and colliders of rigid
// bodies left out), with NavModifier obstacles cut out. BuildNavMesh rebuilds
// it at any time; agents already on the mesh keep going.

#include <cstdint>

#include "platform/core/GameObject.h"

namespace korvath {

class NavSurface : public Behaviour {
public:
    float agentRadius = 0.5f;     // walkable ground keeps this far from walls and obstacles
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;   // step height
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;        // voxel size across, metres
    float cellHeight = 0.1f;
    int layerMask = -1;           // layers whose colliders count
    // Build on the object's first frame, once everything under it is awake
    // (a scene's objects wake only after its builder has run).
    bool buildOnStart = false;

    // Builds (or rebuilds) this surface's part of the mesh; false when nothing walkable was found.
    bool BuildNavMesh();
    // Removes this surface's part of the mesh.
    void RemoveData();
    int tileCount() const { return tileCount_; }

    void Start() override;
    void OnDestroy() override;

    static void Describe(auto& f) {
        f("agentRadius", &NavSurface::agentRadius);
        f("agentHeight", &NavSurface::agentHeight);
        f("agentMaxClimb", &NavSurface::agentMaxClimb);
        f("agentMaxSlope", &NavSurface::agentMaxSlope);
        f("cellSize", &NavSurface::cellSize);
        f("cellHeight", &NavSurface::cellHeight);
        f("layerMask", &NavSurface::layerMask);
        f("buildOnStart", &NavSurface::buildOnStart);
    }

private:
    int tileCount_ = 0;
};

} // namespace korvath
