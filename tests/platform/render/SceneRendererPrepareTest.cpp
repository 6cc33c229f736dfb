// What the renderer batches from a scene, without GL: which renderers count,
// culling by bounds, part models expanded into coloured, posed parts, shadow
// and see-through lists, low detail far away, and particles far to near.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/content/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Tests build a small world from game objects, call Prepare on the fixture's renderer and read
// back the batch and the stats, so no draw call is needed. The helpers place a camera, add mesh
// renderers and register a part model; they must run before Prepare, which takes in the scene as
// it stands at that moment. Batches are indexed by primitive and then split into casters, opaque
// and translucent lists, with a parallel set for distant instances. Some tests change the scene
// and call Prepare again, which replaces the earlier batch, so counts do not add up over calls.
const glm::ivec2 kViewport{320, 240};

class SceneRendererPrepareTest : public test::WorldTest {
protected:
    void MakeCamera() {
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        // Unrotated, the camera looks along +z, so an object's depth is its z plus 10. The
        // culling, low-detail and particle-order tests rely on this.
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Camera>();
    }
    MeshRenderer& Make(const std::string& mesh, glm::vec3 at, Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(mesh, parent);
        // The position is set after parenting and is in world space: the soldier made at x = 1
        // under a unit at x = 1 has its body at x = 1, not 2.
        o.transform().SetPosition(at);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        return r;
    }
    // A soldier: a primary body, a secondary shield and a fixed-colour head that a "raise" clip lifts.
    void AddSoldier() {
        std::string error;
        // Pivots are relative to the parent part, so the head rests at 1 + 0.8 = 1.8. Position
        // keys are time, x, y, z and are added to the rest pose: at 0.5 s the head is lifted by 1,
        // to 2.8.
        auto model = ModelData::Parse(nlohmann::json::parse(R"({"name": "Soldier", "parts": [
            {"name": "body", "shape": "box", "pivot": [0, 1, 0], "color": "primary"},
            {"name": "shield", "parent": "body", "shape": "cylinder", "pivot": [-0.5, 0, 0], "color": "secondary"},
            {"name": "head", "parent": "body", "shape": "sphere", "pivot": [0, 0.8, 0], "color": [0.9, 0.8, 0.7, 1]}],
          "clips": [{"name": "raise", "length": 1, "loop": false, "tracks": [
            {"part": "head", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}]}]})"),
                                      error);
        // A fatal assertion returns from this helper alone, so it protects the dereference below
        // but does not stop the calling test.
        ASSERT_TRUE(model) << error;
        ModelLibrary::Current().Add("Soldier", *model);
    }
    size_t Count(const RenderBatch::List& l) const { return l.size(); }

    SceneRenderer renderer_;
};

TEST_F(SceneRendererPrepareTest, WithoutAMainCameraNothingIsPrepared) {
    // The box would be drawable, so the false result comes from the missing camera and not from an
    // empty scene.
    Make("Box", {0, 0, 0});
    EXPECT_FALSE(renderer_.Prepare(kViewport));
    EXPECT_EQ(renderer_.stats().instances, 0);
}

TEST_F(SceneRendererPrepareTest, OnlyEnabledRenderersOnActiveObjectsAreBatched) {
    MakeCamera();
    Make("Box", {0, 0, 0});
    Make("Box", {1, 0, 0}).gameObject().SetActive(false);
    Make("Box", {2, 0, 0}).SetEnabled(false);
    GameObject& hidden = GameObject::Create("Hidden");
    Make("Sphere", {0, 1, 0}, &hidden.transform());
    // The sphere's own object stays active; it drops out because its parent is inactive.
    hidden.SetActive(false);
    Make("Plane", {0, -1, 0}).color = {0.2f, 0.6f, 0.2f, 1};

    ASSERT_TRUE(renderer_.Prepare(kViewport));
    // The two are the first box and the plane.
    EXPECT_EQ(renderer_.stats().instances, 2);
    EXPECT_EQ(Count(renderer_.batch()[Primitive::Box]), 1u);
    EXPECT_EQ(Count(renderer_.batch()[Primitive::Sphere]), 0u);
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(renderer_.batch()[Primitive::Plane].casters.size(), 1u);
    EXPECT_EQ(renderer_.batch()[Primitive::Plane].casters[0].color, glm::vec4(0.2f, 0.6f, 0.2f, 1));
}

TEST_F(SceneRendererPrepareTest, RenderersOutsideTheViewAreCulledByTheirBounds) {
    MakeCamera();
    Make("Box", {0, 0, -12});                      // behind the camera
    Make("Box", {40, 0, 0});                       // far to the right
    Make("Box", {5.3f, 0, 0});                     // centre outside, edge inside the view
    Make("Box", {0, 0, 2000});                     // past the far plane
    MeshRenderer& wide = Make("Box", {16, 0, 0});  // its centre is out of view, its scale reaches in
    // Scaled to 20, the box spans x from 6 to 26, so culling by its centre or by its unscaled size
    // would lose it.
    wide.transform().SetLocalScale({20, 1, 1});

    ASSERT_TRUE(renderer_.Prepare(kViewport));
    EXPECT_EQ(renderer_.stats().culled, 3);
    EXPECT_EQ(renderer_.stats().instances, 2);
}

TEST_F(SceneRendererPrepareTest, APartModelIsOnePosedInstancePerPartInItsMaterialTimesTheTint) {
    MakeCamera();
    AddSoldier();
    GameObject& unit = GameObject::Create("Unit");
    unit.transform().SetPosition({1, 0, 0});
    auto& player = unit.AddComponent<ModelAnimationPlayer>();
    // Name, length and loop flag match the "raise" clip in the model's JSON.
    player.clips = {{"raise", 1, false}};
    MeshRenderer& soldier = Make("Soldier", {1, 0, 0}, &unit.transform());
    soldier.material = {"enemy", {0.8f, 0.16f, 0.14f, 1}, {0.2f, 0.18f, 0.16f, 1}};
    // The tint halves red alone: 0.8 becomes 0.4, 0.2 becomes 0.1 and the head's fixed 0.9 becomes
    // 0.45. Halving is exact in floating point, so the colours can be compared for equality.
    soldier.color = {0.5f, 1, 1, 1};

    ASSERT_TRUE(renderer_.Prepare(kViewport));
    const RenderBatch& b = renderer_.batch();
    ASSERT_EQ(b[Primitive::Box].casters.size(), 1u);
    ASSERT_EQ(b[Primitive::Cylinder].casters.size(), 1u);
    ASSERT_EQ(b[Primitive::Sphere].casters.size(), 1u);
    EXPECT_EQ(b[Primitive::Box].casters[0].color, glm::vec4(0.4f, 0.16f, 0.14f, 1));
    EXPECT_EQ(b[Primitive::Cylinder].casters[0].color, glm::vec4(0.1f, 0.18f, 0.16f, 1));
    EXPECT_EQ(b[Primitive::Sphere].casters[0].color, glm::vec4(0.45f, 0.8f, 0.7f, 1));
    // Placed by the object: the body's joint is a metre above the unit.
    EXPECT_EQ(b[Primitive::Box].casters[0].position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(b[Primitive::Sphere].casters[0].position(), glm::vec3(1, 1.8f, 0)) << "no clip yet: the rest pose";

    // The player on the parent poses the model: half way through "raise" the head is a metre up.
    player.Play("raise");
    Seconds(0.5);
    ASSERT_TRUE(renderer_.Prepare(kViewport));
    // The head rises 2 metres a second, so the tolerance of 0.05 allows about 25 ms of difference
    // in clip time.
    EXPECT_NEAR(renderer_.batch()[Primitive::Sphere].casters[0].position().y, 2.8f, 0.05f);
    EXPECT_EQ(renderer_.stats().instances, 3);
}

TEST_F(SceneRendererPrepareTest, ATemplateSetsTheRenderersMaterialAndShadowFlag) {
    MakeCamera();
    AddSoldier();
    auto prefab = Prefab::Parse(nlohmann::json::parse(R"({"name": "Model_101", "components": [
        {"type": "MeshRenderer", "mesh": "Soldier", "castShadows": false,
         "material": {"name": "player", "primary": [0.2, 0.42, 0.85, 1], "secondary": [0.85, 0.78, 0.35, 1]}}]})"),
                                "prefabs/Model_101.json");
    ASSERT_NE(prefab, nullptr);
    MeshRenderer* r = Instantiate(*prefab).GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->material.name, "player");
    EXPECT_FALSE(r->castShadows);

    ASSERT_TRUE(renderer_.Prepare(kViewport));
    // The body is the soldier's one box; the shield and head go to the cylinder and sphere lists.
    ASSERT_EQ(renderer_.batch()[Primitive::Box].opaque.size(), 1u);
    EXPECT_EQ(renderer_.batch()[Primitive::Box].opaque[0].color, glm::vec4(0.2f, 0.42f, 0.85f, 1));
    EXPECT_EQ(renderer_.batch()[Primitive::Box].casters.size(), 0u);
}

TEST_F(SceneRendererPrepareTest, ShadowlessAndSeeThroughRenderersGoToTheirOwnLists) {
    MakeCamera();
    Make("Box", {0, 0, 0});
    Make("Box", {1, 0, 0}).castShadows = false;
    // Alpha below one moves this box to the translucent list; its castShadows flag is left alone,
    // yet it must not appear among the casters.
    Make("Box", {2, 0, 0}).color = {1, 1, 1, 0.4f};

    ASSERT_TRUE(renderer_.Prepare(kViewport));
    const RenderBatch::List& boxes = renderer_.batch()[Primitive::Box];
    ASSERT_EQ(boxes.casters.size(), 1u);
    ASSERT_EQ(boxes.opaque.size(), 1u);
    ASSERT_EQ(boxes.translucent.size(), 1u);
    EXPECT_EQ(boxes.opaque[0].position().x, 1);
    EXPECT_EQ(boxes.translucent[0].position().x, 2);
}

TEST_F(SceneRendererPrepareTest, AFewPixelsTallIsDrawnInLowDetail) {
    MakeCamera();
    Make("Sphere", {0, 0, 0});
    // At depth 410 it is 41 times as far away as the first sphere and so 41 times smaller on
    // screen, yet still before the far plane. It must move to the distant set, not appear in both.
    Make("Sphere", {0, 0, 400});

    ASSERT_TRUE(renderer_.Prepare(kViewport));
    ASSERT_EQ(renderer_.batch()[Primitive::Sphere].size(), 1u);
    ASSERT_EQ(renderer_.batch().distant[size_t(Primitive::Sphere)].size(), 1u);
    EXPECT_EQ(renderer_.batch().distant[size_t(Primitive::Sphere)].casters[0].position().z, 400);
}

TEST_F(SceneRendererPrepareTest, LivingParticlesAreBatchedFarthestFirstAndFade) {
    MakeCamera();
    // The nearer effect is created first, so batching in creation order would fail the far-to-near
    // check.
    for (float z : {0.0f, 20.0f}) {
        GameObject& fx = GameObject::Create("Sparks");
        fx.SetActive(false);  // set up before it plays on waking
        fx.transform().SetPosition({0, 0, z});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.burstCount = 10;
        // With no steady emission the burst alone counts, giving exactly 10 particles per effect
        // and 20 in all.
        ps.rateOverTime = 0;
        ps.startSpeed = 0.5f;
        ps.startLifetime = 2;
        ps.startColor = {1, 0.5f, 0.1f, 1};
        fx.SetActive(true);
    }
    Frames(30);

    ASSERT_TRUE(renderer_.Prepare(kViewport));
    const std::vector<RenderBatch::Particle>& particles = renderer_.batch().particles;
    ASSERT_EQ(particles.size(), 20u);
    EXPECT_EQ(renderer_.stats().particles, 20);
    for (size_t i = 1; i < particles.size(); ++i)
        EXPECT_GE(particles[i - 1].positionSize.z, particles[i].positionSize.z) << i;
    // At speed 0.5 a particle travels about 0.25 in half a second, so the two groups stay near z =
    // 0 and z = 20 and cannot mix.
    EXPECT_GT(particles.front().positionSize.z, 15) << "the far effect comes first";
    // Half a second into a two-second life: still bright, already fading.
    EXPECT_GT(particles[0].color.a, 0.5f);
    EXPECT_LT(particles[0].color.a, 1.0f);
    // Fading changes alpha alone; the colour channels keep their start values exactly.
    EXPECT_EQ(glm::vec3(particles[0].color), glm::vec3(1, 0.5f, 0.1f));
}

// The plain's slabs, as (x from, z from, x to, z to) of their tops, and their height.
std::vector<glm::vec4> PlainTops(const RenderBatch& batch, float& top) {
    std::vector<glm::vec4> out;
    for (const RenderBatch::Instance& i : batch[Primitive::Box].opaque) {
        // The matrix diagonal gives the full size of a unit box, which holds only while the slabs
        // are unrotated.
        const glm::vec3 c = i.position(), half(0.5f * i.row0.x, 0.5f * i.row1.y, 0.5f * i.row2.z);
        top = c.y + half.y;
        out.push_back({c.x - half.x, c.z - half.z, c.x + half.x, c.z + half.z});
    }
    return out;
}

TEST_F(SceneRendererPrepareTest, AnAtmosphereBringsSkyHazeAndAPlainThatLeavesItsClearingOpen) {
    MakeCamera();
    EXPECT_TRUE(renderer_.Prepare(kViewport));
    EXPECT_FALSE(renderer_.batch().sky.on) << "without an atmosphere the clear colour shows";

    Atmosphere& air = GameObject::Create("Map").AddComponent<Atmosphere>();
    air.fogStart = 50;
    air.fogEnd = 200;
    air.groundHeight = -0.05f;
    ASSERT_TRUE(renderer_.Prepare(kViewport));
    const RenderBatch& batch = renderer_.batch();
    EXPECT_TRUE(batch.sky.on);
    EXPECT_EQ(batch.sky.horizon, glm::vec3(air.horizonColor));
    EXPECT_EQ(batch.sky.fogEnd, 200);
    float top = 0;
    // The corners are copied out, so they stay valid for comparison after the next Prepare
    // rebuilds the batch.
    std::vector<glm::vec4> whole = PlainTops(batch, top);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_NEAR(top, -0.05f, 1e-4f);
    EXPECT_GE(whole[0].z - whole[0].x, 2 * 200.0f) << "the plain reaches past the haze both ways";

    // With a clearing the plain rings it: its slabs cover the same square less the clearing, and none enters it.
    air.clearing = {-20, -30, 20, 30};
    ASSERT_TRUE(renderer_.Prepare(kViewport));
    std::vector<glm::vec4> ring = PlainTops(renderer_.batch(), top);
    ASSERT_EQ(ring.size(), 4u);
    float area = 0;
    for (const glm::vec4& r : ring) {
        area += (r.z - r.x) * (r.w - r.y);
        // Strict comparisons let a slab share an edge with the clearing without counting as inside
        // it.
        const bool inside = r.x < 20 && r.z > -20 && r.y < 30 && r.w > -30;
        EXPECT_FALSE(inside) << r.x << ", " << r.y << " to " << r.z << ", " << r.w;
    }
    const float side = whole[0].z - whole[0].x;
    // A gap between slabs would lower the summed area and an overlap would raise it. The clearing
    // takes 40 by 60, or 2400, from the square; for a side of 400 that would leave 157600.
    EXPECT_NEAR(area, side * side - 40 * 60, 1.0f);
}

} // namespace
} // namespace korvath
