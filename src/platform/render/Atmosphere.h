#pragma once
// Atmosphere: what lies around a map: a sky fading from the horizon to the
// zenith, a plain reaching the horizon under the map, and the haze that
// blends far ground into the horizon's colour. One per scene, on the map's
// root; a scene without one is drawn on the display's clear colour.

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"

namespace korvath {

class Atmosphere : public Behaviour {
public:
    glm::vec4 zenithColor{0.50f, 0.63f, 0.80f, 1};
    glm::vec4 horizonColor{0.80f, 0.84f, 0.86f, 1};
    // The plain around the map, a little under the map's floor.
    glm::vec4 groundColor{0.36f, 0.42f, 0.26f, 1};
    float groundHeight = -0.05f;
    // Where the plain leaves room for the map's own floor (x and z from, x and z
    // to), so that hollows sunk into that floor stay open; empty, the plain runs under everything.
    glm::vec4 clearing{0, 0, 0, 0};
    // Metres from the camera where the haze starts and where it hides everything.
    float fogStart = 60;
    float fogEnd = 320;

    static void Describe(auto& f) {
        f("zenithColor", &Atmosphere::zenithColor);
        f("horizonColor", &Atmosphere::horizonColor);
        f("groundColor", &Atmosphere::groundColor);
        f("groundHeight", &Atmosphere::groundHeight);
        f("clearing", &Atmosphere::clearing);
        f("fogStart", &Atmosphere::fogStart);
        f("fogEnd", &Atmosphere::fogEnd);
    }
};

} // namespace korvath
