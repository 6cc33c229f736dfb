// The renderer on the largest battle: 600 part-model units (two armies of
// footmen and riders, each 14 to 18 parts on a mix of clips) on a ground
// plane with trees, rocks and walls, and about 200 living particles.
//   BM_RenderFrame/1: Prepare and Draw, finished with glFinish (a whole frame under Mesa); /0 without shadows
//   BM_RenderPrepare: the scene walk, culling, posing and batching only, no GL
// Needs an OpenGL context: uses SDL's offscreen driver when there is no display.

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screenshot.h"

namespace korvath {
namespace {

using nlohmann::json;

// 300 units at 30 to a rank make ten ranks per army. Every fifth unit is a rider, so the two
// armies hold 120 riders of 17 parts and 480 footmen of 14, which is 8,760 parts for the renderer
// to pose, cull and batch.
constexpr int kUnitsPerArmy = 300;
constexpr int kEffects = 10;
// BuildBattle picks from these names by index, so each must also stand in Clips and in the clip
// table that BuildBattle gives every player.
const char* const kClips[] = {"idle", "run", "attack", "sweepfall"};

// Builds one entry of a model's part list. color is either an RGBA array or the word "primary" or
// "secondary", which leaves the choice to the unit's Material, so both armies can share one model.
// An empty parent marks the root.
json Part(const char* name, const char* parent, const char* shape, glm::vec3 pivot, glm::vec3 size, json color,
          glm::vec3 offset = {0, 0, 0}) {
    return {{"name", name}, {"parent", parent}, {"shape", shape}, {"pivot", {pivot.x, pivot.y, pivot.z}},
            {"rotation", {0, 0, 0}}, {"offset", {offset.x, offset.y, offset.z}}, {"size", {size.x, size.y, size.z}},
            {"color", color}};
}

// A track of three keys, each a time followed by x, y and z: rest, full swing at half the length,
// rest again. Swing("armR", 40, 0.6f) gives 0 degrees at 0 s, 40 at 0.3 s and 0 at 0.6 s. Ending
// on the starting pose lets the clip loop without a jump.
json Swing(const char* part, float degrees, float length) {
    return {{"part", part}, {"property", "rotation"},
            {"keys", {{0, 0, 0, 0}, {length * 0.5f, degrees, 0, 0}, {length, 0, 0, 0}}}};
}

// The clip set both models share, with the part names passed in because the skeletons differ.
// Lengths and loop flags are repeated in BuildBattle's clip table, so change both together. The
// fall is the one clip that does not loop and does not return to its first key: it ends with the
// body turned by 85 degrees.
json Clips(const char* armR, const char* armL, const char* legR, const char* legL, const char* body) {
    return json::array({
        {{"name", "idle"}, {"length", 2.0}, {"loop", true}, {"tracks", {Swing(armR, 6, 2), Swing(armL, -6, 2)}}},
        {{"name", "run"}, {"length", 0.6}, {"loop", true},
         {"tracks", {Swing(armR, 40, 0.6f), Swing(armL, -40, 0.6f), Swing(legR, -45, 0.6f), Swing(legL, 45, 0.6f)}}},
        {{"name", "attack"}, {"length", 1.0}, {"loop", true}, {"tracks", {Swing(armR, -110, 1), Swing(body, 10, 1)}}},
        {{"name", "sweepfall"}, {"length", 0.8}, {"loop", false},
         {"tracks", {{{"part", body}, {"property", "rotation"}, {"keys", {{0, 0, 0, 0}, {0.8, -85, 0, 0}}}},
                     {{"part", body}, {"property", "position"}, {"keys", {{0, 0, 0, 0}, {0.8, 0, -0.6, 0}}}}}}},
    });
}

// Each limb's offset is about half its length downwards, such as -0.27 for a leg 0.55 long, so the
// shape hangs below its pivot and Swing turns it from the hip or shoulder.
json Footman() {
    const json skin = {0.9, 0.75, 0.6, 1}, steel = {0.6, 0.62, 0.66, 1}, leather = {0.4, 0.28, 0.18, 1};
    json parts = json::array({
        Part("body", "", "box", {0, 1.0f, 0}, {0.5f, 0.6f, 0.3f}, "primary", {0, 0.25f, 0}),
        Part("belt", "body", "box", {0, 0, 0}, {0.52f, 0.1f, 0.32f}, leather),
        Part("head", "body", "sphere", {0, 0.75f, 0}, {0.3f, 0.32f, 0.3f}, skin),
        Part("helmet", "head", "box", {0, 0.1f, 0}, {0.32f, 0.14f, 0.32f}, steel),
        Part("armR", "body", "capsule", {0.32f, 0.5f, 0}, {0.13f, 0.5f, 0.13f}, "primary", {0, -0.22f, 0}),
        Part("handR", "armR", "sphere", {0, -0.48f, 0}, {0.12f, 0.12f, 0.12f}, skin),
        Part("sword", "handR", "box", {0, 0, 0.1f}, {0.05f, 0.05f, 0.8f}, steel, {0, 0, 0.35f}),
        Part("armL", "body", "capsule", {-0.32f, 0.5f, 0}, {0.13f, 0.5f, 0.13f}, "primary", {0, -0.22f, 0}),
        Part("shield", "armL", "cylinder", {-0.08f, -0.3f, 0.05f}, {0.45f, 0.05f, 0.45f}, "secondary"),
        Part("legR", "body", "capsule", {0.13f, 0, 0}, {0.16f, 0.55f, 0.16f}, leather, {0, -0.27f, 0}),
        Part("footR", "legR", "box", {0, -0.55f, 0.05f}, {0.16f, 0.08f, 0.26f}, leather),
        Part("legL", "body", "capsule", {-0.13f, 0, 0}, {0.16f, 0.55f, 0.16f}, leather, {0, -0.27f, 0}),
        Part("footL", "legL", "box", {0, -0.55f, 0.05f}, {0.16f, 0.08f, 0.26f}, leather),
        Part("cape", "body", "box", {0, 0.45f, -0.17f}, {0.46f, 0.7f, 0.03f}, "secondary", {0, -0.3f, 0}),
    });
    // The units find the model by this name, so it must match the mesh name set in BuildBattle.
    return {{"name", "Bench_Footman"}, {"parts", parts}, {"clips", Clips("armR", "armL", "legR", "legL", "body")}};
}

// The root here is the horse and the body is its child, so the attack and fall clips, which move
// the body, leave the horse standing.
json Rider() {
    const json horse = {0.45, 0.32, 0.22, 1}, skin = {0.9, 0.75, 0.6, 1}, wood = {0.5, 0.38, 0.25, 1};
    json parts = json::array({
        Part("horse", "", "box", {0, 1.1f, 0}, {0.5f, 0.5f, 1.3f}, horse),
        Part("neck", "horse", "box", {0, 0.3f, 0.6f}, {0.28f, 0.6f, 0.3f}, horse, {0, 0.2f, 0.05f}),
        Part("muzzle", "neck", "box", {0, 0.5f, 0.15f}, {0.22f, 0.22f, 0.45f}, horse, {0, 0, 0.15f}),
        Part("legFR", "horse", "capsule", {0.18f, -0.2f, 0.5f}, {0.12f, 0.8f, 0.12f}, horse, {0, -0.4f, 0}),
        Part("legFL", "horse", "capsule", {-0.18f, -0.2f, 0.5f}, {0.12f, 0.8f, 0.12f}, horse, {0, -0.4f, 0}),
        Part("legBR", "horse", "capsule", {0.18f, -0.2f, -0.5f}, {0.12f, 0.8f, 0.12f}, horse, {0, -0.4f, 0}),
        Part("legBL", "horse", "capsule", {-0.18f, -0.2f, -0.5f}, {0.12f, 0.8f, 0.12f}, horse, {0, -0.4f, 0}),
        Part("tail", "horse", "box", {0, 0.1f, -0.65f}, {0.08f, 0.45f, 0.08f}, horse, {0, -0.2f, 0}),
        Part("saddle", "horse", "box", {0, 0.27f, 0}, {0.54f, 0.06f, 0.5f}, "secondary"),
        Part("body", "horse", "box", {0, 0.55f, 0}, {0.45f, 0.55f, 0.28f}, "primary", {0, 0.2f, 0}),
        Part("head", "body", "sphere", {0, 0.7f, 0}, {0.28f, 0.3f, 0.28f}, skin),
        Part("plume", "head", "box", {0, 0.2f, 0}, {0.05f, 0.18f, 0.2f}, "secondary"),
        Part("armR", "body", "capsule", {0.3f, 0.45f, 0}, {0.12f, 0.45f, 0.12f}, "primary", {0, -0.2f, 0}),
        Part("spear", "armR", "cylinder", {0, -0.42f, 0.1f}, {0.05f, 1.8f, 0.05f}, wood, {0, 0.3f, 0}),
        Part("armL", "body", "capsule", {-0.3f, 0.45f, 0}, {0.12f, 0.45f, 0.12f}, "primary", {0, -0.2f, 0}),
        Part("legR", "body", "capsule", {0.24f, 0, 0.1f}, {0.14f, 0.45f, 0.14f}, "secondary", {0, -0.2f, 0}),
        Part("legL", "body", "capsule", {-0.24f, 0, 0.1f}, {0.14f, 0.45f, 0.14f}, "secondary", {0, -0.2f, 0}),
    });
    // The run clip gets a front right and a back left leg of the horse, a diagonal pair, in place
    // of the rider's own legs. The other two horse legs stay still.
    return {{"name", "Bench_Rider"}, {"parts", parts}, {"clips", Clips("armR", "armL", "legFR", "legBL", "body")}};
}

// Places one static mesh in the current World, which must exist by now. The renderer component is
// returned so that a caller can change it further, as the ground does with its shadow flag.
MeshRenderer& Solid(const char* name, const char* mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 color,
                    glm::vec3 euler = {0, 0, 0}) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    o.transform().SetLocalScale(scale);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    return r;
}

// The battlefield: ground, props, two armies and their dust and sparks.
void BuildBattle() {
    std::string error;
    // Both models go into the library before any unit names them as its mesh. A model that fails
    // to parse ends the program, since timings without it would describe a much lighter scene.
    for (const json& model : {Footman(), Rider()}) {
        auto parsed = ModelData::Parse(model, error);
        if (!parsed) {
            Log::Error("render_bench: ", error);
            std::abort();
        }
        ModelLibrary::Current().Add(model["name"], std::move(*parsed));
    }

    // SceneRenderer is given only a size, so the view has to come from this camera in the world.
    // The position is set before LookAt, because the direction depends on it.
    GameObject& eye = GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 26, -36});
    eye.transform().LookAt(glm::vec3(0, 0, 2));
    eye.AddComponent<Camera>().fieldOfView = 55;

    Solid("Ground", "Plane", {0, 0, 0}, {160, 1, 160}, {0.36f, 0.52f, 0.26f, 1}).castShadows = false;
    // Forty trees in four rows of ten, two behind each army. The i % 3 term shifts trees that
    // share an x: number 3 stands at (-25, -30) and number 13 at (-25, -24).
    for (int i = 0; i < 40; ++i) {
        float x = -70.0f + float(i % 10) * 15.0f, z = (i < 20 ? -30.0f : 32.0f) + float(i % 3) * 6.0f;
        Solid("Trunk", "Cylinder", {x, 1, z}, {0.5f, 1, 0.5f}, {0.45f, 0.3f, 0.15f, 1});
        Solid("Crown", "Sphere", {x, 3, z}, {2.4f, 2.8f, 2.4f}, {0.2f, 0.45f, 0.2f, 1});
    }
    // Rocks alternate between z 12 and -12, inside the ranks, each with its own turn and tilt.
    for (int i = 0; i < 20; ++i)
        Solid("Rock", "Box", {-45.0f + float(i) * 4.7f, 0.3f, (i % 2 ? -1.0f : 1.0f) * 12}, {1.2f, 0.7f, 0.9f},
              {0.5f, 0.5f, 0.5f, 1}, {0, float(i) * 37.0f, float(i % 5) * 4.0f});
    for (int i = 0; i < 8; ++i)
        Solid("Wall", "Box", {-28.0f + float(i) * 8, 1.5f, 26}, {7.8f, 3, 1}, {0.62f, 0.58f, 0.5f, 1});

    const Material player{"player", {0.20f, 0.42f, 0.85f, 1}, {0.85f, 0.78f, 0.35f, 1}};
    const Material enemy{"enemy", {0.80f, 0.16f, 0.14f, 1}, {0.20f, 0.18f, 0.16f, 1}};
    // Ranks run backwards from z -4 and 4, with 30 units 1.5 apart in each. Unit 47 is in column
    // 17 of rank 1, so it stands at x 3.5 and z -5.6, or 5.6 in the second army. The integer
    // division i / 30 is what gives the rank.
    for (int army = 0; army < 2; ++army)
        for (int i = 0; i < kUnitsPerArmy; ++i) {
            const bool rider = i % 5 == 0;
            GameObject& unit = GameObject::Create("Unit");
            float x = -22.0f + float(i % 30) * 1.5f, z = (army == 0 ? -4.0f : 4.0f) + float(i / 30) * (army == 0 ? -1.6f : 1.6f);
            unit.transform().SetPosition({x, 0, z});
            // The models face +z, so the second army is turned round to face the first.
            unit.transform().SetEulerAngles({0, army == 0 ? 0.0f : 180.0f, 0});
            GameObject& model = GameObject::Create("Model", &unit.transform());
            MeshRenderer& look = model.AddComponent<MeshRenderer>();
            look.mesh = rider ? "Bench_Rider" : "Bench_Footman";
            look.material = army == 0 ? player : enemy;
            auto& clips = model.AddComponent<ModelAnimationPlayer>();
            clips.clips = {{"idle", 2, true}, {"run", 0.6f, true}, {"attack", 1, true}, {"sweepfall", 0.8f, false}};
            // Since 7 leaves 3 when divided by 4, neighbours step through all four clips and each
            // clip gets 75 units per army. Adding army gives units with the same index different
            // clips.
            clips.Play(kClips[(i * 7 + army) % 4]);
            // Starts the clips 0 to 0.8 s in, so units on the same clip do not all share one pose.
            clips.Step(float(i % 17) * 0.05f);
        }

    for (int i = 0; i < kEffects; ++i) {
        GameObject& fx = GameObject::Create("Dust");
        fx.transform().SetPosition({-18.0f + float(i) * 4, 0.3f, i % 2 ? 2.0f : -2.0f});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.shape = ParticleSystem::Shape::Hemisphere;
        ps.shapeRadius = 0.8f;
        ps.startSpeed = 1.2f;
        ps.startSize = 0.35f;
        ps.startLifetime = 1;
        // 20 particles a second living 1 s leave about 20 alive per effect, or 200 over the ten.
        ps.rateOverTime = 20;
        ps.startColor = i % 2 ? glm::vec4(0.75f, 0.68f, 0.55f, 0.8f) : glm::vec4(1.0f, 0.6f, 0.2f, 0.9f);
        ps.gravityModifier = 0.1f;
    }
    // The 1.5 s must stay longer than the particles' 1 s lifetime, or the timed frames would see
    // the count still growing.
    World::Current().StepSeconds(1.5);  // effects at their steady count
}

// The world is declared first because BuildBattle creates its objects in it, and it is destroyed
// last, after the renderer and the display.
struct Session {
    World world{WorldOptions{std::nullopt, {}, 7}};
    Display display;
    SceneRenderer renderer;
    bool ok = false;

    explicit Session(benchmark::State& state) {
        Log::SetConsoleLevel(LogLevel::Error);
        // This must come before the display opens, when SDL picks its driver. The final 0 keeps a
        // driver the user has already set.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        DisplayOptions options;
        // With vsync on, frame times could be held to the screen's refresh interval.
        options.vsync = false;
        options.resizable = false;
        // Init runs only once Open has succeeded, because it needs the GL context. SkipWithError
        // does not leave the function, so the return keeps ok false and the benchmarks must test
        // it.
        if (!display.Open(options) || !renderer.Init()) {
            state.SkipWithError("no OpenGL context for the renderer");
            return;
        }
        BuildBattle();
        ok = true;
    }
    ~Session() {
        // GL objects have to be released while their context exists, so the renderer goes before
        // the display.
        renderer.Shutdown();
        display.Close();
    }
    // The counters describe the last frame prepared, not an average, so call this after the timed
    // loop.
    void Report(benchmark::State& state) const {
        const RenderStats& s = renderer.stats();
        state.counters["instances"] = double(s.instances);
        state.counters["particles"] = double(s.particles);
        state.counters["drawCalls"] = double(s.drawCalls);
        state.counters["culled"] = double(s.culled);
        size_t lowDetail = 0, casters = 0;
        for (const RenderBatch::List& l : renderer.batch().distant) lowDetail += l.size();
        // Shadow casters are summed over the full-detail and the distant lists, while lowDetail
        // counts the distant ones alone.
        for (const auto* set : {&renderer.batch().lists, &renderer.batch().distant})
            for (const RenderBatch::List& l : *set) casters += l.casters.size();
        state.counters["lowDetail"] = double(lowDetail);
        state.counters["casters"] = double(casters);
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Session session(state);
    if (!session.ok) return;
    const glm::ivec2 size = session.display.Size();
    session.renderer.shadows = state.range(0) != 0;
    for (auto _ : state) {
        // The world step moves the animations and particles on but is kept out of the measured
        // time.
        state.PauseTiming();
        session.world.Step(World::kSimulationFrame);
        state.ResumeTiming();
        session.display.BeginFrame();
        session.renderer.Render(size);
        // GL calls may only queue work; waiting here puts the drawing itself into the measured
        // time.
        glFinish();
    }
    // A look at what was measured: KORVATH_RENDER_BENCH_SHOT=frame.png.
    if (const char* shot = std::getenv("KORVATH_RENDER_BENCH_SHOT")) {
        // Read after the loop, so it costs no measured time. Every run saves to the same path.
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (session.display.ReadPixels(rgba, w, h)) Screenshot::SavePng(shot, rgba, w, h);
    }
    session.Report(state);
}
// Argument: shadow map on (1) or off (0).
BENCHMARK(BM_RenderFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// Nothing is drawn here, so there is no glFinish, but Session still opens a display because the
// renderer's Init needs one.
void BM_RenderPrepare(benchmark::State& state) {
    Session session(state);
    if (!session.ok) return;
    const glm::ivec2 size = session.display.Size();
    for (auto _ : state) {
        state.PauseTiming();
        session.world.Step(World::kSimulationFrame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(session.renderer.Prepare(size));
    }
    session.Report(state);
}
BENCHMARK(BM_RenderPrepare)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
} // namespace korvath

BENCHMARK_MAIN();
