// One 1/60 s battle frame of a melee: the crowd update plus the physics steps
// that fall into the frame. Two armies walk into each other and keep pushing
// at the enemy; every unit is a kinematic capsule, a box trigger and an agent.
// Cheap: the settings the game uses (see the note in the report);
// Defaults: the libraries' plain defaults (exact triggers, high-quality avoidance).

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace korvath {
namespace {

// Counts contacts as the game's melee code would look at them.
struct Melee : Behaviour {
    int touching = 0;
    void OnTriggerEnter(Collider&) override { ++touching; }
    void OnTriggerExit(Collider&) override { --touching; }
};

// Chases the enemy line: a new destination every frame, as the game's navigator does.
struct Charge : Behaviour {
    glm::vec3 goal{0};
    NavAgent* agent = nullptr;
    void Start() override { agent = GetComponent<NavAgent>(); }
    void Update() override {
        if (agent) agent->SetDestination(goal + glm::vec3(0.3f * float(Time::frameCount() % 5), 0, 0));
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
        NavCrowdSettings crowd;
        crowd.collisionQueryRadii = 3;  // a melee looks at the units next to it
        NavMesh::SetCrowdSettings(crowd);
    } else {
        Physics::SetTriggerTest(TriggerTest::Exact);
        NavCrowdSettings plain;
        plain.collisionQueryRadii = 12;
        plain.skipLonelyAvoidance = false;
        plain.retargetSlideDistance = 0;
        plain.pushApartIterations = 0;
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
        agent.avoidance = cheap ? NavAvoidance::Low : NavAvoidance::High;
        u.AddComponent<Melee>();
        u.AddComponent<Charge>().goal = {x, 0, side ? -30.0f : 30.0f};
    }
}

void RunMelee(benchmark::State& state, bool cheap) {
    World world(WorldOptions{std::nullopt, {}, 7});
    BuildBattle(int(state.range(0)), cheap);
    world.StepSeconds(6);  // the lines have met and are pressing into each other
    for (auto _ : state) world.Step(World::kSimulationFrame);
    state.counters["units"] = double(state.range(0));
    state.counters["triggerPairs"] = double(world.Service<PhysicsWorld>().triggerPairCount());
}

void BM_MeleeFrame(benchmark::State& state) { RunMelee(state, true); }
void BM_MeleeFrameDefaults(benchmark::State& state) { RunMelee(state, false); }

BENCHMARK(BM_MeleeFrame)->Arg(150)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MeleeFrameDefaults)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
} // namespace korvath

BENCHMARK_MAIN();
