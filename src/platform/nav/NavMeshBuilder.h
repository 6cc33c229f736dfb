#pragma once
// NavMeshBuilder: turns world-space triangles and obstacle footprints into
// navigation mesh tiles on a fixed world grid (voxelise, filter, cut, erode,
// partition, polygonise). The mesh library stays inside the .cpp.

#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace korvath {

struct NavBuildInput {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle, (b - a) x (c - a) pointing up on walkable faces
    struct Cut {
        std::vector<glm::vec2> hull;  // convex footprint on x-z
        float minY = 0, maxY = 0;
    };
    std::vector<Cut> cuts;
    float agentRadius = 0.5f, agentHeight = 2.0f, agentMaxClimb = 0.4f, agentMaxSlope = 45.0f;
    float cellSize = 0.2f, cellHeight = 0.1f;
};

struct NavTileData {
    int x = 0, z = 0;
    std::vector<unsigned char> data;  // one tile in the mesh library's format
};

class NavMeshBuilder {
public:
    // Tiles are tileSize x tileSize metres, tile (0, 0) starting at the world origin.
    static std::vector<NavTileData> Build(const NavBuildInput& input, float tileSize);
};

} // namespace korvath
