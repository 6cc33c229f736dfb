#pragma once
// ShapeOverlap: exact overlap tests between placed primitive shapes (boxes,
// spheres and capsules), for trigger contacts, which need only a yes or no and
// no contact points.

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace korvath {

struct PlacedShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 center{0};
    glm::mat3 axes{1};         // columns: the shape's own x, y and z in the world, unit length
    glm::vec3 halfExtents{0};  // box
    float radius = 0;          // sphere and capsule
    float halfHeight = 0;      // capsule: half the distance between the centres of its end caps
    int axis = 1;              // capsule: the column of `axes` it lies along
};

class ShapeOverlap {
public:
    // True when the two shapes touch or overlap.
    static bool Test(const PlacedShape& a, const PlacedShape& b);
};

} // namespace korvath
