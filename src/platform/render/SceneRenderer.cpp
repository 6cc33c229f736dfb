/*
 * Turns the current world into a RenderBatch and hands it to the pipeline. Prepare finds the
 * camera, gathers renderers, particle effects and one atmosphere in a single walk, culls against
 * the view frustum and sorts the rest into per-primitive lists by detail, opacity and shadow
 * casting; Draw submits that batch. The two halves share batch_, stats_ and prepared_, and Draw
 * does nothing until a Prepare has succeeded. Particle positions and model poses are worked out
 * anew from age and clip time each time, so no simulation state is kept here.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/core/WorldState.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelPose.h"
#include "platform/render/RenderPipeline.h"

namespace korvath {

namespace {

// From above and a little from the side, so shadows fall short and to one side.
const glm::vec3 kTowardsLight = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.3f));
// Metres per second squared; a particle system scales it by its gravityModifier.
constexpr float kGravity = 9.81f;
// A part whose bounding sphere is under this many pixels across (radius) is drawn in low detail.
constexpr float kLowDetailPixels = 6.0f;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Length of the longest basis column, so a bounding radius multiplied by it still covers an object
// scaled unevenly: a scale of (1, 3, 2) gives 3. Squared lengths are compared, so one root is
// enough.
float LargestScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// The six clip planes in world space, with normals pointing inwards.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so a row has to be gathered across them. A point is inside when -w
        // <= x <= w, which as rows reads (r3 + r0) . p >= 0 and (r3 - r0) . p >= 0; y and z work
        // alike, with depth running from -w to w.
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        // With unit normals the plane equation yields a true distance, which Sees can compare with
        // a radius.
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    // False only when the sphere is wholly behind one plane. A sphere near a corner can be outside
    // and still pass, which costs a draw but does not lose a visible object.
    bool Sees(glm::vec3 centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The particle's spread comes from its seed alone, so a frame shows the same
// effect however often it is drawn.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A small repeatable sequence: the same seed gives the same numbers in the same order.
struct SeedDraws {
    uint32_t state;
    float Next() {
        // The added constant keeps a seed of 0 from sticking, since Mix(0) is 0.
        state = Mix(state + 0x9e3779b9u);
        // Keeps 24 bits, which a float holds exactly, so the result stays below 1: the largest is
        // 16777215 / 16777216.
        return float(state >> 8) * (1.0f / 16777216.0f);
    }
};

// Maps two numbers in [0, 1) evenly over the unit sphere, since equal steps in height cover equal
// areas. u = 0 is the top, u = 0.5 the equator. The max guards the root against rounding below
// zero.
glm::vec3 OnSphere(float u, float v) {
    float y = 1 - 2 * u;
    float ring = std::sqrt(std::max(0.0f, 1 - y * y));
    float theta = 6.2831853f * v;
    return {ring * std::cos(theta), y, ring * std::sin(theta)};
}

// Where a particle is in its effect's space: shapes open upwards (+y), rings lie on the ground plane.
glm::vec3 ParticleOffset(const ParticleSystem& ps, const ParticleSystem::Particle& p) {
    SeedDraws draws{p.seed};
    // Declared in sequence, so the draws happen in this order. Changing the order or number of
    // draws would move the particles of existing seeds.
    const float u1 = draws.Next(), u2 = draws.Next(), u3 = draws.Next();
    glm::vec3 start(0), direction(0, 1, 0);
    switch (ps.shape) {
        case ParticleSystem::Shape::Point: direction = OnSphere(u1, u2); break;
        case ParticleSystem::Shape::Sphere:
        case ParticleSystem::Shape::Hemisphere:
            direction = OnSphere(u1, u2);
            if (ps.shape == ParticleSystem::Shape::Hemisphere) direction.y = std::abs(direction.y);
            // The cube root spreads particles evenly through the volume: an eighth of them (u3
            // below 0.125) fall within half the radius, which holds an eighth of the space.
            start = direction * ps.shapeRadius * std::cbrt(u3);
            break;
        case ParticleSystem::Shape::Cone: {
            float theta = 6.2831853f * u1;
            // Picks the cosine evenly between 1 and that of the cone's angle, which covers the cap
            // evenly; u2 = 0 points straight up.
            float cosAngle = 1 - u2 * (1 - std::cos(glm::radians(ps.shapeAngle)));
            float sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
            direction = {sinAngle * std::cos(theta), cosAngle, sinAngle * std::sin(theta)};
            // Start and direction share theta, so particles leave the disc leaning outwards. The
            // square root spreads them evenly over its area.
            start = glm::vec3(std::cos(theta), 0, std::sin(theta)) * ps.shapeRadius * std::sqrt(u3);
            break;
        }
        // A unit box, sized by shapeScale below; the direction stays straight up.
        case ParticleSystem::Shape::Box: start = glm::vec3(u1 - 0.5f, u2 - 0.5f, u3 - 0.5f); break;
        case ParticleSystem::Shape::Circle: {
            float theta = 6.2831853f * u1;
            direction = {std::cos(theta), 0, std::sin(theta)};
            start = direction * ps.shapeRadius * std::sqrt(u2);
            break;
        }
    }
    // Scales the starting point only; direction and speed are not stretched with the shape.
    start *= ps.shapeScale;
    glm::vec3 drift = ps.velocityOverLifetime * glm::vec3(1, p.verticalMultiplier, 1);
    // The position follows directly from the age, with no stepping, so skipped or repeated frames
    // make no difference.
    return start + direction * p.speed * p.age + drift * p.age;
}

} // namespace

struct SceneRenderer::Impl {
    RenderPipeline pipeline;
    ModelPose pose;
    // Reused every frame so the walk allocates nothing once the scene has been seen.
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> effects;
    // Sorting these small pairs avoids moving whole particles around; index points into unsorted.
    struct Depth {
        float depth;
        uint32_t index;
    };
    std::vector<Depth> particleOrder;
    std::vector<RenderBatch::Particle> unsorted;

    Camera* FindCamera(World::State& world);
    void FitShadow(RenderBatch& batch, const Camera& camera, float aspect) const;
    void AddParticles(RenderBatch& batch, const Frustum& frustum, glm::vec3 cameraForward);
};

namespace {

// The sky and haze of the scene's atmosphere, and the plain under the map
// reaching as far as the haze hides it.
void AddAtmosphere(RenderBatch& batch, const Atmosphere& a) {
    batch.sky.on = true;
    batch.sky.zenith = glm::vec3(a.zenithColor);
    batch.sky.horizon = glm::vec3(a.horizonColor);
    batch.sky.fogStart = a.fogStart;
    // Kept at least 1 beyond the start, because the shader treats an empty range as no haze.
    batch.sky.fogEnd = std::max(a.fogEnd, a.fogStart + 1);
    // Boxes whose tops are the plain, centred under the eye in whole 10 m steps so it never swims.
    const float half = 1.25f * batch.sky.fogEnd;
    const glm::vec2 centre = glm::round(glm::vec2(batch.cameraPosition.x, batch.cameraPosition.z) / 10.0f) * 10.0f;
    const glm::vec2 lo = centre - half, hi = centre + half;
    const glm::vec4 colour(glm::vec3(a.groundColor), 1);
    // Adds one box covering a rectangle on the x and z axes, and skips empty ones. Its centre lies
    // half a metre below groundHeight, so the top of the 1 m thick box is at that height.
    auto slab = [&](glm::vec2 from, glm::vec2 to) {
        if (to.x <= from.x || to.y <= from.y) return;
        const glm::vec2 middle = 0.5f * (from + to), size = to - from;
        glm::mat4 world = glm::translate(glm::mat4(1), glm::vec3(middle.x, a.groundHeight - 0.5f, middle.y));
        world = glm::scale(world, glm::vec3(size.x, 1, size.y));
        // Goes in the opaque list rather than the casters, so the plain receives shadows without
        // being drawn into the shadow map.
        batch[Primitive::Box].opaque.push_back(RenderBatch::Instance::From(world, colour));
    };
    // The clearing is min x, min z, max x, max z, cut here to the part that lies within the plain.
    const glm::vec2 open0 = glm::clamp(glm::vec2(a.clearing.x, a.clearing.y), lo, hi);
    const glm::vec2 open1 = glm::clamp(glm::vec2(a.clearing.z, a.clearing.w), lo, hi);
    // No clearing, or one wholly outside the plain: a single slab is enough.
    if (open1.x <= open0.x || open1.y <= open0.y) {
        slab(lo, hi);
        return;
    }
    // Four slabs frame the hole without overlapping. For a plain from -100 to 100 and a clearing
    // of x -20 to 20, z -10 to 10, these two span the full width at z -100 to -10 and 10 to 100,
    // and the next two fill z -10 to 10 on either side.
    slab(lo, {hi.x, open0.y});                 // before the clearing along z
    slab({lo.x, open1.y}, hi);                 // after it
    slab({lo.x, open0.y}, {open0.x, open1.y}); // beside it, both ways along x
    slab({open1.x, open0.y}, {hi.x, open1.y});
}

} // namespace

namespace {

// The ModelAnimationPlayer on the renderer's object or the nearest parent's.
const ModelAnimationPlayer* PoseSource(const MeshRenderer& renderer) {
    // Compares exact component types, so a class derived from ModelAnimationPlayer would not be
    // found. A null result makes Prepare pose the model with clip -1 at time 0.
    const ComponentType* player = &ComponentType::Of<ModelAnimationPlayer>();
    for (const Transform* t = &renderer.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (&c->type() == player) return static_cast<const ModelAnimationPlayer*>(c.get());
    return nullptr;
}

// Files the instance in exactly one list. Translucent ones never cast shadows, whatever
// castShadows says; the margin below 1 keeps rounding in multiplied colours from making a solid
// object translucent.
void Push(RenderBatch::List& list, const glm::mat4& world, glm::vec4 color, bool castShadows) {
    RenderBatch::Instance instance = RenderBatch::Instance::From(world, color);
    if (color.a < 0.999f) list.translucent.push_back(instance);
    else if (castShadows) list.casters.push_back(instance);
    else list.opaque.push_back(instance);
}

} // namespace

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Init() { return impl_->pipeline.Init(); }
void SceneRenderer::Shutdown() { impl_->pipeline.Shutdown(); }

// A failed Prepare draws nothing and leaves the target untouched.
void SceneRenderer::Render(glm::ivec2 viewportPixels) {
    if (Prepare(viewportPixels)) Draw();
}

// The cast also accepts classes derived from Camera. Null when the world has no suitable camera,
// which makes Prepare fail.
Camera* SceneRenderer::Impl::FindCamera(World::State& world) {
    // Camera::main() without its list: the first enabled camera on an active object tagged MainCamera.
    for (const auto& o : world.objects) {
        if (!o || !o->activeInHierarchy() || !o->CompareTag("MainCamera")) continue;
        for (const auto& c : o->components())
            if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->isActiveAndEnabled()) return camera;
    }
    return nullptr;
}

// Fits the light's orthographic box around the area the camera looks at; everything outside it is
// lit without shadows.
void SceneRenderer::Impl::FitShadow(RenderBatch& batch, const Camera& camera, float aspect) const {
    const Transform& eye = camera.transform();
    const glm::vec3 position = eye.position(), forward = eye.forward();
    // The ground point the camera looks at; a camera looking up or level gets a point ahead of it.
    glm::vec3 target = position + forward * 30.0f;
    // Follows the view ray down to y = 0: from a height of 10 with forward.y = -0.5 that is 20
    // along the ray. The far plane caps the distance for shallow views.
    if (forward.y < -0.05f) target = position + forward * std::min(-position.y / forward.y, camera.farClipPlane);
    target.y = 0;
    const float distance = glm::length(target - position);
    const float halfView = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * std::max(aspect, 1.0f);
    // Half the view's width at the target, with a margin. At distance 20, a 60 degree field and
    // aspect 1.5 this is 20 * 0.866 * 1.6, about 27.7. The limits keep close views from getting a
    // tiny box and far ones from spreading the texels too thin.
    const float radius = std::clamp(distance * halfView * 1.6f, 10.0f, 150.0f);

    const float reach = radius * 2 + 60;
    // World up serves as the up vector because the light is tilted and never parallel to it.
    const glm::mat4 view = glm::lookAtLH(target + kTowardsLight * reach, target, glm::vec3(0, 1, 0));
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, reach + radius * 2);
    // Whole texels of movement only, so shadow edges do not crawl as the camera pans.
    const float half = float(RenderPipeline::kShadowMapPixels) * 0.5f;
    // Where the world origin falls, in shadow map texels from the centre. If that is 312.4, the
    // projection is moved by -0.4 texel, so the origin always sits on a whole one.
    glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1) * half;
    glm::vec2 shift = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) / half;
    // An orthographic projection leaves w at 1, so the shift can be added straight to the
    // translation column.
    projection[3][0] += shift.x;
    projection[3][1] += shift.y;
    batch.lightViewProjection = projection * view;
}

// Places, fades and culls the particles of all effects, then adds them to the batch as one list
// sorted across effects.
void SceneRenderer::Impl::AddParticles(RenderBatch& batch, const Frustum& frustum, glm::vec3 cameraForward) {
    unsorted.clear();
    particleOrder.clear();
    for (ParticleSystem* ps : effects) {
        const glm::mat4& world = ps->transform().localToWorldMatrix();
        const float scale = LargestScale(world);
        const float fall = 0.5f * kGravity * ps->gravityModifier;
        for (const ParticleSystem::Particle& p : ps->particles()) {
            glm::vec3 at = glm::vec3(world * glm::vec4(ParticleOffset(*ps, p), 1));
            // Applied after the transform to world space, so particles of a tilted effect still
            // fall straight down. With a modifier of 1 and an age of 2 the drop is 19.62 m.
            at.y -= fall * p.age * p.age;
            // A lifetime of zero counts as finished, which avoids the division and makes the
            // particle fully transparent.
            const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            // Shrinks to 60 percent by the end of its life.
            const float size = p.size * scale * (1 - 0.4f * life);
            if (!frustum.Sees(at, size)) continue;
            glm::vec4 color = ps->startColor;
            // Fades slowly at first: half way through life 75 percent of the alpha is left.
            color.a *= 1 - life * life;
            // Depth is measured along the view direction rather than as distance from the eye.
            particleOrder.push_back({glm::dot(at - batch.cameraPosition, cameraForward), uint32_t(unsorted.size())});
            unsorted.push_back({glm::vec4(at, size), color});
        }
    }
    // Farthest first, because blending needs what lies behind to be drawn already.
    std::sort(particleOrder.begin(), particleOrder.end(), [](const Depth& a, const Depth& b) { return a.depth > b.depth; });
    for (const Depth& d : particleOrder) batch.particles.push_back(unsorted[d.index]);
}

// Builds the whole batch on the CPU. Returns false, leaving an empty or partly filled batch that
// Draw will ignore, when there is no world, viewport or camera.
bool SceneRenderer::Prepare(glm::ivec2 viewportPixels) {
    const Clock::time_point start = Clock::now();
    Impl& d = *impl_;
    batch_.Clear();
    stats_ = {};
    // Stays false on each early return and is set only at the end, so Draw cannot submit an old or
    // unfinished batch.
    prepared_ = false;
    World* current = World::TryCurrent();
    if (!current || viewportPixels.x <= 0 || viewportPixels.y <= 0) return false;
    World::State& world = current->state();
    Camera* camera = d.FindCamera(world);
    if (!camera) return false;

    const float aspect = float(viewportPixels.x) / float(viewportPixels.y);
    batch_.viewport = viewportPixels;
    batch_.view = camera->worldToCameraMatrix();
    batch_.projection = camera->projectionMatrix(aspect);
    batch_.cameraPosition = camera->transform().position();
    batch_.lightDirection = kTowardsLight;
    batch_.shadows = shadows;
    if (shadows) d.FitShadow(batch_, *camera, aspect);
    const Frustum frustum(batch_.projection * batch_.view);
    const glm::vec3 eye = batch_.cameraPosition, forward = camera->transform().forward();
    // Pixels across one metre at one metre in front of the camera.
    const float pixelsPerMetre = float(viewportPixels.y) * 0.5f / std::tan(glm::radians(camera->fieldOfView) * 0.5f);

    // One pass over the world's objects: comparing component types is cheaper than casting.
    const ComponentType* rendererType = &ComponentType::Of<MeshRenderer>();
    const ComponentType* effectType = &ComponentType::Of<ParticleSystem>();
    const ComponentType* atmosphereType = &ComponentType::Of<Atmosphere>();
    const Atmosphere* atmosphere = nullptr;
    // Clearing keeps the capacity. The lists hold borrowed pointers, refilled on each call.
    d.renderers.clear();
    d.effects.clear();
    for (const auto& o : world.objects) {
        if (!o || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            const ComponentType* type = &c->type();
            if (type == rendererType && c->isActiveAndEnabled()) d.renderers.push_back(static_cast<MeshRenderer*>(c.get()));
            else if (type == effectType && c->isActiveAndEnabled()) {
                auto* ps = static_cast<ParticleSystem*>(c.get());
                // Effects without live particles are dropped here and cost nothing later.
                if (ps->particleCount() > 0) d.effects.push_back(ps);
            } else if (type == atmosphereType && !atmosphere && c->isActiveAndEnabled())
                atmosphere = static_cast<const Atmosphere*>(c.get());
        }
    }

    ModelLibrary& library = ModelLibrary::Current();
    for (MeshRenderer* r : d.renderers) {
        const glm::mat4& world = r->transform().localToWorldMatrix();
        const float scale = LargestScale(world);
        // Primitive names are tried first, so a library model with the same name would not be
        // reached.
        if (std::optional<Primitive> primitive = PrimitiveByName(r->mesh)) {
            const glm::vec3 centre(world[3]);
            const float radius = PrimitiveBoundsRadius(*primitive) * scale;
            if (!frustum.Sees(centre, radius)) {
                ++stats_.culled;
                continue;
            }
            // Compares radius * pixels / depth with the limit, multiplied out to avoid the
            // division. A radius of 0.5 at 935 pixels per metre turns to low detail beyond a depth
            // of about 78. A centre level with or behind the eye makes the right side zero or
            // negative, so full detail is kept.
            const bool small = radius * pixelsPerMetre < kLowDetailPixels * glm::dot(centre - eye, forward);
            Push(small ? batch_.Distant(*primitive) : batch_[*primitive], world, r->color, r->castShadows);
            continue;
        }
        const ModelData* model = library.Get(r->mesh);
        // A name the library cannot supply is skipped, and does not count as culled.
        if (!model) continue;
        const glm::vec3 centre(world * glm::vec4(model->boundsCenter, 1));
        // The whole model is tested once; its parts are not culled one by one.
        if (!frustum.Sees(centre, model->boundsRadius * scale)) {
            ++stats_.culled;
            continue;
        }
        // Parts under this radius (metres, before the object's scale) are only a few pixels.
        const float smallPart = kLowDetailPixels * glm::dot(centre - eye, forward) / (pixelsPerMetre * scale);
        if (const ModelAnimationPlayer* player = PoseSource(*r))
            d.pose.Evaluate(*model, player->currentClip(), player->clipTime());
        else
            d.pose.Evaluate(*model, -1, 0);
        // The pose object is shared by all renderers, so its parts must be used up before the next
        // Evaluate.
        const std::vector<glm::mat4>& parts = d.pose.parts();
        for (size_t i = 0; i < parts.size(); ++i) {
            const ModelData::Part& part = model->parts[i];
            // Primary and Secondary take the renderer's material colours; other parts keep the
            // colour stored in the model. The renderer's own colour then tints them all, and its
            // alpha can make the whole model translucent.
            glm::vec4 color = part.colorSource == ModelData::ColorSource::Primary     ? r->material.primary
                              : part.colorSource == ModelData::ColorSource::Secondary ? r->material.secondary
                                                                                      : part.color;
            RenderBatch::List& list = part.radius < smallPart ? batch_.Distant(part.shape) : batch_[part.shape];
            // A part casts a shadow only if both the renderer and the part allow it.
            Push(list, ModelPose::Compose(world, parts[i]), color * r->color, r->castShadows && part.castsShadow);
        }
    }

    // Added after the culling loop, so the ground slabs are neither culled nor considered for low
    // detail.
    if (atmosphere) AddAtmosphere(batch_, *atmosphere);
    d.AddParticles(batch_, frustum, forward);

    stats_.instances = int(batch_.instanceCount());
    stats_.particles = int(batch_.particles.size());
    stats_.prepareMs = Ms(start, Clock::now());
    prepared_ = true;
    return true;
}

// The batch stays prepared, so calling this again redraws the same frame.
void SceneRenderer::Draw() {
    if (!prepared_ || !impl_->pipeline.ready()) return;
    const Clock::time_point start = Clock::now();
    stats_.drawCalls = impl_->pipeline.Draw(batch_);
    stats_.drawMs = Ms(start, Clock::now());
}

} // namespace korvath
