#pragma once
// World: one running game: its objects, scenes, clocks, routines, random
// generator and preferences. It is the thread's current world from
// construction to destruction, so two worlds can run side by side on two
// threads. Step() runs one frame, in this order:
//   1. fixed steps from accumulated game time: FixedUpdate, services' FixedStep
//      (physics and its trigger callbacks), routines waiting for a fixed step;
//   2. Start of components not yet started, then Update; services' AfterUpdate;
//   3. routines waiting for a frame, a time or a condition;
//   4. LateUpdate;
//   5. destruction queue (OnDisable, OnDestroy, removal), then scene loads.
// Presentation is the program's own, after Step(). Hooks run in the order in
// which objects, and within an object its components, were created.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/WorldService.h"

namespace korvath {

class PreferenceStore;
class RandomGenerator;
class Scene;

struct WorldOptions {
    // Where saves and preferences go; none: no preference store (pure simulations).
    std::optional<std::filesystem::path> dataDir;
    // The content package the world runs on.
    std::filesystem::path contentDir;
    uint32_t seed = 0;
    // Each frame lets its unscaled time run on the thread's set clock (Clock::Run),
    // so a simulation's days and timers pass as a watching player's would.
    bool clockRunsWithFrames = false;
};

class World {
public:
    static constexpr float kSimulationFrame = 1.0f / 60.0f;

    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The thread's current world; asserts that there is one.
    static World& Current();
    static World* TryCurrent();

    void Step(float unscaledDeltaTime);
    void StepFrames(int frames, float dt = kSimulationFrame);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds, float dt = kSimulationFrame);

    const WorldOptions& options() const { return options_; }
    RandomGenerator& random();
    // Null when the world has no data folder.
    PreferenceStore* preferences();

    // The world's service of type S, made on first use; services are stepped in that order.
    template <class S> S& Service();
    template <class S> S* FindService() const;

    size_t objectCount() const;

    // Times every service hook into its busySeconds (off by default: two
    // clock reads per hook are for benchmarks, not for the game).
    void SetServiceTiming(bool on);

    struct State;  // everything the core's classes share; defined in the .cpp files
    State& state() { return *state_; }

private:
    WorldService* FindService(std::type_index id) const;
    WorldService& AddService(std::type_index id, std::unique_ptr<WorldService> service);

    WorldOptions options_;
    std::unique_ptr<State> state_;
};

template <class S> S& World::Service() {
    if (auto* s = FindService(typeid(S))) return static_cast<S&>(*s);
    return static_cast<S&>(AddService(typeid(S), std::make_unique<S>()));
}

template <class S> S* World::FindService() const { return static_cast<S*>(FindService(typeid(S))); }

} // namespace korvath
