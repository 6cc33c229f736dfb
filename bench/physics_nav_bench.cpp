// One 1/60 s battle frame of a melee: the crowd update plus the physics steps
// that fall into the frame. Two armies walk into each other; a unit whose
// trigger touches an enemy stands and fights (isStopped), as the game's
// navigator does, the others keep pressing on. Every unit is a kinematic
// capsule, a box trigger and an agent, and no component handles OnTriggerStay.
// Each repetition builds the battle, lets the lines meet (6 s), then times 2 s.
//
// BM_MeleeFrame runs the settings the game uses, which are the engine's defaults:
//   triggers      TriggerTest::Exact (the shapes themselves, tested by ShapeOverlap)
//   avoidance     NavAvoidance::Low (the NavAgent default)
//   crowd         NavCrowdSettings defaults: collisionQueryRadii 3, skipLonelyAvoidance,
//                 retargetSlideDistance 3, pushApartIterations 4, restStanding,
//                 steerEveryFrames 3
//   navigation    prediction time 0.5 s, 5000 path-finding iterations per frame (GameRule)
// BM_MeleeFrameDefaults keeps the physics but runs the crowd as the library would
// by itself: high-quality avoidance, a neighbour reach of 12 radii, every agent
// steered every frame, no resting, no push-apart.
//
// What makes it cheap:
//   physics     triggers live outside Bullet: their pairs come from TriggerBroadphase,
//               rebuilt each step (no pair bookkeeping for a crowd that moves every
//               step), in key order (no sorting), with the layer and same-body rules
//               applied before any test; exact tests of boxes, spheres and capsules
//               are analytic, with a quick answer for deep overlaps; a walking crowd's
//               proxies refresh their bounds in Bullet only when a body is dynamic or
//               a ray is cast; Stay goes only to objects with a handler.
//   navigation  a stopped or arrived agent skips avoidance sampling and, once halted,
//               sits the crowd update out; a walker steers on one frame in three and
//               coasts in between; a pushed unit inside its polygon skips the mesh slide.
//   frame loop  FixedUpdate, Update and LateUpdate go only to classes that override them.
//
// Medians, ms per frame at 150 / 300 / 500 units, on this 2-core machine (shared, so
// figures swing by 10 to 20 percent):
//   at the start of this work (Bounds triggers)    0.5  / 1.85 / 4.7
//   now, the game's settings                       0.37 / 1.28 / 2.25 to 2.47
//     of which navigation                          0.14 / 0.53 / 0.95
//     of which physics                             0.17 / 0.46 / 0.81 to 0.97
//   now, the library's own crowd (at 500)          2.6 to 3.0
// Exact triggers cost 13.5 ms per frame at 500 through Bullet's narrowphase.

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {
namespace {

// Counts the enemy colliders its unit touches, as the game's melee code looks at them.
struct Melee : Behaviour {
    int enemies = 0;
    void OnTriggerEnter(Collider& c) override { enemies += c.gameObject().name != gameObject().name; }
    void OnTriggerExit(Collider& c) override { enemies -= c.gameObject().name != gameObject().name; }
};

// The game's navigator: a unit with an enemy in reach stands and fights; the others
// chase the enemy line with a new destination every frame.
struct Charge : Behaviour {
    glm::vec3 goal{0};
    NavAgent* agent = nullptr;
    Melee* melee = nullptr;
    void Start() override {
        agent = GetComponent<NavAgent>();
        melee = GetComponent<Melee>();
    }
    void Update() override {
        if (!agent || !melee) return;
        agent->isStopped = melee->enemies > 0;
        if (!agent->isStopped) agent->SetDestination(goal + glm::vec3(0.3f * float(Time::frameCount() % 5), 0, 0));
    }
};

void BuildBattle(int units, bool gameSettings) {
    GameObject& map = GameObject::Create("Map");
    GameObject& ground = GameObject::Create("Ground", &map.transform());
    ground.AddComponent<MeshCollider>().SetPlane(120, 120);
    auto& surface = map.AddComponent<NavSurface>();
    surface.BuildNavMesh();

    NavMesh::SetAvoidancePredictionTime(0.5f);
    NavMesh::SetPathfindingIterationsPerFrame(5000);
    Physics::SetTriggerTest(TriggerTest::Exact);
    if (gameSettings) {
        NavMesh::SetCrowdSettings(NavCrowdSettings{});
    } else {
        NavCrowdSettings plain;
        plain.collisionQueryRadii = 12;
        plain.skipLonelyAvoidance = false;
        plain.retargetSlideDistance = 0;
        plain.pushApartIterations = 0;
        plain.restStanding = false;
        plain.steerEveryFrames = 1;
        NavMesh::SetCrowdSettings(plain);
    }
    const int perSide = units / 2;
    const int columns = 25;
    for (int i = 0; i < units; ++i) {
        int side = i < perSide ? 0 : 1;
        int k = side ? i - perSide : i;
        float x = (float(k % columns) - columns / 2.0f) * 1.4f;
        float z = (side ? 8.0f : -8.0f) + (side ? 1.0f : -1.0f) * float(k / columns) * 1.4f;
        GameObject& u = GameObject::Create(side ? "Enemy" : "Knight");
        u.transform().SetPosition({x, 0, z});
        u.AddComponent<Rigidbody>().isKinematic = true;
        auto& capsule = u.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        capsule.radius = 0.5f;
        auto& box = u.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.center = {0, 1, 0};
        box.size = {1.2f, 1.6f, 1.2f};
        auto& agent = u.AddComponent<NavAgent>();
        agent.speed = 4;
        agent.radius = 0.5f;
        if (!gameSettings) agent.avoidance = NavAvoidance::High;
        u.AddComponent<Melee>();
        u.AddComponent<Charge>().goal = {x, 0, side ? -30.0f : 30.0f};
    }
}

void RunMelee(benchmark::State& state, bool gameSettings) {
    World world(WorldOptions{std::nullopt, {}, 7});
    BuildBattle(int(state.range(0)), gameSettings);
    world.StepSeconds(6);  // the lines have met and are pressing into each other
    world.SetServiceTiming(true);
    auto& physics = world.Service<PhysicsWorld>();
    auto& nav = world.Service<NavWorld>();
    physics.busySeconds = nav.busySeconds = 0;
    for (auto _ : state) world.Step(World::kSimulationFrame);
    const double frames = double(state.iterations());
    state.counters["physicsMs"] = physics.busySeconds * 1000 / frames;
    state.counters["navMs"] = nav.busySeconds * 1000 / frames;
    state.counters["units"] = double(state.range(0));
    state.counters["triggerPairs"] = double(world.Service<PhysicsWorld>().triggerPairCount());
}

void BM_MeleeFrame(benchmark::State& state) { RunMelee(state, true); }
void BM_MeleeFrameDefaults(benchmark::State& state) { RunMelee(state, false); }

BENCHMARK(BM_MeleeFrame)->Arg(150)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MeleeFrameDefaults)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(120)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
} // namespace korvath

BENCHMARK_MAIN();
