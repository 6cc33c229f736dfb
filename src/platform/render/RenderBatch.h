#pragma once
// RenderBatch: one frame's worth of drawing, built on the CPU without GL:
// the view and light, and per primitive the instances to draw (world
// transform and colour per part), plus camera-facing particles and the sky
// and haze around the scene. The scene
// renderer and the portrait renderer fill one and hand it to the pipeline.

#include <array>
#include <cstddef>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/ModelData.h"

namespace korvath {

struct RenderBatch {
    // One drawn primitive: the affine world transform as three rows, and its colour.
    struct Instance {
        glm::vec4 row0, row1, row2;
        glm::vec4 color;

        static Instance From(const glm::mat4& world, glm::vec4 color) {
            return {{world[0][0], world[1][0], world[2][0], world[3][0]},
                    {world[0][1], world[1][1], world[2][1], world[3][1]},
                    {world[0][2], world[1][2], world[2][2], world[3][2]},
                    color};
        }
        glm::vec3 position() const { return {row0.w, row1.w, row2.w}; }
    };
    // A camera-facing quad: centre and size (world units), colour with alpha.
    struct Particle {
        glm::vec4 positionSize;
        glm::vec4 color;
    };
    // The instances of one primitive: shadow casters, other opaque ones, see-through ones.
    struct List {
        std::vector<Instance> casters;
        std::vector<Instance> opaque;
        std::vector<Instance> translucent;
        size_t size() const { return casters.size() + opaque.size() + translucent.size(); }
    };

    // The sky behind everything and the haze over far surfaces; off, the clear colour shows.
    struct Sky {
        bool on = false;
        glm::vec3 zenith{0}, horizon{0};
        // Metres from the eye where the haze starts and where it is whole.
        float fogStart = 0, fogEnd = 0;
    };

    static constexpr size_t kPrimitives = size_t(Primitive::Count);

    glm::ivec2 viewport{0, 0};
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 cameraPosition{0};
    // Towards the light, normalised.
    glm::vec3 lightDirection{0, 1, 0};
    float ambient = 0.42f;
    bool shadows = false;
    glm::mat4 lightViewProjection{1};
    Sky sky;
    // Full-detail meshes, and low-detail ones for what is only a few pixels tall.
    std::array<List, kPrimitives> lists;
    std::array<List, kPrimitives> distant;
    // Sorted far to near.
    std::vector<Particle> particles;

    List& operator[](Primitive p) { return lists[size_t(p)]; }
    const List& operator[](Primitive p) const { return lists[size_t(p)]; }
    List& Distant(Primitive p) { return distant[size_t(p)]; }

    // Empties the lists, keeping their memory for the next frame.
    void Clear() {
        for (auto* set : {&lists, &distant})
            for (List& l : *set) {
                l.casters.clear();
                l.opaque.clear();
                l.translucent.clear();
            }
        particles.clear();
        sky = {};
    }
    size_t instanceCount() const {
        size_t n = 0;
        for (const auto* set : {&lists, &distant})
            for (const List& l : *set) n += l.size();
        return n;
    }
};

} // namespace korvath
