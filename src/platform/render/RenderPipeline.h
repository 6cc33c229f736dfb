#pragma once
// RenderPipeline: the GL side of the 3D scene: the primitive meshes, the
// shaders, the streamed instance buffer and the shadow map. It draws a
// RenderBatch into whatever framebuffer is bound, with one instanced draw per
// primitive and pass. Needs a current OpenGL 3.3 (or ES 3.0) context.

#include <memory>

namespace korvath {

struct RenderBatch;

class RenderPipeline {
public:
    RenderPipeline();
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;
    RenderPipeline& operator=(const RenderPipeline&) = delete;

    // False (with the compiler's log, once) when a shader does not build.
    bool Init();
    // Frees the GL objects; the context must still be current.
    void Shutdown();
    bool ready() const;

    // Draws the batch; returns the number of draw calls. Leaves depth test,
    // culling and blending off, as the UI painter expects.
    int Draw(const RenderBatch& batch);

    static constexpr int kShadowMapPixels = 2048;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace korvath
