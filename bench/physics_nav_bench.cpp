// One 1/60 s battle frame of a melee: the crowd update plus the physics steps
// that fall into the frame. Two armies walk into each other; a unit whose
// trigger touches an enemy stands and fights (isStopped), as the game's
// navigator does, the others keep pressing on. Every unit is a kinematic
// capsule, a box trigger and an agent, and no component handles OnTriggerStay.
//
// Cheap, the settings the game uses:
//   triggers      TriggerTest::Bounds (bounding boxes; Physics::Overlap where a hit must be exact)
//   avoidance     NavAvoidance::Low for every unit (the NavAgent default)
//   crowd         the NavCrowdSettings defaults: collisionQueryRadii 3, skipLonelyAvoidance
//                 on, retargetSlideDistance 3, pushApartIterations 4, restStanding on,
//                 steerEveryFrames 3
//   navigation    prediction time 0.5 s, 5000 path-finding iterations per frame
// What keeps it cheap inside the engine: colliders that did not move are not
// synced and rest asleep in Bullet; Stay goes only to components that override
// it; contacts are flat vectors, radix-sorted, reused every step; a stopped or
// arrived agent skips avoidance sampling and looks only for the neighbours touching it;
// once halted it sits the crowd update out; a walker steers on one frame in three
// and coasts in between; a pushed unit still inside its polygon skips the mesh slide.
// Defaults: the libraries' plain defaults (exact triggers, high-quality avoidance, every
// agent steered every frame).
//
// Medians (ms per frame, 150 / 300 / 500 units) of this workload on a busy shared
// machine, before and after that work, the two builds run in turn:
//   before   0.88 / 3.29 / 6.51
//   after    0.47 / 3.01 / 5.44   (0.42 / 1.8 / 4.1 in a quiet spell)
// navMs alone, cheap, 150 / 300 / 500 units: 0.33 / 1.05 / 1.97 before resting and
// steering in turns, 0.15 / 0.47 / 0.95 after (defaults at 500: 1.72, unchanged).
// Still short of 2.5 ms at 500: the crowd's neighbour queries and avoidance
// sampling, and Bullet's pair bookkeeping for moving triggers, are what is left.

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

void BuildBattle(int units, bool cheap) {
    GameObject& map = GameObject::Create("Map");
    GameObject& ground = GameObject::Create("Ground", &map.transform());
    ground.AddComponent<MeshCollider>().SetPlane(120, 120);
    auto& surface = map.AddComponent<NavSurface>();
    surface.BuildNavMesh();

    NavMesh::SetAvoidancePredictionTime(0.5f);
    NavMesh::SetPathfindingIterationsPerFrame(5000);
    if (cheap) {
        Physics::SetTriggerTest(TriggerTest::Bounds);
        NavMesh::SetCrowdSettings(NavCrowdSettings{});
    } else {
        Physics::SetTriggerTest(TriggerTest::Exact);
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
        if (!cheap) agent.avoidance = NavAvoidance::High;
        u.AddComponent<Melee>();
        u.AddComponent<Charge>().goal = {x, 0, side ? -30.0f : 30.0f};
    }
}

void RunMelee(benchmark::State& state, bool cheap) {
    World world(WorldOptions{std::nullopt, {}, 7});
    BuildBattle(int(state.range(0)), cheap);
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
