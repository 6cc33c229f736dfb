// Timed routines: waits under time scales, nesting, stopping, failures.

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using ::testing::ElementsAre;

class Waiter : public Behaviour {
public:
    std::vector<std::string> events;
    // Runs parallel to events: frames[i] is the frame count at which events[i] was marked. Append
    // through Mark so that the two stay the same length.
    std::vector<uint64_t> frames;
    bool flag = false;

    Routine WaitGame(float s) {
        co_await Seconds(s);
        Mark("game");
    }
    Routine WaitReal(float s) {
        co_await RealSeconds(s);
        Mark("real");
    }
    Routine WaitFrames(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
        Mark("frames");
    }
    Routine WaitFixed() {
        co_await NextFixedStep();
        Mark(Time::inFixedTimeStep() ? "fixed(in step)" : "fixed(outside)");
    }
    Routine WaitFlag() {
        // Captures this, not the value of flag, so a change made by the test between frames is
        // seen at the next check.
        co_await Until([this] { return flag; });
        Mark("flag");
    }
    Routine Child() {
        Mark("child begins");
        co_await NextFrame();
        Mark("child ends");
    }
    Routine Parent() {
        Mark("parent begins");
        // Awaiting a Routine starts it at once, and the caller goes on in the same frame in which
        // the child ends.
        co_await Child();
        Mark("parent resumes");
        co_await Child();
        Mark("parent ends");
    }
    Routine Forever() {
        while (true) {
            co_await NextFrame();
            Mark("tick");
        }
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("bad data");
    }
    Routine FailingParent() {
        // The child's exception ends this routine as well, so the Mark below is not reached.
        co_await Failing();
        Mark("must not continue");
    }
    // Takes a pointer because the handle does not exist yet when the routine is created:
    // StartRoutine returns it later. The body reads *self after its first wait, by which time the
    // test has assigned it.
    Routine StopsItself(RoutineHandle* self) {
        co_await NextFrame();
        // Stopping from inside does not unwind the running code. It takes hold at the next
        // co_await, so the following Mark still runs.
        StopRoutine(*self);
        Mark("runs to its next wait");
        co_await NextFrame();
        Mark("never");
    }

    void Mark(std::string what) {
        events.push_back(std::move(what));
        frames.push_back(Time::frameCount());
    }
};

class RoutineTest : public test::WorldTest {
protected:
    // Initialised after the WorldTest base, so the world is there when Create is called. The
    // reference dangles once the object is destroyed; tests that destroy it look at handles
    // afterwards.
    Waiter& w = GameObject::Create("W").AddComponent<Waiter>();
};

struct TimingCase {
    float scale;
    int expectedGameFrame;  // frame in which Seconds(1) resumes; 0: never within 3 s
};

class RoutineTimingTest : public RoutineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(RoutineTimingTest, GameTimeWaitsFollowTheScaleAndRealTimeWaitsDoNot) {
    Time::SetTimeScale(GetParam().scale);
    w.StartRoutine(w.WaitGame(1.0f));
    w.StartRoutine(w.WaitReal(1.0f));
    // Here Seconds runs the world for 180 frames, unlike the awaitable of the same name used in
    // Waiter.
    Seconds(3.0);
    std::vector<uint64_t> gameFrames, realFrames;
    // Both routines write to the same list, so the frames are sorted by event name. Whatever is
    // not "game" counts as real, which holds while just these two routines run.
    for (size_t i = 0; i < w.events.size(); ++i) (w.events[i] == "game" ? gameFrames : realFrames).push_back(w.frames[i]);
    ASSERT_EQ(realFrames.size(), 1u);
    EXPECT_EQ(realFrames[0], 60u) << "real second at 60 frames per second";
    if (GetParam().expectedGameFrame == 0) {
        EXPECT_TRUE(gameFrames.empty());
    } else {
        ASSERT_EQ(gameFrames.size(), 1u);
        // At scale 2 a frame adds 2/60 s of game time, so one game second is full in frame 30; at
        // scale 1 it takes 60 frames.
        EXPECT_EQ(gameFrames[0], uint64_t(GetParam().expectedGameFrame));
    }
}

// The scale is cut to an int for the test name, and names must be unique within a suite: adding
// 0.5 would give a second "TimeScale0".
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimingTest,
                         ::testing::Values(TimingCase{0.0f, 0}, TimingCase{1.0f, 60}, TimingCase{2.0f, 30}),
                         [](const auto& info) { return "TimeScale" + std::to_string(int(info.param.scale)); });

TEST_F(RoutineTest, FrameFixedAndConditionWaits) {
    w.StartRoutine(w.WaitFrames(3));
    w.StartRoutine(w.WaitFixed());
    w.StartRoutine(w.WaitFlag());
    Frames(1);  // 1/60 s: no fixed step yet
    EXPECT_TRUE(w.events.empty());
    // Two frames make 0.033 s, more than the 0.02 s step, so the fixed wait resumes in frame 2.
    Frames(1);
    EXPECT_THAT(w.events, ElementsAre("fixed(in step)"));
    w.flag = true;
    Frames(1);
    EXPECT_THAT(w.events, ElementsAre("fixed(in step)", "frames", "flag"));
    EXPECT_THAT(w.frames, ElementsAre(2u, 3u, 3u));
}

TEST_F(RoutineTest, AConditionThatAlreadyHoldsDoesNotWait) {
    w.flag = true;
    // No frame is run: StartRoutine executes the body up to its first real suspension, and here
    // there is none.
    w.StartRoutine(w.WaitFlag());
    EXPECT_THAT(w.events, ElementsAre("flag"));
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirCaller) {
    w.StartRoutine(w.Parent());
    EXPECT_THAT(w.events, ElementsAre("parent begins", "child begins"));
    // Frame 1 ends the first child, resumes the parent and begins the second child, all in one go;
    // frame 2 ends both. The frame numbers below show that nesting costs no extra frame.
    Frames(2);
    EXPECT_THAT(w.events, ElementsAre("parent begins", "child begins", "child ends", "parent resumes", "child begins",
                                      "child ends", "parent ends"));
    EXPECT_THAT(w.frames, ElementsAre(0u, 0u, 1u, 1u, 1u, 2u, 2u));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingStopsRoutinesButDisablingDoesNot) {
    RoutineHandle h = w.StartRoutine(w.Forever());
    w.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(w.events.size(), 2u);
    EXPECT_TRUE(h.IsRunning());

    // Routines stop inside SetActive(false), with no frame needed.
    w.gameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    w.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(w.events.size(), 2u) << "reactivation does not restart routines";

    RoutineHandle again = w.StartRoutine(w.Forever());
    // Deferred, so w stays valid until the frame below ends; after that the handle alone may be
    // used.
    Destroy(w.gameObject());
    Frames(1);
    EXPECT_FALSE(again.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectFailsWithAnError) {
    w.gameObject().SetActive(false);
    RoutineHandle h = w.StartRoutine(w.Forever());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log_.Contains("is inactive"));
}

TEST_F(RoutineTest, StopRoutineFromOutsideAndFromInside) {
    RoutineHandle outer = w.StartRoutine(w.Forever());
    Frames(1);
    w.StopRoutine(outer);
    Frames(2);
    EXPECT_THAT(w.events, ElementsAre("tick"));

    RoutineHandle self;
    // self has to be declared first so that its address can be passed, and it must outlive the
    // routine that reads it.
    self = w.StartRoutine(w.StopsItself(&self));
    // Frame 1 reaches the stop and the Mark after it; the two further frames would add "never" if
    // the routine were still alive.
    Frames(3);
    EXPECT_THAT(w.events, ElementsAre("tick", "runs to its next wait"));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, AFailingNestedRoutineStopsTheChainAndIsLogged) {
    RoutineHandle h = w.StartRoutine(w.FailingParent());
    Frames(2);
    EXPECT_TRUE(w.events.empty());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log_.Contains("failed: bad data"));
}

TEST_F(RoutineTest, ManyRoutinesEndWithTheirWorld) {
    // Suspended frames of every kind must be freed (the sanitizer build checks it).
    for (int i = 0; i < 10; ++i) {
        w.StartRoutine(w.Parent());
        w.StartRoutine(w.WaitGame(100));
        w.StartRoutine(w.WaitFlag());
        w.StartRoutine(w.WaitFixed());
    }
    Frames(1);
    // Ends the world with all 40 routines suspended: parents inside their second child, the others
    // on game time, the flag or a fixed step (1/60 s is less than 0.02 s). w must not be used
    // after this.
    world_.reset();
}

} // namespace
} // namespace korvath
