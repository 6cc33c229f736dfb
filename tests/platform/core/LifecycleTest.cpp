// Lifecycle order across creation, activation and destruction.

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
using ::testing::ElementsAreArray;

// File-wide, so that entries outlive the Recorders that write them: OnDestroy is read back after
// its object is gone.
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    std::string label;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // With no label set, entries carry name(), so a Recorder on object A writes "A.Awake".
    void Note(const char* hook) { journal.push_back((label.empty() ? name() : label) + "." + hook); }
};

class LifecycleTest : public test::WorldTest {
protected:
    // The journal is a global and keeps what the previous test wrote, so each test has to start by
    // emptying it.
    LifecycleTest() { journal.clear(); }
    // Frames of 1/60 s never contain a fixed step when the fixed step is longer than them.
    void NoFixedSteps() { Time::SetFixedDeltaTime(1000); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtOnceStartBeforeFirstUpdateDestroyAtEndOfFrame) {
    NoFixedSteps();
    GameObject& a = GameObject::Create("A");
    a.AddComponent<Recorder>();
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable"));
    journal.clear();

    Frames(1);
    EXPECT_THAT(journal, ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    journal.clear();

    Ref<GameObject> ref = &a;
    Destroy(a);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Frames(1);
    // An object marked for destruction still takes part in its last frame: Update and LateUpdate
    // run first, then OnDisable and OnDestroy.
    EXPECT_THAT(journal, ElementsAre("A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndDisabledBehaviourForEnabling) {
    NoFixedSteps();
    GameObject& a = GameObject::Create("A");
    // Must come before AddComponent: on an active object Awake and OnEnable would run inside that
    // call.
    a.SetActive(false);
    auto& r = a.AddComponent<Recorder>();
    r.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(journal.empty());

    a.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("A.Awake")) << "Awake runs even for a disabled behaviour";
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("A.Awake")) << "no Start while disabled";

    // Awake has already run, so enabling brings OnEnable and then the Start that was held back,
    // still ahead of the first Update.
    r.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, CreationActivationAndDestructionInOneFrameKeepCreationOrder) {
    NoFixedSteps();
    // B is created before A's child, so B's hooks come first even though C is nested.
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C", &a.transform());
    // Components are added in the order C, B, A, the reverse of object creation, so the order A,
    // B, C expected below cannot come from the order of adding.
    c.AddComponent<Recorder>();
    b.AddComponent<Recorder>();
    a.AddComponent<Recorder>();
    journal.clear();

    // Deactivating A reaches its child C but not B, which is a separate root. No frame has run
    // yet, so no Start is due, and the round trip off and on leaves the Start entries to the frame
    // below.
    a.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("A.OnDisable", "C.OnDisable"));
    a.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("A.OnDisable", "C.OnDisable", "A.OnEnable", "C.OnEnable"));
    journal.clear();

    // B is marked before its first frame and still gets Start, Update and LateUpdate in that
    // frame; its teardown comes after every LateUpdate.
    Destroy(b);
    Frames(1);
    EXPECT_THAT(journal, ElementsAreArray({"A.Start", "B.Start", "C.Start",  // objects in creation order
                                           "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                           "C.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndDelayedDestroyUsesGameTime) {
    NoFixedSteps();
    GameObject& a = GameObject::Create("A");
    GameObject& c = GameObject::Create("C", &a.transform());
    a.AddComponent<Recorder>();
    c.AddComponent<Recorder>();
    Ref<GameObject> child = &c;
    Frames(1);
    journal.clear();

    // The delay counts game seconds. At scale 0 the 120 frames (2 real seconds) add nothing. At
    // scale 2 a frame adds 2/60 s, so 1 s is reached at about frame 30; checking after 29 and
    // after 31 frames keeps rounding at the boundary out of the result.
    Destroy(a, 1.0f);
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(child) << "a paused game does not run down a delayed destroy";
    Time::SetTimeScale(2);
    Frames(29);
    EXPECT_TRUE(child);
    Frames(2);
    EXPECT_FALSE(child);
    EXPECT_EQ(journal.back(), "C.OnDestroy");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    NoFixedSteps();
    struct Spawner : Behaviour {
        int spawned = 0;
        void Update() override {
            // Spawns on the first Update and not again; otherwise the second frame would add more
            // "Late" entries to the journal.
            if (spawned++ == 0) GameObject::Create("Late").AddComponent<Recorder>();
        }
    };
    GameObject::Create("S").AddComponent<Spawner>();
    Frames(1);
    // An object made in the middle of Update wakes at once but is not part of the running frame:
    // not even LateUpdate, which comes later in that frame, reaches it.
    EXPECT_THAT(journal, ElementsAre("Late.Awake", "Late.OnEnable"));
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update", "Late.LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedUpdate) {
    GameObject::Create("A").AddComponent<Recorder>();
    journal.clear();
    // NoFixedSteps is not called here, so the step stays at 0.02 s: 0.05 s holds two whole steps
    // and 0.01 s is left over.
    world().Step(0.05f);  // two fixed steps of 0.02 s
    EXPECT_THAT(journal, ElementsAre("A.Start", "A.FixedUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, HooksInheritedFromABaseClassStillRun) {
    // The frame loop skips classes that keep Component's empty hooks: a subclass of one that
    // overrides them must not look like such a class.
    struct Child : Recorder {};
    // Overrides Start alone, so its other hooks come from Recorder, two levels up, while Child
    // overrides nothing itself.
    struct Grandchild : Child {
        void Start() override { journal.push_back("G.Start"); }
    };
    GameObject::Create("C").AddComponent<Child>();
    GameObject::Create("G").AddComponent<Grandchild>();
    journal.clear();
    world().Step(0.03f);  // one fixed step
    EXPECT_THAT(journal, ElementsAre("C.Start", "G.Start", "C.FixedUpdate", "G.FixedUpdate", "C.Update", "G.Update",
                                     "C.LateUpdate", "G.LateUpdate"));
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    NoFixedSteps();
    // Throws in every Update. T is created before A, so "A.Update" in the journal shows that the
    // loop went on to the next object after the exception.
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("T").AddComponent<Thrower>();
    GameObject::Create("A").AddComponent<Recorder>();
    journal.clear();
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    // The log entry names the hook, the object and the text of the exception.
    EXPECT_TRUE(log_.Contains("Update on \"T\" failed: boom"));
}

} // namespace
} // namespace korvath
