#pragma once
// SceneRenderer: draws the current world's 3D scene through the main camera:
// every enabled MeshRenderer on an active object (primitives and posed part
// models) and every playing particle effect, lit by one directional light
// with a shadow map. Prepare walks the scene and fills the frame's batch
// without touching GL; Draw submits it. Render does both.

#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/RenderBatch.h"
#include "platform/render/RenderStats.h"

namespace korvath {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs a current GL context; false (logged) when the shaders do not build.
    bool Init();
    void Shutdown();

    // Prepare then Draw; nothing without a main camera.
    void Render(glm::ivec2 viewportPixels);
    // The scene walk, culling and batching, no GL; false when there is no main camera.
    bool Prepare(glm::ivec2 viewportPixels);
    // Submits what the last Prepare batched; nothing before Init or without a camera.
    void Draw();

    const RenderStats& stats() const { return stats_; }
    // The last prepared frame.
    const RenderBatch& batch() const { return batch_; }

    // A shadow map fitted around what the camera looks at; off draws unshadowed.
    bool shadows = true;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    RenderBatch batch_;
    RenderStats stats_;
    bool prepared_ = false;
};

} // namespace korvath
