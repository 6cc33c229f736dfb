#pragma once
// Material: the team colours a part model is painted in. Its "primary" and
// "secondary" parts take these; every unit model carries one per side.

#include <string>

#include <glm/vec4.hpp>

namespace korvath {

struct Material {
    std::string name;
    glm::vec4 primary{1, 1, 1, 1};
    glm::vec4 secondary{1, 1, 1, 1};

    static void Describe(auto& f) {
        f("name", &Material::name);
        f("primary", &Material::primary);
        f("secondary", &Material::secondary);
    }
};

} // namespace korvath
