#pragma once
// MeshRenderer: what an object looks like when the scene is drawn: the mesh
// it shows (a key of the model content, or a primitive such as "Box" or
// "Plane") and the colour it is tinted with. Game code changes the colour to
// mark objects, such as the deployment tiles in placement mode.

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"

namespace korvath {

class MeshRenderer : public Behaviour {
public:
    std::string mesh = "Box";
    glm::vec4 color{1, 1, 1, 1};

    static void Describe(auto& f) {
        f("mesh", &MeshRenderer::mesh);
        f("color", &MeshRenderer::color);
    }
};

} // namespace korvath
