#pragma once
// MeshRenderer: what an object looks like when the scene is drawn: the mesh
// it shows (a key of the model content, or a primitive such as "Box" or
// "Plane"), the colour it is tinted with and the team material of its model.
// Game code changes the colour to mark objects, such as the deployment tiles
// in placement mode.

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace korvath {

class MeshRenderer : public Behaviour {
public:
    // "Box", "Plane", "Disc", "Sphere", "Capsule", "Cylinder", or a part model's key.
    std::string mesh = "Box";
    // A primitive's colour; for a part model a tint multiplied into every part.
    glm::vec4 color{1, 1, 1, 1};
    Material material;
    bool castShadows = true;

    static void Describe(auto& f) {
        f("mesh", &MeshRenderer::mesh);
        f("color", &MeshRenderer::color);
        f("material", &MeshRenderer::material);
        f("castShadows", &MeshRenderer::castShadows);
    }
};

} // namespace korvath
