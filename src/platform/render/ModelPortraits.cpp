/*
 * Draws small square pictures of models into GL textures and hands out their names, keeping them
 * for reuse. A request is looked up by model, pixel size and team colours. On a miss the model is
 * posed, framed by an orthographic camera and drawn through the pipeline into a temporary
 * framebuffer. The result is stored even when it is 0. Init must succeed first, and Shutdown drops
 * the pipeline and the stored textures together.
 */
#include "platform/render/ModelPortraits.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelPose.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/RenderPipeline.h"

namespace korvath {

namespace {

// The player's team colours, for portraits that name no other.
const glm::vec4 kPlayerPrimary{0.20f, 0.42f, 0.85f, 1};
const glm::vec4 kPlayerSecondary{0.85f, 0.78f, 0.35f, 1};
// The model faces +z; the viewer stands in front, to its right and a little above.
const glm::vec3 kViewFrom = glm::normalize(glm::vec3(0.8f, 0.45f, 1.2f));
// A little room around the model.
constexpr float kMargin = 1.08f;

} // namespace

// Defined here, where RenderPipeline is a complete type: the header just forward-declares it, and
// unique_ptr needs the full type to delete it.
ModelPortraits::ModelPortraits() = default;
ModelPortraits::~ModelPortraits() = default;

bool ModelPortraits::Init() {
    // Starting again drops the old pipeline and textures first, so a second Init begins with an
    // empty cache.
    Shutdown();
    pipeline_ = std::make_unique<RenderPipeline>();
    if (pipeline_->Init()) return true;
    // A null pipeline_ is how Texture knows that it cannot draw.
    pipeline_.reset();
    return false;
}

void ModelPortraits::Shutdown() {
    for (auto& [key, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
    // The names are dead once deleted; left in the map, they would be returned as hits after a
    // later Init.
    textures_.clear();
    if (pipeline_) pipeline_->Shutdown();
    pipeline_.reset();
}

uint32_t ModelPortraits::Texture(const std::string& meshKey, int pixels, const Material* team) {
    // Returns before the cache is touched, so a request made before Init leaves no 0 behind and
    // can succeed later.
    if (!pipeline_ || pixels <= 0) return 0;
    Material colours;
    colours.primary = team ? team->primary : kPlayerPrimary;
    colours.secondary = team ? team->secondary : kPlayerSecondary;
    const glm::vec4 &p = colours.primary, &s = colours.secondary;
    // The key holds the colour values, not the Material's address: two materials with equal
    // colours share one texture, and a changed colour gets a new one.
    auto key = std::make_tuple(meshKey, pixels, Colours{p.r, p.g, p.b, p.a, s.r, s.g, s.b, s.a});
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    uint32_t texture = RenderPortrait(meshKey, pixels, colours);
    // A 0 is stored too, so a failed model stays failed for this key until Shutdown.
    textures_.emplace(std::move(key), texture);
    return texture;
}

uint32_t ModelPortraits::RenderPortrait(const std::string& meshKey, int pixels, const Material& team) {
    const ModelData* model = ModelLibrary::Current().Get(meshKey);
    if (!model) return 0;

    ModelPose pose;
    pose.Evaluate(*model, "idle", 0);

    // Frame the posed parts tightly: the corners of each part's box, seen from the viewer.
    RenderBatch batch;
    batch.viewport = {pixels, pixels};
    const glm::vec3 centre = model->boundsCenter;
    // With an orthographic view the distance sets depth range, not size. For a radius of 2 the eye
    // is 9 away, the bounding sphere spans depths 7 to 11, and the far plane lies at 18.
    const float distance = model->boundsRadius * 4 + 1;
    batch.cameraPosition = centre + kViewFrom * distance;
    batch.view = glm::lookAtLH(batch.cameraPosition, centre, glm::vec3(0, 1, 0));
    // Inverted limits, so the first corner replaces both.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < model->parts.size(); ++i) {
        const Primitive shape = model->parts[i].shape;
        // Unit capsules and cylinders run from y -1 to 1, the other shapes at most from -0.5 to
        // 0.5.
        const float halfHeight = shape == Primitive::Capsule || shape == Primitive::Cylinder ? 1.0f : 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner pick the signs of x, y and z: 5 (binary 101) gives +x, -y,
            // +z.
            glm::vec4 p((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? halfHeight : -halfHeight, (corner & 4) ? 0.5f : -0.5f, 1);
            glm::vec2 seen(batch.view * pose.parts()[i] * p);
            lo = glm::min(lo, seen);
            hi = glm::max(hi, seen);
        }
    }
    const glm::vec2 middle = (lo + hi) * 0.5f;
    // The larger extent serves both axes, so the square texture does not distort the model: 2 wide
    // by 3 tall gives a half size of 1.5 * 1.08 = 1.62.
    const float half = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f * kMargin;
    batch.projection = glm::orthoLH_NO(middle.x - half, middle.x + half, middle.y - half, middle.y + half, 0.1f,
                                       distance * 2);
    batch.lightDirection = glm::normalize(glm::vec3(0.3f, 1.0f, 0.6f));
    batch.ambient = 0.45f;
    batch.shadows = false;

    for (size_t i = 0; i < model->parts.size(); ++i) {
        const ModelData::Part& part = model->parts[i];
        glm::vec4 color = part.colorSource == ModelData::ColorSource::Primary     ? team.primary
                          : part.colorSource == ModelData::ColorSource::Secondary ? team.secondary
                                                                                  : part.color;
        // Parts go in the casters list whatever their castsShadow says, since shadows are off for
        // this batch.
        batch[part.shape].casters.push_back(RenderBatch::Instance::From(pose.parts()[i], color));
    }

    GLint previousFramebuffer = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);

    GLuint texture = 0, depth = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels, pixels, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps; without
    // this setting it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels, pixels);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    bool drawn = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (drawn) {
        glViewport(0, 0, pixels, pixels);
        // Zero alpha leaves the background transparent where no part is drawn.
        glClearColor(0, 0, 0, 0);
        // glClear obeys the depth mask; were it off, the new depth buffer would keep undefined
        // contents.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pipeline_->Draw(batch);
    } else {
        Log::Warning("ModelPortraits: no framebuffer for the portrait of ", meshKey);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
    // The texture outlives the framebuffer it was attached to; the depth buffer was needed just
    // for this drawing.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (!drawn) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

} // namespace korvath
