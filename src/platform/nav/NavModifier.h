#pragma once
// NavModifier: marks the colliders of its object and its children for the
// navigation mesh build: an obstacle (cut out of the walkable ground, with the
// agents' radius kept clear around it) or left out altogether.

#include "platform/core/GameObject.h"

namespace korvath {

class NavModifier : public Behaviour {
public:
    bool notWalkable = true;
    bool ignoreFromBuild = false;

    static void Describe(auto& f) {
        f("notWalkable", &NavModifier::notWalkable);
        f("ignoreFromBuild", &NavModifier::ignoreFromBuild);
    }
};

} // namespace korvath
