// Navigation agents on a run-time mesh: crowds reaching their goals around an
// obstacle, orders (stop, warp, move, snapping), the path-finding budget,
// rebuilds that grow the map, and the hand-over to physics and back.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class NavAgentTest : public test::WorldTest {
protected:
    // A surface with one square of ground `size` metres wide centred at `at`.
    NavSurface& Map(float size = 60) {
        GameObject& root = GameObject::Create("Map");
        surface_ = &root.AddComponent<NavSurface>();
        AddSection(glm::vec3(0), size);
        return *surface_;
    }
    GameObject& AddSection(glm::vec3 at, float size) {
        GameObject& g = GameObject::Create("Ground", &surface_->transform());
        g.transform().SetPosition(at);
        g.AddComponent<MeshCollider>().SetPlane(size, size);
        return g;
    }
    GameObject& Obstacle(glm::vec3 at, glm::vec3 size) {
        GameObject& o = GameObject::Create("Rock", &surface_->transform());
        o.transform().SetPosition(at + glm::vec3(0, size.y / 2, 0));
        o.AddComponent<BoxCollider>().size = size;
        o.AddComponent<NavModifier>();
        return o;
    }
    NavAgent& Agent(glm::vec3 at, const std::string& name = "Unit") {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        NavAgent& a = o.AddComponent<NavAgent>();
        a.speed = 4;
        return a;
    }
    static float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

    NavSurface* surface_ = nullptr;
};

TEST_F(NavAgentTest, FiftyAgentsCrossAnObstacleFieldWithoutOverlapping) {
    Map();
    Obstacle({0, 0, 0}, {8, 3, 8});
    ASSERT_TRUE(surface_->BuildNavMesh());
    std::vector<NavAgent*> agents;
    std::vector<glm::vec3> goals;
    for (int i = 0; i < 50; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        float z = float(i / 2) * 1.6f - 19.2f;
        agents.push_back(&Agent({side * 20, 0, z}));
        goals.emplace_back(-side * 20, 0, -z);  // cross through the middle, where the rock stands
    }
    Frames(1);
    for (size_t i = 0; i < agents.size(); ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i]));

    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1);
        if (frame % 5) continue;
        for (size_t i = 0; i < agents.size(); ++i) {
            glm::vec3 p = agents[i]->transform().position();
            // Never inside the rock (cut out with the agents' radius kept clear).
            EXPECT_FALSE(std::abs(p.x) < 4 && std::abs(p.z) < 4) << "agent " << i << " at frame " << frame;
            for (size_t k = i + 1; k < agents.size(); ++k)
                closest = std::min(closest, Flat(p, agents[k]->transform().position()));
        }
    }
    // Radii 0.5: in the jam at the rock two units may press into each other by at most half a radius.
    EXPECT_GT(closest, 2 * 0.5f - 0.25f);
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(Flat(agents[i]->transform().position(), goals[i]), 2 * agents[i]->radius) << "agent " << i;
}

// Walkers steer on one frame in three and coast in between: they still speed up,
// keep their speed and stop at the goal as an agent steering every frame would.
TEST_F(NavAgentTest, AWalkerThatSteersInTurnsKeepsItsPaceAndLine) {
    Map(60);
    ASSERT_TRUE(surface_->BuildNavMesh());
    ASSERT_GT(NavMesh::crowdSettings().steerEveryFrames, 1);
    NavAgent& a = Agent({-10, 0, 3});
    Frames(1);
    ASSERT_TRUE(a.SetDestination({10, 0, 3}));
    int arrived = -1;
    float widest = 0;
    for (int frame = 0; frame < 60 * 8 && arrived < 0; ++frame) {
        Frames(1);
        glm::vec3 p = a.transform().position();
        widest = std::max(widest, std::abs(p.z - 3));
        if (frame == 60) {
            EXPECT_NEAR(glm::length(a.velocity()), a.speed, 0.2f) << "at full speed after 1 s";
        }
        if (Flat(p, {10, 0, 3}) < 0.2f && glm::length(a.velocity()) < 0.1f) arrived = frame;
    }
    // 20 m at 4 m/s, half a second to speed up and slow down.
    EXPECT_GE(arrived, 60 * 5);
    EXPECT_LE(arrived, 60 * 6);
    EXPECT_LT(widest, 0.05f);
}

// A unit that stands still sits out the crowd's update, but walkers still steer round it,
// and those that press on it push it rather than walk into it.
TEST_F(NavAgentTest, AStandingUnitIsStillAvoidedAndPushed) {
    Map(40);
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavAgent& guard = Agent({0, 0, 0}, "Guard");
    guard.isStopped = true;
    NavAgent& walker = Agent({-8, 0, 0.2f}, "Walker");
    Frames(1);
    ASSERT_TRUE(walker.SetDestination({8, 0, 0.2f}));
    float closest = 1e9f;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Frames(1);
        closest = std::min(closest, Flat(walker.transform().position(), guard.transform().position()));
    }
    EXPECT_LT(Flat(walker.transform().position(), {8, 0, 0.2f}), walker.radius);
    EXPECT_GT(closest, 2 * 0.5f - 0.1f) << "walked round the guard";
    EXPECT_LT(Flat(guard.transform().position(), {0, 0, 0}), 0.3f) << "hardly shoved on the way";

    // Eight units all sent onto the guard's spot: they shove it but never squeeze into it.
    std::vector<NavAgent*> crowd;
    for (int i = 0; i < 8; ++i) {
        float angle = float(i) * 0.785f;
        crowd.push_back(&Agent({6 * std::cos(angle), 0, 6 * std::sin(angle)}));
    }
    Frames(1);
    for (auto* a : crowd) ASSERT_TRUE(a->SetDestination({0, 0, 0}));
    closest = 1e9f;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Frames(1);
        for (auto* a : crowd) closest = std::min(closest, Flat(a->transform().position(), guard.transform().position()));
    }
    EXPECT_GT(closest, 2 * 0.5f - 0.25f);
    EXPECT_TRUE(guard.isOnNavMesh());
}

// Two runs of the same jam (walkers steering in turns, held units being shoved)
// end with the same positions, to the bit.
TEST_F(NavAgentTest, TheSameJamEndsTheSameInEveryRun) {
    auto run = [&] {
        Map(40);
        EXPECT_TRUE(surface_->BuildNavMesh());
        std::vector<NavAgent*> units;
        for (int i = 0; i < 40; ++i) {
            float side = i % 2 ? 1.0f : -1.0f;
            units.push_back(&Agent({side * 6, 0, float(i / 2) * 1.2f - 12}));
        }
        Frames(1);
        for (size_t i = 0; i < units.size(); ++i) {
            glm::vec3 p = units[i]->transform().position();
            if (i % 5 == 0) units[i]->isStopped = true;
            else units[i]->SetDestination({-p.x, 0, p.z * 0.5f});
        }
        Seconds(4);
        std::vector<glm::vec3> at;
        for (auto* u : units) at.push_back(u->transform().position());
        return at;
    };
    const std::vector<glm::vec3> first = run();
    WorldOptions options = world_->options();
    world_.reset();
    world_ = std::make_unique<World>(options);
    const std::vector<glm::vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "unit " << i;
}

TEST_F(NavAgentTest, OrdersStopWarpMoveAndSnap) {
    Map(40);
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavAgent& a = Agent({0, 0, 0});
    Frames(1);
    ASSERT_TRUE(a.isOnNavMesh());

    ASSERT_TRUE(a.SetDestination({10, 6, 0}));  // above the ground: snapped down onto it
    EXPECT_NEAR(a.destination().y, 0.0f, 0.3f);
    Seconds(1);
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(glm::length(a.velocity()), 1.0f);

    a.isStopped = true;
    Seconds(0.5);  // decelerates at once
    glm::vec3 held = a.transform().position();
    Seconds(1);
    EXPECT_LT(Flat(a.transform().position(), held), 0.05f);
    a.isStopped = false;
    Seconds(4);
    EXPECT_LT(Flat(a.transform().position(), {10, 0, 0}), a.radius);

    ASSERT_TRUE(a.Warp({-10, 0, 5}));
    EXPECT_LT(Flat(a.transform().position(), {-10, 0, 5}), 0.01f);
    a.Move({2, 0, 0});
    EXPECT_LT(Flat(a.transform().position(), {-8, 0, 5}), 0.01f);
    a.Move({100, 0, 0});  // slides to the edge, never off the mesh
    EXPECT_LT(a.transform().position().x, 20.0f);

    EXPECT_FALSE(a.SetDestination({500, 0, 500})) << "nowhere near the mesh";
    // Moving the transform by hand moves the agent with it.
    a.transform().SetPosition({5, 0, -5});
    Frames(1);
    EXPECT_LT(Flat(a.transform().position(), {5, 0, -5}), 0.2f);
}

TEST_F(NavAgentTest, PathRequestsWaitForThePathFindingBudget) {
    Map(40);
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavMesh::SetPathfindingIterationsPerFrame(5 * NavMesh::kIterationsPerRequest);
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 12; ++i) agents.push_back(&Agent({float(i) * 2 - 12, 0, -10}));
    Frames(1);
    for (auto* a : agents) a->SetDestination(a->transform().position() + glm::vec3(0, 0, 20));
    std::vector<int> sent;
    for (int f = 0; f < 4; ++f) {
        Frames(1);
        sent.push_back(world().Service<NavWorld>().requestsLastUpdate());
    }
    EXPECT_EQ(sent, (std::vector<int>{5, 5, 2, 0}));
    // A small move of a goal slides the path's end: no new request.
    agents[0]->SetDestination(agents[0]->destination() + glm::vec3(1, 0, 0));
    Frames(1);
    EXPECT_EQ(world().Service<NavWorld>().requestsLastUpdate(), 0);
    Seconds(8);
    for (auto* a : agents) EXPECT_LT(Flat(a->transform().position(), a->destination()), a->radius);
}

TEST_F(NavAgentTest, AgentsWalkOntoASectionAddedByARebuild) {
    Map(30);  // ground from z = -15 to 15
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavAgent& walker = Agent({0, 0, -10}, "Walker");
    NavAgent& late = Agent({5, 0, -10}, "Late");
    Frames(1);
    ASSERT_TRUE(walker.SetDestination({0, 0, 20}));  // snapped to the far edge for now
    EXPECT_LT(walker.destination().z, 15.0f);
    late.SetDestination({5, 0, 10});
    Seconds(1.5);

    AddSection({0, 0, 30}, 30);  // the next section, joining at z = 15
    ASSERT_TRUE(surface_->BuildNavMesh());
    Frames(1);
    EXPECT_TRUE(walker.isOnNavMesh());
    EXPECT_TRUE(late.isOnNavMesh());
    ASSERT_TRUE(walker.SetDestination({0, 0, 40}));
    EXPECT_NEAR(walker.destination().z, 40.0f, 0.3f);
    Seconds(15);
    EXPECT_LT(Flat(walker.transform().position(), {0, 0, 40}), walker.radius);
    EXPECT_LT(Flat(late.transform().position(), {5, 0, 10}), late.radius) << "kept going across the rebuild";
}

TEST_F(NavAgentTest, AThrownUnitFliesLandsAndComesBackOntoTheMesh) {
    Map(60);
    surface_->gameObject().AddComponent<NavModifier>().notWalkable = false;  // the ground is walkable anyway
    ASSERT_TRUE(surface_->BuildNavMesh());
    NavAgent& agent = Agent({0, 0, -10}, "Knight");
    GameObject& unit = agent.gameObject();
    auto& body = unit.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.mass = 70;
    auto& capsule = unit.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    capsule.SetEnabled(false);  // the physics collider is off while walking
    Frames(1);
    agent.SetDestination({0, 0, 10});
    Seconds(1);

    // Knock-back: the agent lets go, the body turns dynamic and takes an impulse.
    glm::vec3 start = unit.transform().position();
    agent.SetEnabled(false);
    capsule.SetEnabled(true);
    body.isKinematic = false;
    Frames(1);
    body.AddForce(glm::vec3(0, 5, 6) * body.mass, ForceMode::Impulse);
    float highest = 0;
    for (int f = 0; f < 60 * 4; ++f) {
        Frames(1);
        highest = std::max(highest, unit.transform().position().y);
    }
    EXPECT_GT(highest, 1.0f) << "it flew";
    glm::vec3 landed = unit.transform().position();
    EXPECT_GT(Flat(landed, start), 3.0f);
    EXPECT_LT(landed.y, 1.0f) << "it lies on the ground";
    EXPECT_LT(glm::length(body.velocity()), 0.5f);

    // Getting up: kinematic again, collider off, agent back on the mesh where the body lies.
    body.isKinematic = true;
    capsule.SetEnabled(false);
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_LT(Flat(unit.transform().position(), landed), 0.3f);
    EXPECT_NEAR(unit.transform().up().y, 1.0f, 1e-3f) << "stands upright";
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Seconds(8);
    EXPECT_LT(Flat(unit.transform().position(), {10, 0, 0}), agent.radius);
}

TEST_F(NavAgentTest, AnAgentWithNoMeshYetIsPlacedWhenOneIsBuilt) {
    NavAgent& a = Agent({3, 0, 3});
    Frames(2);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_FALSE(a.SetDestination({0, 0, 0}));
    Map(20);
    ASSERT_TRUE(surface_->BuildNavMesh());
    Frames(1);
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(a.SetDestination({-5, 0, -5}));
}

} // namespace
} // namespace korvath
