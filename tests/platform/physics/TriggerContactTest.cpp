// Trigger contacts: enter, stay and exit per physics step, who receives them,
// and the pairs that must stay silent.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Builds small scenes of boxes and bodies, lets simulated time run, and checks the contact events
// that each object recorded. The log component keeps the kind, the physics step and the other
// collider's name for its trigger calls in order of arrival, so a test can check counts, order and
// gaps between steps. Two helpers make a body-less trigger box and a kinematic box that walks,
// both carrying a log. A test sets up its objects, advances the world with Seconds or Frames, and
// then reads the logs.
struct TriggerLog : Behaviour {
    struct Event {
        char kind;  // 'E', 'S', 'X'
        long step;
        std::string other;
    };
    std::vector<Event> events;
    // Rounds rather than truncates, because the quotient of two floating-point times can land just
    // under a whole number: 28.9999 would become step 28 instead of 29.
    static long Step() { return std::lround(Time::fixedTime() / Time::fixedDeltaTime()); }
    void OnTriggerEnter(Collider& c) override { events.push_back({'E', Step(), c.name()}); }
    void OnTriggerStay(Collider& c) override { events.push_back({'S', Step(), c.name()}); }
    void OnTriggerExit(Collider& c) override { events.push_back({'X', Step(), c.name()}); }
    int Count(char kind) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind;
        return n;
    }
};

// Moves its object along +x at a steady speed, in Update (as a walking unit's agent would).
struct Walker : Behaviour {
    float speed = 3.0f;
    // Scaling by the frame's time makes the distance depend on elapsed time alone: one second
    // covers 3 m however long the frames are.
    void Update() override { transform().Translate(glm::vec3(speed * Time::deltaTime(), 0, 0), Space::World); }
};

// Adds no Rigidbody, so this trigger reports a contact only when the other collider belongs to a
// body. The tests rely on that to choose which side supplies one.
GameObject& MakeTrigger(const std::string& name, glm::vec3 at, glm::vec3 size) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    o.AddComponent<TriggerLog>();
    return o;
}

// The box is solid, not a trigger, so the other side of a pair has to be one. The walker moves off
// at 3 m/s from the first Update; a test that needs it at rest sets its speed to 0 before running
// any frames.
GameObject& MakeKinematicWalker(const std::string& name, glm::vec3 at) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody>().isKinematic = true;
    o.AddComponent<BoxCollider>().size = glm::vec3(1);
    o.AddComponent<TriggerLog>();
    o.AddComponent<Walker>();
    return o;
}

// The parameter is the overlap test to use. Each case hands it to Physics before it creates
// objects, so that no step runs under the other test.
class TriggerWalkThrough : public test::WorldTest, public ::testing::WithParamInterface<TriggerTest> {};

TEST_P(TriggerWalkThrough, AKinematicBodySeesOneEnterEveryStayAndOneExit) {
    Physics::SetTriggerTest(GetParam());
    GameObject& gate = MakeTrigger("Gate", {0, 0, 0}, {2, 2, 2});
    GameObject& unit = MakeKinematicWalker("Unit", {-4, 0, 0});
    Seconds(3.5);  // 10.5 m: from x = -4 to past x = +6

    for (GameObject* side : {&gate, &unit}) {
        const auto& ev = side->GetComponent<TriggerLog>()->events;
        // One enter and one exit guarantee at least two events, which front(), back() and the
        // size() - 2 index below depend on. They are ASSERTs so that the test stops before reading
        // an empty list.
        ASSERT_EQ(side->GetComponent<TriggerLog>()->Count('E'), 1) << side->name;
        ASSERT_EQ(side->GetComponent<TriggerLog>()->Count('X'), 1) << side->name;
        ASSERT_EQ(ev.front().kind, 'E');
        ASSERT_EQ(ev.back().kind, 'X');
        // A stay in every step between, none twice.
        for (size_t i = 1; i + 1 < ev.size(); ++i) {
            EXPECT_EQ(ev[i].kind, 'S');
            EXPECT_EQ(ev[i].step, ev[i - 1].step + 1);
        }
        // The exit comes in the step right after the last stay, so no step of the crossing goes
        // unreported.
        EXPECT_EQ(ev.back().step, ev[ev.size() - 2].step + 1);
        EXPECT_EQ(ev.front().other, side == &gate ? "Unit" : "Gate");
        // Boxes of half-widths 1 and 0.5 overlap over 3 m of walking: about 50 steps at 3 m/s.
        EXPECT_NEAR(double(ev.back().step - ev.front().step), 50.0, 2.0);
    }
}

// Colliders that stand still: Stay in every step, and a pair that starts to count without
// anything moving (a layer or the layer matrix changes) enters at once.
TEST_P(TriggerWalkThrough, ARestingPairStaysEveryStepAndWakesWhenItsLayersChange) {
    Physics::SetTriggerTest(GetParam());
    // Has no effect on the pair yet: neither object has been put on layer 8 or 9, so the first
    // second runs with contacts allowed.
    Physics::IgnoreLayerCollision(8, 9);
    GameObject& gate = MakeTrigger("Gate", {0, 0, 0}, {2, 2, 2});
    GameObject& unit = MakeKinematicWalker("Unit", {0.5f, 0, 0});
    unit.GetComponent<Walker>()->speed = 0;
    auto& log = *gate.GetComponent<TriggerLog>();
    Seconds(1);
    ASSERT_EQ(log.Count('E'), 1);
    // With one enter counted, all other events must be stays, which also rules out an exit.
    EXPECT_EQ(log.Count('S'), int(log.events.size()) - 1);
    // One event per step: an enter at step 1 and stays at steps 2 to 50 make 50 events whose first
    // and last are 49 steps apart.
    EXPECT_EQ(log.events.back().step - log.events.front().step, long(log.events.size()) - 1);

    // Plain function pointers are enough because the lambdas capture nothing; all they work on
    // comes in as arguments.
    struct Case {
        const char* what;
        void (*separate)(GameObject& gate, GameObject& unit);
        void (*join)(GameObject& gate, GameObject& unit);
    };
    const Case cases[] = {
        {"a layer changes", [](GameObject&, GameObject& u) { u.SetLayer(9); }, [](GameObject&, GameObject& u) { u.SetLayer(10); }},
        {"the matrix changes", [](GameObject& g, GameObject&) { g.SetLayer(8); },
         [](GameObject&, GameObject&) { Physics::IgnoreLayerCollision(8, 9, false); }},
    };
    gate.SetLayer(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round must start from an ignored pair: gate on 8, unit on 9, matrix off for the
        // two. The first round leaves the unit on layer 10, so its layer is set again below.
        Physics::IgnoreLayerCollision(8, 9);
        c.separate(gate, unit);
        unit.SetLayer(9);
        Frames(3);
        // Drops whatever the separation itself reported, so the next three frames show only
        // whether the pair is now silent. The test therefore does not settle whether a layer
        // change sends an exit.
        log.events.clear();
        Frames(3);
        ASSERT_TRUE(log.events.empty());
        c.join(gate, unit);
        Frames(3);
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.front().kind, 'E');
        // Joining must count as one new contact, with no second enter in the frames that follow.
        EXPECT_EQ(log.Count('E'), 1);
    }
}

// Two values for the two parameterised cases above give four test runs.
INSTANTIATE_TEST_SUITE_P(BothTests, TriggerWalkThrough, ::testing::Values(TriggerTest::Exact, TriggerTest::Bounds));

// For the cases that run once rather than per overlap test; the one about turned shapes switches
// the test itself.
class TriggerContactTest : public test::WorldTest {};

// The rider has the body but no collider, and the child has the collider but no body. One contact
// must reach the logs on both, and the gate's as well.
TEST_F(TriggerContactTest, TheBodysObjectHearsContactsOfAColliderOnItsChild) {
    GameObject& gate = MakeTrigger("Gate", {0, 0, 0}, {2, 2, 2});
    GameObject& rider = GameObject::Create("Rider");
    rider.AddComponent<Rigidbody>().isKinematic = true;
    auto& riderLog = rider.AddComponent<TriggerLog>();
    GameObject& lance = MakeTrigger("Lance", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // With false the child takes its local position from the parent. Both are at the origin here,
    // so the lance stays inside the gate.
    lance.transform().SetParent(&rider.transform(), false);
    Frames(3);
    EXPECT_EQ(gate.GetComponent<TriggerLog>()->Count('E'), 1);
    EXPECT_EQ(lance.GetComponent<TriggerLog>()->Count('E'), 1);
    ASSERT_EQ(riderLog.Count('E'), 1);
    // The body's object is told about the foreign collider, not about its own child's.
    EXPECT_EQ(riderLog.events.front().other, "Gate");
}

// A trigger handler is called under the same guard as the lifecycle hooks.
TEST_F(TriggerContactTest, AHandlerThatThrowsIsLoggedAndTheNextHandlersStillHear) {
    struct Thrower : Behaviour {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject& gate = GameObject::Create("Gate");
    auto& box = gate.AddComponent<BoxCollider>();
    box.size = glm::vec3(2);
    box.isTrigger = true;
    // Both handlers sit on the same object, so an exception that escaped from this one could keep
    // the enter from the log added next.
    gate.AddComponent<Thrower>();
    auto& gateLog = gate.AddComponent<TriggerLog>();
    GameObject& unit = MakeKinematicWalker("Unit", {-4, 0, 0});
    Seconds(3.5);
    // The logged message has to name the hook, the object and the exception's text.
    EXPECT_TRUE(log_.Contains("OnTriggerEnter on \"Gate\" failed: boom"));
    EXPECT_EQ(gateLog.Count('E'), 1);
    // A failed enter must not make the engine forget the pair: the exit still arrives when the
    // unit walks out.
    EXPECT_EQ(gateLog.Count('X'), 1);
    EXPECT_EQ(unit.GetComponent<TriggerLog>()->Count('E'), 1);
}

// Stay goes to every handler of the pair, wherever it sits, whatever the other objects hold.
TEST_F(TriggerContactTest, StayReachesAHandlerOnAnyObjectOfThePair) {
    // Goes on all three objects, so that handlers without a Stay surround the one listener that
    // has it. If the engine looked at just one object or one component to decide whether a pair
    // needs stays, some round would fail.
    struct Quiet : Behaviour {  // no Stay of its own
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    enum Where { OnGate, OnRider, OnLance };
    for (Where where : {OnGate, OnRider, OnLance}) {
        SCOPED_TRACE(int(where));
        GameObject& gate = GameObject::Create("Gate");
        auto& box = gate.AddComponent<BoxCollider>();
        box.size = glm::vec3(2);
        box.isTrigger = true;
        GameObject& rider = GameObject::Create("Rider");
        rider.AddComponent<Rigidbody>().isKinematic = true;
        GameObject& lance = GameObject::Create("Lance", &rider.transform());
        lance.AddComponent<SphereCollider>().radius = 0.25f;
        for (GameObject* o : {&gate, &rider, &lance}) o->AddComponent<Quiet>();
        GameObject& listener = where == OnGate ? gate : where == OnRider ? rider : lance;
        // The only log in the scene; its place changes from round to round.
        auto& log = listener.AddComponent<TriggerLog>();
        Frames(6);
        ASSERT_EQ(log.Count('E'), 1);
        // A lower bound, because frames and physics steps need not match one to one. The next
        // check is the strict one: no step may be skipped between the first event and the last.
        EXPECT_GE(log.Count('S'), 3);
        EXPECT_EQ(log.events.back().step - log.events.front().step, long(log.events.size()) - 1);
        EXPECT_EQ(gate.GetComponent<Quiet>()->enters, 1);
        // Each round builds its objects at the origin, so leftovers would overlap the next round's
        // and add contacts.
        DestroyImmediate(gate);
        DestroyImmediate(rider);
    }
}

TEST_F(TriggerContactTest, PairsWithoutABodyOrWithinOneBodyStaySilent) {
    // Two body-less triggers on top of each other, and a static wall in one of them.
    GameObject& a = MakeTrigger("A", {0, 0, 0}, {2, 2, 2});
    // A spans x from -1 to 1 and B from -0.5 to 1.5, so they share 1.5 m and are silent for want
    // of a body, not for want of overlap.
    GameObject& b = MakeTrigger("B", {0.5f, 0, 0}, {2, 2, 2});
    GameObject& wall = GameObject::Create("Wall");
    wall.AddComponent<BoxCollider>().size = glm::vec3(1);
    // A unit whose own box trigger encloses its own capsule.
    GameObject& unit = GameObject::Create("Unit");
    // Far from the other boxes, so the unit's body can meet nothing but its own colliders.
    unit.transform().SetPosition({20, 0, 0});
    unit.AddComponent<Rigidbody>().isKinematic = true;
    unit.AddComponent<CapsuleCollider>();
    auto& trigger = unit.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = glm::vec3(2, 3, 2);
    auto& unitLog = unit.AddComponent<TriggerLog>();
    Frames(5);
    EXPECT_TRUE(a.GetComponent<TriggerLog>()->events.empty());
    EXPECT_TRUE(b.GetComponent<TriggerLog>()->events.empty());
    EXPECT_TRUE(unitLog.events.empty());
    (void)wall;
}

TEST_F(TriggerContactTest, AColliderThatGoesAwayWhileInsideSendsNoExit) {
    struct Case {
        const char* what;
        void (*leave)(GameObject& unit);
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject& u) { u.GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"object deactivated", [](GameObject& u) { u.SetActive(false); }},
        {"object destroyed", [](GameObject& u) { Destroy(u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& gate = MakeTrigger("Gate", {0, 0, 0}, {2, 2, 2});
        // A Ref rather than a plain reference, because one case destroys the unit and the clean-up
        // below has to find out whether it still exists.
        Ref<GameObject> unit = &MakeKinematicWalker("Unit", {0, 0, 0});
        unit->GetComponent<Walker>()->speed = 0;
        Frames(3);
        auto& log = *gate.GetComponent<TriggerLog>();
        ASSERT_EQ(log.Count('E'), 1);
        c.leave(*unit);
        Frames(5);
        EXPECT_EQ(log.Count('X'), 0);
        // Taken a few frames after the collider has gone, so a last stay around the change does no
        // harm; from here on the count must not grow.
        int stays = log.Count('S');
        Frames(5);
        EXPECT_EQ(log.Count('S'), stays);
        Destroy(gate);
        if (unit) Destroy(*unit);
        // Gives the Destroy calls a frame to take effect before the next round builds the same
        // pair in the same place.
        Frames(1);
    }
}

TEST_F(TriggerContactTest, ReenablingAColliderInsideEntersAgain) {
    GameObject& gate = MakeTrigger("Gate", {0, 0, 0}, {2, 2, 2});
    GameObject& unit = MakeKinematicWalker("Unit", {0, 0, 0});
    unit.GetComponent<Walker>()->speed = 0;
    Frames(3);
    unit.GetComponent<BoxCollider>()->SetEnabled(false);
    Frames(3);
    unit.GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(3);
    // Two enters with no exit between them: a handler that counts occupants by enters minus exits
    // would be wrong after a collider is switched off inside.
    EXPECT_EQ(gate.GetComponent<TriggerLog>()->Count('E'), 2);
    EXPECT_EQ(gate.GetComponent<TriggerLog>()->Count('X'), 0);
}

TEST_F(TriggerContactTest, ReparentingUnderABodyStartsContacts) {
    GameObject& gate = MakeTrigger("Gate", {0, 0, 0}, {2, 2, 2});
    GameObject& rock = GameObject::Create("Rock");  // a plain static collider inside the gate: no body, no contact
    rock.AddComponent<SphereCollider>();
    GameObject& carrier = GameObject::Create("Carrier");
    carrier.transform().SetPosition({10, 0, 0});
    carrier.AddComponent<Rigidbody>().isKinematic = true;
    Frames(3);
    auto& log = *gate.GetComponent<TriggerLog>();
    EXPECT_EQ(log.Count('E'), 0);
    // Keeping the world position gives the rock a local x of -10 under the carrier at 10. Nothing
    // moves, so the enter comes from the new parent alone.
    rock.transform().SetParent(&carrier.transform(), true);  // stays inside the gate, now moving with a body
    Frames(2);
    EXPECT_EQ(log.Count('E'), 1);
    // The rock keeps its local -10 and lands at x = 10, well past the gate's side at 1.
    carrier.transform().SetPosition({20, 0, 0});  // carries the rock out
    Frames(2);
    EXPECT_EQ(log.Count('X'), 1);
}

// Exact tests see turned shapes as they are, where their bounding boxes overlap; a trigger
// still meets a mesh (the map's ground) in both tests.
TEST_F(TriggerContactTest, TheTestDecidesForTurnedShapesAndMeshesMeetEither) {
    for (TriggerTest test : {TriggerTest::Exact, TriggerTest::Bounds}) {
        SCOPED_TRACE(test == TriggerTest::Exact ? "exact" : "bounds");
        Physics::SetTriggerTest(test);
        GameObject& gate = MakeTrigger("Gate", {0, 0, 0}, {2, 2, 2});
        // A unit turned 45 degrees whose corner points at the gate's corner: 0.4 m of
        // bounding-box overlap, 0.7 m apart.
        GameObject& unit = MakeKinematicWalker("Unit", {2.2f, 0, 2.2f});
        unit.GetComponent<Walker>()->speed = 0;
        unit.GetComponent<BoxCollider>()->size = glm::vec3(2);
        unit.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
        GameObject& ground = GameObject::Create("Ground");
        ground.AddComponent<MeshCollider>().SetPlane(40, 40);
        // The scout's box rests on y = 0, while its trigger sphere of radius 0.6 around y = 0.5
        // reaches down to -0.1 and so cuts the ground. Its own box and sphere share a body and add
        // no enter.
        GameObject& scout = MakeKinematicWalker("Scout", {10, 0.5f, 0});
        scout.GetComponent<Walker>()->speed = 0;
        auto& probe = scout.AddComponent<SphereCollider>();
        probe.isTrigger = true;
        probe.radius = 0.6f;
        Frames(3);
        EXPECT_EQ(gate.GetComponent<TriggerLog>()->Count('E'), test == TriggerTest::Exact ? 0 : 1);
        EXPECT_EQ(scout.GetComponent<TriggerLog>()->Count('E'), 1);
        // The centre moves to 1.3 on x and z, 1.84 m out along the diagonal. Less the half side of
        // 1, the unit's near side is at 0.84, and the gate's corner is at 1.41, so the shapes
        // truly overlap.
        unit.transform().Translate({-0.9f, 0, -0.9f}, Space::World);  // its side now cuts the gate's corner
        Frames(2);
        // One in both rounds: the exact test enters now for the first time, while the bounds test
        // entered before the move and must not enter again.
        EXPECT_EQ(gate.GetComponent<TriggerLog>()->Count('E'), 1);
        for (GameObject* o : {&gate, &unit, &ground, &scout}) DestroyImmediate(*o);
    }
}

TEST_F(TriggerContactTest, IgnoredLayersDoNotMeet) {
    Physics::IgnoreLayerCollision(8, 9);
    GameObject& gate = MakeTrigger("Gate", {0, 0, 0}, {2, 2, 2});
    gate.SetLayer(8);
    GameObject& unit = MakeKinematicWalker("Unit", {0, 0, 0});
    unit.GetComponent<Walker>()->speed = 0;
    // Set before the first frame, so no step sees the unit on a layer that may meet the gate.
    unit.SetLayer(9);
    Frames(3);
    EXPECT_EQ(gate.GetComponent<TriggerLog>()->Count('E'), 0);
    unit.SetLayer(10);
    Frames(3);
    EXPECT_EQ(gate.GetComponent<TriggerLog>()->Count('E'), 1);
}

} // namespace
} // namespace korvath
