#pragma once
// NavWorld: the world service behind NavSurface, NavAgent and NavMesh: one
// tiled navigation mesh that surfaces add their tiles to, and the crowd of
// agents (up to kMaxAgents), updated once per frame after Update. The mesh
// library stays inside the .cpp.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/WorldService.h"
#include "platform/nav/NavCrowdSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshHit.h"

namespace korvath {

class NavAgent;

class NavWorld : public WorldService {
public:
    static constexpr int kMaxAgents = 1024;  // the largest battle has about 600 units
    static constexpr float kTileSize = 32.0f;

    NavWorld();
    ~NavWorld() override;

    static NavWorld& Current();
    static NavWorld* TryCurrent();

    void AfterUpdate(float dt) override;

    // The mesh: a surface's tiles replace its earlier ones (and any tile at the same place).
    void ReplaceTiles(uint64_t owner, std::vector<NavTileData> tiles);
    int tileCount() const;
    bool SamplePosition(glm::vec3 source, float maxDistance, NavMeshHit& hit) const;

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    bool SetDestination(NavAgent& agent, glm::vec3 target);
    glm::vec3 DestinationOf(const NavAgent& agent) const;
    bool HasPath(const NavAgent& agent) const;
    bool PathPending(const NavAgent& agent) const;
    float RemainingDistance(const NavAgent& agent) const;
    void ResetPath(NavAgent& agent);
    glm::vec3 VelocityOf(const NavAgent& agent) const;
    void SetVelocity(NavAgent& agent, glm::vec3 v);
    void Move(NavAgent& agent, glm::vec3 offset);
    bool Warp(NavAgent& agent, glm::vec3 position);
    bool IsOnNavMesh(const NavAgent& agent) const;

    float avoidancePredictionTime() const;
    void SetAvoidancePredictionTime(float seconds);
    int pathfindingIterationsPerFrame() const;
    void SetPathfindingIterationsPerFrame(int iterations);
    NavCrowdSettings crowdSettings() const;
    void SetCrowdSettings(const NavCrowdSettings& settings);

    // For tests and benchmarks: full path requests sent to the crowd in the last update.
    int requestsLastUpdate() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace korvath
