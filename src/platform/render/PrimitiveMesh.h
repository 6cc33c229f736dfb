#pragma once
// PrimitiveMesh: the triangles of one unit primitive (box, sphere, capsule,
// cylinder, plane) with outward normals, low-poly on purpose: a battle draws
// thousands of them. Triangles wind counter-clockwise as seen from outside.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/ModelData.h"

namespace korvath {

struct PrimitiveMesh {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    // Low detail is for parts a few pixels tall and for the shadow map; boxes and planes have one.
    enum class Detail { Full, Low };
    static PrimitiveMesh Build(Primitive primitive, Detail detail = Detail::Full);
};

} // namespace korvath
