#pragma once
// ModelPrefabs: the template pieces that put the part models on units, maps
// and structures: a unit's model holder, an object's visual child and the
// enemy's colours for structures that only ever fight for the enemy.

#include <string>

#include <glm/vec3.hpp>

#include "JsonText.h"

namespace korvath::contentgen {

class ModelPrefabs {
public:
    using Json = JsonText::Json;

    // The "Model" child of a unit template: the skin list (skin 1 for heroes),
    // the animation controller, and skin 0's display model. `keepsModel`: a
    // daily object, whose model is shown from the start and never changes.
    static Json ModelHolder(int unitID, bool hero, bool keepsModel);
    // A child object that only shows `mesh`, placed and scaled apart from the
    // colliders of its parent, with an optional material.
    static Json Visual(const std::string& name, const std::string& mesh, glm::vec3 position = glm::vec3(0),
                       glm::vec3 scale = glm::vec3(1), Json material = nullptr);
    static Json EnemyMaterial();
};

} // namespace korvath::contentgen
