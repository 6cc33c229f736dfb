// The world and its frame loop.

#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/clock/Clock.h"
#include "platform/core/HookGuard.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldState.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {
// Worlds on one thread nest: the constructor puts the new world here and keeps the one before it
// in its state, and the destructor puts that one back.
thread_local World* currentWorld = nullptr;
// Tolerance in seconds for comparing clocks summed up from many small steps, so that rounding
// cannot push a fixed step, a due destruction or the end of StepSeconds into the next frame.
constexpr double kStepEpsilon = 1e-9;
constexpr const char* kPreferencesFile = "preferences.json";
} // namespace

World::World(WorldOptions options) : options_(std::move(options)), state_(std::make_unique<State>()) {
    State& s = *state_;
    s.world = this;
    s.previous = currentWorld;
    currentWorld = this;

    s.random.InitState(int32_t(options_.seed));
    s.randomScope.emplace(s.random);
    // Without a data directory the store stays null: preferences() returns null, and both Step and
    // the destructor skip writing.
    if (options_.dataDir) {
        s.preferences = std::make_unique<PreferenceStore>(*options_.dataDir / kPreferencesFile);
        s.preferences->Load();
        s.preferencesScope.emplace(*s.preferences);
    }
    // Held apart from the scenes list, so a single load never unloads it; the destructor has to
    // empty it itself.
    s.keepAlive = std::make_unique<Scene>();
    s.keepAlive->name_ = "DontDestroyOnLoad";
    s.keepAlive->handle_ = -1;
    s.activeScene = &s.NewScene("Untitled");
}

World::~World() {
    State& s = *state_;
    assert(currentWorld == this && "worlds must end in the reverse order of their making, on their own thread");
    // Every object ends with its hooks, the keep-alive ones last; services go after the objects that use them.
    while (!s.scenes.empty()) s.UnloadScene(*s.scenes.back());
    while (!s.keepAlive->roots_.empty()) s.DestroyNow(s.keepAlive->roots_.back()->gameObject());
    s.CompactObjects();
    s.routines.clear();
    while (!s.services.empty()) s.services.pop_back();
    // Saved after objects and services are gone, so values they set while ending still reach the
    // file.
    if (s.preferences) s.preferences->Save();
    s.preferencesScope.reset();
    s.randomScope.reset();
    currentWorld = s.previous;
}

World& World::Current() {
    assert(currentWorld && "no World on this thread: make one before using objects, Time or scenes");
    return *currentWorld;
}

World* World::TryCurrent() { return currentWorld; }

RandomGenerator& World::random() { return state_->random; }

PreferenceStore* World::preferences() { return state_->preferences.get(); }

size_t World::objectCount() const {
    // Slots in the object list can be empty, so its size is no count.
    size_t n = 0;
    for (auto& o : state_->objects) n += o ? 1 : 0;
    return n;
}

WorldService* World::FindService(std::type_index id) const {
    for (auto& [type, service] : state_->services)
        if (type == id) return service.get();
    return nullptr;
}

WorldService& World::AddService(std::type_index id, std::unique_ptr<WorldService> service) {
    // The returned reference survives later additions, because the list owns services by pointer.
    // List order is also the order of their hooks in Step; the destructor removes them from the
    // back.
    state_->services.emplace_back(id, std::move(service));
    return *state_->services.back().second;
}

void World::State::RunStarts() {
    if (pendingStart.empty()) return;
    std::vector<Ref<Component>> batch;
    // Swapping empties the queue first: whatever a Start hook queues waits for the next RunStarts
    // and cannot disturb this loop.
    batch.swap(pendingStart);
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        Component* x = a.get();
        Component* y = b.get();
        // Components already destroyed sort behind the living ones, and two such count as equal,
        // which keeps the ordering valid for the sort.
        if (!x || !y) return x && !y;
        uint64_t ox = x->gameObject().sequence_, oy = y->gameObject().sequence_;
        // Object order comes first, then component order: component 9 of object 3 starts before
        // component 7 of object 5.
        return ox != oy ? ox < oy : x->sequence_ < y->sequence_;
    });
    for (auto& ref : batch) {
        Component* c = ref.get();
        // Tested at each one's turn, since an earlier Start in the batch may have destroyed or
        // disabled it.
        if (!c || c->started_ || !c->enabledState_ || c->destroyed_) continue;
        // Set before the call, so a Start that throws is logged once and not tried again.
        c->started_ = true;
        InvokeHook(*c, "Start", &Component::Start);
    }
}

namespace {

// Calls `fn` on every started, enabled component of every active object, in
// creation order. Objects and components added meanwhile wait for their Start.
// Objects and classes that do not override the hook are passed over.
void ForEachRunning(World::State& s, const char* hook, void (Component::*fn)(), ComponentType::Hook bit) {
    // Goes by index and rereads the size, because a hook may create objects and make the list
    // grow.
    for (size_t i = 0; i < s.objects.size(); ++i) {
        GameObject* o = s.objects[i].get();
        if (!o || !(o->hooks() & bit) || !o->activeInHierarchy()) continue;
        const auto& comps = o->components();
        for (size_t k = 1; k < comps.size(); ++k) {  // the Transform has no hooks
            Component& c = *comps[k];
            if ((c.type().hooks() & bit) && c.isActiveAndEnabled() && World::State::Started(c)) InvokeHook(c, hook, fn);
        }
    }
}

} // namespace

void World::State::ProcessDestroyQueue() {
    // Destruction may queue more (OnDestroy destroying others): run until nothing due is left.
    while (true) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& e : destroyQueue) (e.due <= time + kStepEpsilon ? due : later).push_back(std::move(e));
        // The later entries go back before anything is destroyed, so requests made by OnDestroy
        // join the queue and are seen in the next round.
        destroyQueue.swap(later);
        if (due.empty()) break;
        for (auto& e : due) {
            if (GameObject* o = e.object.get()) DestroyNow(*o);
            else if (Component* c = e.component.get()) DestroyNow(*c);
        }
    }
    CompactObjects();
}

namespace {

// One service hook, timed into the service's busySeconds when timing is on.
template <class Hook>
void CallService(bool timed, WorldService& service, Hook&& hook) {
    if (!timed) return hook(service);
    auto start = std::chrono::steady_clock::now();
    hook(service);
    service.busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void World::SetServiceTiming(bool on) { state_->timeServices = on; }

void World::Step(float unscaledDeltaTime) {
    State& s = *state_;
    assert(currentWorld == this && "a world steps on its own thread");
    s.frameCount++;
    s.unscaledDeltaTime = std::max(0.0f, unscaledDeltaTime);
    s.realtime += s.unscaledDeltaTime;
    s.unscaledTime += s.unscaledDeltaTime;
    if (options_.clockRunsWithFrames) Clock::Run(s.unscaledDeltaTime);
    // The cap applies before the scale: a 0.5 s frame with a maximum of 0.1 and time scale 2
    // advances game time by 0.2 s, while the real clocks above take the full 0.5.
    s.deltaTime = std::min(s.unscaledDeltaTime, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    for (size_t i = 0; i < s.services.size(); ++i)
        CallService(s.timeServices, *s.services[i].second, [](WorldService& w) { w.BeginFrame(); });

    // 1. Fixed steps, as many as fit into the game time that passed.
    while (s.fixedTime + s.fixedDeltaTime <= s.time + kStepEpsilon && s.fixedDeltaTime > 0) {
        // Runs before every step, so what an earlier step created gets its Start before its first
        // FixedUpdate. Time left over carries on: with steps of 0.02, a first frame of 0.05 takes
        // two, and the next frame of 0.05 takes three.
        s.RunStarts();
        s.fixedTime += s.fixedDeltaTime;
        s.fixedStepCount++;
        s.inFixedStep = true;
        ForEachRunning(s, "FixedUpdate", &Component::FixedUpdate, ComponentType::kFixedUpdate);
        for (size_t i = 0; i < s.services.size(); ++i)
            CallService(s.timeServices, *s.services[i].second, [&](WorldService& w) { w.FixedStep(s.fixedDeltaTime); });
        s.RunFixedStepRoutines();
        s.inFixedStep = false;
    }

    // 2. Start, then Update.
    s.RunStarts();
    ForEachRunning(s, "Update", &Component::Update, ComponentType::kUpdate);
    for (size_t i = 0; i < s.services.size(); ++i)
        CallService(s.timeServices, *s.services[i].second, [&](WorldService& w) { w.AfterUpdate(s.deltaTime); });

    // 3. Routines waiting for a frame, a time or a condition.
    s.RunFrameRoutines();

    // 4. LateUpdate.
    ForEachRunning(s, "LateUpdate", &Component::LateUpdate, ComponentType::kLateUpdate);

    // 5. Destruction, then scene loads.
    s.ProcessDestroyQueue();
    s.ProcessSceneLoads();
    // Scene loads may have destroyed whole scenes since ProcessDestroyQueue compacted the list.
    s.CompactObjects();

    // Goes by real time, so flushing continues while the time scale is 0.
    if (s.preferences) s.preferences->FlushIfDue(s.realtime);
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void World::StepSeconds(double seconds, float dt) {
    // Counts real seconds in whole frames, so dt must be above 0: 1 second at 0.25 takes four
    // frames, at 0.3 also four, ending at 1.2.
    double end = state_->realtime + seconds - kStepEpsilon;
    while (state_->realtime < end) Step(dt);
}

} // namespace korvath
