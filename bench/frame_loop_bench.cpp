// The frame loop's own cost: 1,000 objects with 5 components each, every
// component with an empty Update and one running routine.

#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace korvath {
namespace {

struct Idle : Behaviour {
    void Start() override { StartRoutine(IETick()); }
    void Update() override {}
    Routine IETick() {
        while (true) co_await NextFrame();
    }
};
struct IdleB : Idle {};
struct IdleC : Idle {};
struct IdleD : Idle {};
struct IdleE : Idle {};

void BM_FrameLoop(benchmark::State& state) {
    World world(WorldOptions{std::nullopt, {}, 1});
    const int objects = int(state.range(0));
    for (int i = 0; i < objects; ++i) {
        GameObject& o = GameObject::Create("Unit");
        o.AddComponent<Idle>();
        o.AddComponent<IdleB>();
        o.AddComponent<IdleC>();
        o.AddComponent<IdleD>();
        o.AddComponent<IdleE>();
    }
    world.StepFrames(2);  // everything started, every routine waiting
    for (auto _ : state) world.Step(World::kSimulationFrame);
    // The Time column is the cost of one frame.
    state.counters["components"] = double(objects * 5);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace korvath

BENCHMARK_MAIN();
