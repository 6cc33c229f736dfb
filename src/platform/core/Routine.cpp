// Timed routines: the coroutine types and the scheduler passes of the world.

#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/ComponentType.h"
#include "platform/core/WorldState.h"
#include "platform/log/Log.h"

namespace korvath {

namespace {
// Resumes a waiting routine only in a later frame than the one it suspended in,
// and forgives the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// Rethrows the active exception to read its message, then logs it here, so a failure never unwinds
// into the scheduler pass or into a routine awaiting this one.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (record) {
        // Makes final_suspend skip the continuation, so control returns to Resume, which sees the
        // flag and tears down the whole chain.
        record->stopped = true;
        if (record->owner)
            Log::Error("Routine of ", record->owner->type().name(), " on \"", record->owner->name(), "\" failed: ", what);
        else
            Log::Error("Routine failed: ", what);
    } else {
        Log::Error("Routine failed: ", what);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Symmetric transfer: the nested frame starts at once, shares the caller's record and becomes its
// leaf, so a later wait resumes the innermost routine. The caller comes back through the
// continuation.
std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    auto& p = handle_.promise();
    p.record = caller.promise().record;
    p.continuation = caller;
    if (p.record) p.record->leaf = handle_;
    return handle_;
}

// Also true while waiting, and for a routine stopped from inside itself until it next suspends.
bool RoutineHandle::IsRunning() const {
    auto r = record_.lock();
    return r && !r->finished;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    auto& s = World::Current().state();
    r->leaf = h;
    r->wait = kind;
    r->frame = s.frameCount;
    r->fixedStep = s.fixedStepCount;
    // Counts from the clock of the calling phase: Seconds(0.5f) awaited at fixedTime 2.0 inside a
    // fixed step gives until = 2.5, whatever `time` reads.
    if (kind == WaitKind::GameTime) r->until = (s.inFixedStep ? s.fixedTime : s.time) + duration;
    if (kind == WaitKind::RealTime) r->until = s.realtime + duration;
}

void detail::ConditionAwaiter::await_suspend(Routine::Handle h) {
    RoutineRecord* r = h.promise().record;
    auto& s = World::Current().state();
    r->leaf = h;
    r->wait = WaitKind::Condition;
    r->frame = s.frameCount;
    // await_ready has already found it false once; from here the record owns the function and the
    // frame pass polls it.
    r->condition = std::move(condition);
}

RoutineHandle World::State::StartRoutine(Component& owner, Routine routine) {
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("Routine of ", owner.type().name(), " could not start: \"", owner.name(), "\" is inactive");
        return {};
    }
    // Ownership of the coroutine frame passes to the record, and Stop must destroy it from now on.
    auto handle = routine.Release();
    if (!handle) return {};
    auto record = std::make_shared<detail::RoutineRecord>();
    record->top = record->leaf = handle;
    record->owner = &owner;
    handle.promise().record = record.get();
    routines.push_back(record);
    owner.routines_.push_back(record);
    // Runs to the first wait before returning, so a routine that never waits is already finished
    // when the caller gets its handle.
    Resume(*record);
    return RoutineHandle(record);
}

// Clears the old wait first, because the code up to the next co_await sets a new one. A stop
// requested during the run is only carried out after `running` drops.
void World::State::Resume(detail::RoutineRecord& r) {
    r.running = true;
    r.wait = detail::WaitKind::Running;
    r.condition = nullptr;
    r.leaf.resume();
    r.running = false;
    if (r.stopped || r.top.done()) Stop(r);
}

void World::State::Stop(detail::RoutineRecord& r) {
    if (r.finished) return;
    r.stopped = true;
    if (r.running) return;  // ends when it next suspends
    // Set before the frame is destroyed, so a destructor in it that stops this routine again
    // returns at once.
    r.finished = true;
    auto top = r.top;
    r.top = r.leaf = nullptr;
    r.condition = nullptr;
    if (Component* owner = r.owner) {
        r.owner = nullptr;
        std::erase_if(owner->routines_, [&](const auto& p) { return p.get() == &r; });
    }
    if (top) top.destroy();  // last: it may free the record's other holders
}

void World::State::StopRoutinesOf(Component& c) {
    auto list = c.routines_;  // Stop edits the component's list
    for (auto& r : list) Stop(*r);
}

// Records stay in `routines` (so stay alive) until the compaction at the end of
// the frame pass, which is why the passes may hold plain pointers.
void World::State::RunFixedStepRoutines() {
    // Routines started during the pass are appended beyond this count and left for a later pass;
    // indexing stays valid if the vector reallocates.
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineRecord* r = routines[i].get();
        if (!r->finished && !r->running && r->wait == detail::WaitKind::FixedStep && fixedStepCount > r->fixedStep)
            Resume(*r);
    }
}

void World::State::RunFrameRoutines() {
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineRecord* r = routines[i].get();
        // A wait begun in frame 10 is skipped while frameCount is 10 and first considered in frame
        // 11, even for Seconds(0).
        if (r->finished || r->running || frameCount <= r->frame) continue;
        bool ready = false;
        switch (r->wait) {
            case detail::WaitKind::Frame: ready = true; break;
            case detail::WaitKind::GameTime: ready = time + kTimeEpsilon >= r->until; break;
            case detail::WaitKind::RealTime: ready = realtime + kTimeEpsilon >= r->until; break;
            case detail::WaitKind::Condition:
                try {
                    ready = r->condition();
                } catch (const std::exception& e) {
                    Log::Error("Routine condition failed: ", e.what());
                    // `ready` is still false here, so a throwing condition ends its routine
                    // without resuming it.
                    Stop(*r);
                }
                break;
            default: break;
        }
        if (ready && !r->finished) Resume(*r);
    }
    std::erase_if(routines, [](const auto& r) { return r->finished; });
}

} // namespace korvath
