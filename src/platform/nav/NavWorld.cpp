// NavWorld on Detour and DetourCrowd.
//
// Sections: records; mesh tiles; agents (placement, parameters, requests);
// the frame update; agent queries and orders; settings.

#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/GridHash.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"

namespace korvath {

// ---------------------------------------------------------------- records

namespace {

// Sizes the crowd's neighbour grid (cells of three times this): small cells keep
// the nearest neighbours within the crowd's 32 candidates in a dense melee.
// Larger agents still work.
constexpr float kMaxAgentRadius = 1.0f;
constexpr int kMaxTiles = 1024;          // with 4096 polygons each: 22 of the 32 reference bits
constexpr int kMaxPolysPerTile = 4096;
constexpr float kArrivalDistance = 0.1f;
constexpr float kRestSpeed = 0.1f;  // metres per second under which a standing agent rests
constexpr float kDestinationReach = 10.0f;  // how far a destination may lie off the mesh and still snap onto it

struct AgentRec {
    NavAgent* agent = nullptr;
    Ref<NavAgent> ref;
    uint64_t seq = 0;
    int idx = -1;                 // crowd slot, -1 while off the mesh
    bool hasDestination = false;
    glm::vec3 destination{0};
    dtPolyRef destinationRef = 0;
    bool requestQueued = false;   // waiting for the path-finding budget
    bool moving = false;          // the crowd holds our destination as its target
    bool stopped = false;         // isStopped as last applied
    glm::vec3 written{0};         // where the last update put the transform
    bool hasWritten = false;
    bool warnedOffMesh = false;
    enum class Step : unsigned char { Full, Rest, Coast } step = Step::Full;  // this frame's share of the crowd update
    // Parameters as last given to the crowd.
    float speed = -1, accel = -1, radius = -1, height = -1;
    int priority = -1;
    NavAvoidance avoidance = NavAvoidance::None;
    bool paramsSet = false;
};

void Copy(float* out, glm::vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }

} // namespace

struct NavWorld::Impl {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    dtQueryFilter filter;
    bool ready = false;

    std::map<std::pair<int, int>, std::pair<uint64_t, dtTileRef>> tiles;  // place -> owner, tile
    std::vector<std::unique_ptr<AgentRec>> agents;                      // enabling order
    std::unordered_map<const NavAgent*, AgentRec*> index;               // lookups only
    std::deque<AgentRec*> requests;
    uint64_t nextSeq = 1;
    int meshVersion = 0;
    int placedVersion = -1;

    float predictionTime = 2.0f;
    int iterationsPerFrame = 100;
    NavCrowdSettings settings;
    int requestsLastUpdate = 0;
    uint64_t frameCount = 0;

    Impl() {
        dtNavMeshParams params{};
        params.tileWidth = NavWorld::kTileSize;
        params.tileHeight = NavWorld::kTileSize;
        params.maxTiles = kMaxTiles;
        params.maxPolys = kMaxPolysPerTile;
        ready = mesh && query && crowd && dtStatusSucceed(mesh->init(&params)) &&
                dtStatusSucceed(query->init(mesh, 4096)) && crowd->init(NavWorld::kMaxAgents, kMaxAgentRadius, mesh);
        if (!ready) Log::Error("NavWorld: the navigation mesh or crowd could not be set up");
        filter.setIncludeFlags(0xffff);
        ApplyAvoidancePresets();
    }
    ~Impl() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // One preset per quality step (None uses Low with avoidance switched off per agent).
    void ApplyAvoidancePresets() {
        if (!ready) return;
        struct Preset { unsigned char divs, rings, depth; };
        static const Preset presets[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        for (int i = 0; i < 4; ++i) {
            dtObstacleAvoidanceParams p;
            std::memcpy(&p, crowd->getObstacleAvoidanceParams(i), sizeof(p));
            p.velBias = 0.5f;
            p.adaptiveDivs = presets[i].divs;
            p.adaptiveRings = presets[i].rings;
            p.adaptiveDepth = presets[i].depth;
            p.horizTime = predictionTime;
            crowd->setObstacleAvoidanceParams(i, &p);
        }
    }

    dtCrowdAgent* Agent(const AgentRec& r) const { return r.idx >= 0 ? crowd->getEditableAgent(r.idx) : nullptr; }

    bool Nearest(glm::vec3 p, glm::vec3 extents, dtPolyRef& ref, glm::vec3& out) const {
        if (!ready) return false;
        float c[3], e[3], n[3];
        Copy(c, p);
        Copy(e, extents);
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(c, e, &filter, &ref, n)) || !ref) return false;
        out = ToGlm(n);
        return true;
    }
    static glm::vec3 PlacementExtents(const NavAgent& a) {
        float across = std::max(2.0f, a.radius * 4);
        return {across, std::max(4.0f, a.height * 2), across};
    }

    dtCrowdAgentParams ParamsFor(const NavAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.01f, a.radius);
        p.height = std::max(0.01f, a.height);
        p.maxAcceleration = std::max(0.0f, a.acceleration);
        p.maxSpeed = std::max(0.0f, a.speed);
        p.collisionQueryRange = p.radius * std::max(1.0f, settings.collisionQueryRadii);
        p.pathOptimizationRange = p.radius * 30;
        // A less important agent (higher number) is pushed harder by its neighbours' separation.
        p.separationWeight = 0.5f + 0.03f * float(std::clamp(a.avoidancePriority, 0, 99));
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (a.avoidance != NavAvoidance::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = (unsigned char)std::max(0, int(a.avoidance) - 1);
        p.queryFilterType = 0;
        return p;
    }
    void NoteParams(AgentRec& r) {
        const NavAgent& a = *r.agent;
        r.speed = a.speed;
        r.accel = a.acceleration;
        r.radius = a.radius;
        r.height = a.height;
        r.priority = a.avoidancePriority;
        r.avoidance = a.avoidance;
        r.paramsSet = true;
    }
    bool ParamsChanged(const AgentRec& r) const {
        const NavAgent& a = *r.agent;
        return !r.paramsSet || r.speed != a.speed || r.accel != a.acceleration || r.radius != a.radius ||
               r.height != a.height || r.priority != a.avoidancePriority || r.avoidance != a.avoidance;
    }

    // Puts the agent into the crowd at the nearest mesh point to its transform.
    bool Place(AgentRec& r) {
        if (!ready || tiles.empty()) return false;
        dtPolyRef ref;
        glm::vec3 at;
        if (!Nearest(r.agent->transform().position(), PlacementExtents(*r.agent), ref, at)) return false;
        dtCrowdAgentParams p = ParamsFor(*r.agent);
        float pos[3];
        Copy(pos, at);
        r.idx = crowd->addAgent(pos, &p);
        if (r.idx < 0) {
            if (!r.warnedOffMesh)
                Log::Warning("NavAgent on ", r.agent->name(), ": the crowd is full (", NavWorld::kMaxAgents, " agents)");
            r.warnedOffMesh = true;
            return false;
        }
        NoteParams(r);
        r.moving = false;
        WriteTransform(r, at, true);
        if (r.hasDestination) Resume(r);
        return true;
    }

    // Moves the crowd agent to `at` in place (this crowd has no teleport), keeping its orders.
    void Relocate(AgentRec& r, dtPolyRef ref, glm::vec3 at) {
        dtCrowdAgent* ag = Agent(r);
        if (!ag) return;
        float pos[3];
        Copy(pos, at);
        ag->corridor.reset(ref, pos);
        ag->boundary.reset();
        dtVcopy(ag->npos, pos);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->disp, 0, 0, 0);
        ag->nneis = 0;
        ag->ncorners = 0;
        ag->topologyOptTime = 0;
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        r.moving = false;
        if (r.hasDestination && !r.stopped) Queue(r);
        else if (r.stopped) Hold(r);
        else crowd->resetMoveTarget(r.idx);
    }

    void Queue(AgentRec& r) {
        if (r.requestQueued) return;
        r.requestQueued = true;
        requests.push_back(&r);
    }
    void Unqueue(AgentRec& r) {
        if (!r.requestQueued) return;
        r.requestQueued = false;
        requests.erase(std::remove(requests.begin(), requests.end(), &r), requests.end());
    }
    void Hold(AgentRec& r) {
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(r.idx, zero);
        r.moving = false;
    }
    void Resume(AgentRec& r) {
        if (r.stopped) Hold(r);
        else if (r.hasDestination) Queue(r);
    }

    void WriteTransform(AgentRec& r, glm::vec3 at, bool upright) {
        Transform& t = r.agent->transform();
        t.SetPosition(at);
        if (upright) {
            // Back from a throw the body may lie on its side: stand up, keeping the heading.
            glm::vec3 f = t.forward();
            f.y = 0;
            if (glm::length(f) > 1e-4f) t.SetForward(glm::normalize(f));
            else t.SetRotation(glm::quat(1, 0, 0, 0));
        }
        r.written = t.position();
        r.hasWritten = true;
    }

    // Scratch of the push-apart pass, kept for its capacity.
    struct PushScratch {
        std::vector<dtCrowdAgent*> live;
        std::vector<std::pair<int, int>> cells;
        std::vector<int> head, next;
        std::vector<int> near;
        std::vector<std::pair<int, int>> pairs;
        std::vector<glm::vec2> disp;
        std::vector<unsigned char> moved;
    } pushScratch;

    // Chooses how much of the crowd's update the agent takes this frame. One that stands
    // and has come to a halt rests: no steering, moving or neighbour search. One walking a
    // path steers on one frame in steerEveryFrames (the agents take turns) and coasts on the
    // others, keeping its last choice of velocity. Either way it stays in the crowd's grid, so
    // the others still steer round it.
    AgentRec::Step StepFor(const AgentRec& r, const dtCrowdAgent& ag, bool idle) const {
        if (ag.state != DT_CROWDAGENT_STATE_WALKING || r.requestQueued) return AgentRec::Step::Full;
        if (idle)
            return settings.restStanding && dtVlenSqr(ag.vel) < kRestSpeed * kRestSpeed ? AgentRec::Step::Rest
                                                                                         : AgentRec::Step::Full;
        const uint64_t every = uint64_t(std::max(1, settings.steerEveryFrames));
        bool walkingPath = r.moving && ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.ncorners > 0;
        return walkingPath && (frameCount + r.seq) % every != 0 ? AgentRec::Step::Coast : AgentRec::Step::Full;
    }
    // A coasting agent accelerates towards the velocity it chose last and moves on, as the crowd would.
    void Coast(dtCrowdAgent& ag, float dt) {
        float dv[3];
        dtVsub(dv, ag.nvel, ag.vel);
        float ds = dtVlen(dv), maxDelta = ag.params.maxAcceleration * dt;
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(ag.vel, ag.vel, dv);
        if (dtVlen(ag.vel) <= 0.0001f) {
            dtVset(ag.vel, 0, 0, 0);
            return;
        }
        dtVmad(ag.npos, ag.npos, ag.vel, dt);
        KeepOnMesh(ag);
    }
    // After the agent's position changed outside the crowd: within its polygon it takes the
    // surface's height and the corridor starts there (what a slide along the surface would
    // give, without the search); off it, its corridor slides there along the mesh.
    void KeepOnMesh(dtCrowdAgent& ag) {
        if (InsideFirstPolygon(ag)) {
            float h;
            if (dtStatusSucceed(query->getPolyHeight(ag.corridor.getFirstPoly(), ag.npos, &h))) ag.npos[1] = h;
            dtVcopy(const_cast<float*>(ag.corridor.getPos()), ag.npos);
            return;
        }
        float target[3];
        dtVcopy(target, ag.npos);
        dtVcopy(ag.npos, ag.corridor.getPos());
        if (ag.corridor.movePosition(target, query, &filter)) dtVcopy(ag.npos, ag.corridor.getPos());
    }

    // Whether the agent's position lies (seen from above) within the polygon its corridor starts on.
    bool InsideFirstPolygon(const dtCrowdAgent& ag) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh->getTileAndPolyByRef(ag.corridor.getFirstPoly(), &tile, &poly)) ||
            poly->getType() != DT_POLYTYPE_GROUND)
            return false;
        float verts[DT_VERTS_PER_POLYGON * 3];
        for (int j = 0; j < poly->vertCount; ++j) dtVcopy(&verts[j * 3], &tile->verts[poly->verts[j] * 3]);
        return dtPointInPolygon(ag.npos, verts, poly->vertCount);
    }

    void PushApart();
    void Update(float dt);
};

// ---------------------------------------------------------------- mesh tiles

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() = default;

NavWorld& NavWorld::Current() { return World::Current().Service<NavWorld>(); }
NavWorld* NavWorld::TryCurrent() {
    World* w = World::TryCurrent();
    return w ? w->FindService<NavWorld>() : nullptr;
}

void NavWorld::ReplaceTiles(uint64_t owner, std::vector<NavTileData> tiles) {
    Impl& m = *impl_;
    if (!m.ready) return;
    for (auto it = m.tiles.begin(); it != m.tiles.end();) {
        if (it->second.first == owner) {
            m.mesh->removeTile(it->second.second, nullptr, nullptr);
            it = m.tiles.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : tiles) {
        auto place = std::make_pair(t.x, t.z);
        if (auto old = m.tiles.find(place); old != m.tiles.end()) {
            m.mesh->removeTile(old->second.second, nullptr, nullptr);
            m.tiles.erase(old);
        }
        auto* data = static_cast<unsigned char*>(dtAlloc(int(t.data.size()), DT_ALLOC_PERM));
        std::memcpy(data, t.data.data(), t.data.size());
        dtTileRef ref = 0;
        if (dtStatusFailed(m.mesh->addTile(data, int(t.data.size()), DT_TILE_FREE_DATA, 0, &ref))) {
            dtFree(data);
            Log::Warning("NavWorld: tile ", t.x, ",", t.z, " could not be added to the navigation mesh");
            continue;
        }
        m.tiles[place] = {owner, ref};
    }
    ++m.meshVersion;
}

int NavWorld::tileCount() const { return int(impl_->tiles.size()); }

bool NavWorld::SamplePosition(glm::vec3 source, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    if (!(maxDistance > 0)) return false;
    dtPolyRef ref;
    glm::vec3 at;
    if (!impl_->Nearest(source, glm::vec3(maxDistance), ref, at)) return false;
    float d = glm::distance(source, at);
    if (d > maxDistance) return false;
    hit = {true, at, d};
    return true;
}

// ---------------------------------------------------------------- agents

void NavWorld::Add(NavAgent& agent) {
    Impl& m = *impl_;
    if (m.index.count(&agent)) return;
    auto r = std::make_unique<AgentRec>();
    r->agent = &agent;
    r->ref = &agent;
    r->seq = m.nextSeq++;
    r->stopped = agent.isStopped;
    m.index[&agent] = r.get();
    m.Place(*r);
    m.agents.push_back(std::move(r));
}

void NavWorld::Remove(NavAgent& agent) {
    Impl& m = *impl_;
    auto it = m.index.find(&agent);
    if (it == m.index.end()) return;
    AgentRec* r = it->second;
    m.Unqueue(*r);
    if (r->idx >= 0) m.crowd->removeAgent(r->idx);
    m.index.erase(it);
    std::erase_if(m.agents, [&](const std::unique_ptr<AgentRec>& p) { return p.get() == r; });
}

bool NavWorld::SetDestination(NavAgent& agent, glm::vec3 target) {
    Impl& m = *impl_;
    auto it = m.index.find(&agent);
    AgentRec* r = it == m.index.end() ? nullptr : it->second;
    if (!r || r->idx < 0) {
        if (r && !r->warnedOffMesh)
            Log::Warning("NavAgent on ", agent.name(), ": SetDestination needs an agent on the navigation mesh");
        if (r) r->warnedOffMesh = true;
        return false;
    }
    dtPolyRef ref;
    glm::vec3 at;
    if (!m.Nearest(target, glm::vec3(kDestinationReach), ref, at)) return false;
    r->hasDestination = true;
    r->destination = at;
    r->destinationRef = ref;
    if (r->stopped) return true;
    // A small move of the goal (a chaser following its target) slides the path's end instead of replanning.
    dtCrowdAgent* ag = m.Agent(*r);
    if (r->moving && !r->requestQueued && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        glm::distance(ToGlm(ag->targetPos), at) <= m.settings.retargetSlideDistance) {
        float pos[3];
        Copy(pos, at);
        if (ag->corridor.moveTargetPosition(pos, m.query, &m.filter) &&
            glm::distance(ToGlm(ag->corridor.getTarget()), at) < 0.05f) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            return true;
        }
    }
    m.Queue(*r);
    return true;
}

// ---------------------------------------------------------------- the frame update

void NavWorld::AfterUpdate(float dt) {
    if (dt > 0) impl_->Update(dt);
}

void NavWorld::Impl::Update(float dt) {
    if (!ready) return;
    ++frameCount;
    // Orders and parameters since the last update, in enabling order.
    for (size_t i = 0; i < agents.size(); ++i) {
        AgentRec& r = *agents[i];
        NavAgent& a = *r.agent;
        if (r.idx < 0) {
            if (placedVersion != meshVersion || !r.hasWritten) Place(r);
            if (r.idx < 0) continue;
        }
        dtCrowdAgent* ag = Agent(r);
        // Game code moved the transform: the agent follows, keeping its orders.
        glm::vec3 p = a.transform().position();
        if (r.hasWritten && glm::distance(p, r.written) > 1e-4f) {
            dtPolyRef ref;
            glm::vec3 at;
            if (Nearest(p, PlacementExtents(a), ref, at)) {
                Relocate(r, ref, at);
                WriteTransform(r, at, false);
            }
        }
        if (ParamsChanged(r)) {
            dtCrowdAgentParams params = ParamsFor(a);
            crowd->updateAgentParameters(r.idx, &params);
            NoteParams(r);
        }
        if (a.isStopped != r.stopped) {
            r.stopped = a.isStopped;
            if (r.stopped) {
                Unqueue(r);
                Hold(r);
            } else {
                Resume(r);
            }
        }
        // A path the crowd gave up on (the mesh changed under it) is asked for again.
        if (r.moving && ag->targetState == DT_CROWDAGENT_TARGET_FAILED && !r.stopped) {
            r.moving = false;
            Queue(r);
        }
        // Agents with nobody near them, and those with nowhere to go (held or arrived: they
        // stand and are only pushed), skip the velocity sampling.
        if (a.avoidance != NavAvoidance::None) {
            bool lonely = settings.skipLonelyAvoidance && ag->nneis == 0;
            bool idle = r.stopped || ag->targetState == DT_CROWDAGENT_TARGET_NONE;
            if (lonely || idle) ag->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
            else ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        }
        // One that stands only needs the neighbours touching it, to be pushed by them.
        {
            bool idle = r.stopped || ag->targetState == DT_CROWDAGENT_TARGET_NONE;
            float radii = std::max(1.0f, settings.collisionQueryRadii);
            ag->params.collisionQueryRange = ag->params.radius * (idle ? std::min(2.0f, radii) : radii);
            r.step = StepFor(r, *ag, idle);
        }
    }
    placedVersion = meshVersion;

    // New paths within the frame's path-finding budget.
    requestsLastUpdate = 0;
    int budget = iterationsPerFrame;
    while (!requests.empty() && (budget >= NavMesh::kIterationsPerRequest || requestsLastUpdate == 0)) {
        AgentRec& r = *requests.front();
        requests.pop_front();
        r.requestQueued = false;
        if (r.idx < 0 || r.stopped || !r.hasDestination) continue;
        float pos[3];
        Copy(pos, r.destination);
        // The goal's polygon may be gone after a rebuild: look it up again.
        if (!query->isValidPolyRef(r.destinationRef, &filter)) {
            glm::vec3 at;
            if (!Nearest(r.destination, PlacementExtents(*r.agent), r.destinationRef, at)) continue;
            r.destination = at;
            Copy(pos, at);
        }
        crowd->requestMoveTarget(r.idx, r.destinationRef, pos);
        r.moving = true;
        budget -= NavMesh::kIterationsPerRequest;
        ++requestsLastUpdate;
    }

    // Agents that rest or coast sit this update out: the crowd skips any agent not walking.
    for (auto& r : agents)
        if (r->idx >= 0 && r->step != AgentRec::Step::Full) Agent(*r)->state = DT_CROWDAGENT_STATE_OFFMESH;
    crowd->update(dt, nullptr);
    for (auto& r : agents) {
        if (r->idx < 0 || r->step == AgentRec::Step::Full) continue;
        dtCrowdAgent* ag = Agent(*r);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        if (r->step == AgentRec::Step::Coast) Coast(*ag, dt);
        r->step = AgentRec::Step::Full;
    }
    PushApart();

    // Transforms follow the agents.
    for (size_t i = 0; i < agents.size(); ++i) {
        AgentRec& r = *agents[i];
        dtCrowdAgent* ag = Agent(r);
        if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) continue;
        NavAgent& a = *r.agent;
        Transform& t = a.transform();
        glm::vec3 at = ToGlm(ag->npos);
        t.SetPosition(at);
        glm::vec3 v = ToGlm(ag->vel);
        v.y = 0;
        if (a.updateRotation && glm::length(v) > 0.1f) {
            glm::quat want = glm::quatLookAtLH(glm::normalize(v), glm::vec3(0, 1, 0));
            glm::quat have = t.rotation();
            float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(glm::dot(have, want)))));
            float step = a.angularSpeed * dt;
            t.SetRotation(angle <= step || angle < 1e-3f ? want : glm::slerp(have, want, step / angle));
        }
        r.written = t.position();
        r.hasWritten = true;
        // Arrival: hold still at the goal (neighbours may still push it).
        if (r.moving && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
            glm::distance(at, r.destination) <= std::max(a.stoppingDistance, kArrivalDistance)) {
            crowd->resetMoveTarget(r.idx);
            r.moving = false;
        }
    }
}

// Moves overlapping neighbours apart, half the overlap each, on the ground plane.
// It finds neighbours itself: the crowd's own lists hold at most 32 candidates
// from its grid cells, and in a dense jam the nearest ones can be missing.
void NavWorld::Impl::PushApart() {
    const int passes = std::clamp(settings.pushApartIterations, 0, 16);
    if (passes == 0 || agents.empty()) return;
    PushScratch& w = pushScratch;
    w.live.clear();
    float largest = 0;
    for (auto& r : agents)
        if (dtCrowdAgent* ag = Agent(*r); ag && ag->state == DT_CROWDAGENT_STATE_WALKING) {
            w.live.push_back(ag);
            largest = std::max(largest, ag->params.radius);
        }
    const int n = int(w.live.size());
    if (n < 2) return;
    // Candidate pairs from a grid of cells as wide as the largest reach, hashed into
    // twice as many buckets as agents; each bucket lists its agents in enabling order.
    const float cell = std::max(0.25f, 2 * largest);
    const size_t buckets = GridHash::BucketsFor(size_t(n));
    auto bucketOf = [&](int x, int z) { return GridHash::Bucket(x, z, buckets); };
    w.cells.resize(n);
    w.head.assign(buckets, -1);
    w.next.assign(n, -1);
    for (int i = n - 1; i >= 0; --i) {
        const dtCrowdAgent* ag = w.live[i];
        w.cells[i] = {int(std::floor(ag->npos[0] / cell)), int(std::floor(ag->npos[2] / cell))};
        size_t b = bucketOf(w.cells[i].first, w.cells[i].second);
        w.next[i] = w.head[b];
        w.head[b] = i;
    }
    // Pairs (i, k), i < k, in that order: the pushes add up the same way every run.
    w.pairs.clear();
    for (int i = 0; i < n; ++i) {
        const dtCrowdAgent* a = w.live[i];
        auto [x, z] = w.cells[i];
        w.near.clear();
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::pair<int, int> c{x + dx, z + dz};
                for (int k = w.head[bucketOf(c.first, c.second)]; k >= 0; k = w.next[k]) {
                    if (k <= i || w.cells[k] != c) continue;
                    const dtCrowdAgent* b = w.live[k];
                    float ddx = a->npos[0] - b->npos[0], ddz = a->npos[2] - b->npos[2];
                    float reach = a->params.radius + b->params.radius;
                    if (ddx * ddx + ddz * ddz < reach * reach) w.near.push_back(k);
                }
            }
        std::sort(w.near.begin(), w.near.end());
        for (int k : w.near) w.pairs.emplace_back(i, k);
    }
    if (w.pairs.empty()) return;
    w.disp.resize(n);
    w.moved.assign(n, 0);
    for (int pass = 0; pass < passes; ++pass) {
        std::fill(w.disp.begin(), w.disp.end(), glm::vec2(0));
        bool any = false;
        for (auto [i, k] : w.pairs) {
            dtCrowdAgent* a = w.live[i];
            dtCrowdAgent* b = w.live[k];
            glm::vec2 d(a->npos[0] - b->npos[0], a->npos[2] - b->npos[2]);
            float dist = glm::length(d);
            float reach = a->params.radius + b->params.radius;
            if (dist >= reach) continue;
            // Two agents on the same spot part along x, the older one to the left.
            if (dist < 1e-4f) d = glm::vec2(-1, 0), dist = 1;
            glm::vec2 push = d / dist * ((reach - dist) * 0.5f);
            w.disp[i] += push;
            w.disp[k] -= push;
            any = true;
        }
        if (!any) break;
        for (int i = 0; i < n; ++i) {
            if (w.disp[i] == glm::vec2(0)) continue;
            w.live[i]->npos[0] += w.disp[i].x;
            w.live[i]->npos[2] += w.disp[i].y;
            w.moved[i] = 1;
        }
    }
    // Keep the pushed agents on the mesh: slide their corridors to where they were pushed.
    for (int i = 0; i < n; ++i)
        if (w.moved[i]) KeepOnMesh(*w.live[i]);
}

// ---------------------------------------------------------------- agent queries and orders

namespace {
AgentRec* Find(const std::unordered_map<const NavAgent*, AgentRec*>& index, const NavAgent& a) {
    auto it = index.find(&a);
    return it == index.end() ? nullptr : it->second;
}
} // namespace

glm::vec3 NavWorld::DestinationOf(const NavAgent& agent) const {
    AgentRec* r = Find(impl_->index, agent);
    return r && r->hasDestination ? r->destination : agent.transform().position();
}

bool NavWorld::HasPath(const NavAgent& agent) const {
    AgentRec* r = Find(impl_->index, agent);
    return r && r->idx >= 0 && r->hasDestination && r->moving &&
           impl_->Agent(*r)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavWorld::PathPending(const NavAgent& agent) const {
    AgentRec* r = Find(impl_->index, agent);
    if (!r || r->idx < 0) return false;
    if (r->requestQueued) return true;
    unsigned char s = impl_->Agent(*r)->targetState;
    return r->moving && (s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavWorld::RemainingDistance(const NavAgent& agent) const {
    AgentRec* r = Find(impl_->index, agent);
    if (!r || r->idx < 0 || !r->hasDestination) return 0;
    const dtCrowdAgent* ag = impl_->Agent(*r);
    glm::vec3 from = ToGlm(ag->npos);
    if (!r->moving) return glm::distance(from, r->destination);
    float total = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        glm::vec3 c = ToGlm(&ag->cornerVerts[i * 3]);
        total += glm::distance(from, c);
        from = c;
    }
    return total + glm::distance(from, r->destination);
}

void NavWorld::ResetPath(NavAgent& agent) {
    AgentRec* r = Find(impl_->index, agent);
    if (!r) return;
    impl_->Unqueue(*r);
    r->hasDestination = false;
    r->moving = false;
    if (r->idx >= 0) impl_->crowd->resetMoveTarget(r->idx);
}

glm::vec3 NavWorld::VelocityOf(const NavAgent& agent) const {
    AgentRec* r = Find(impl_->index, agent);
    return r && r->idx >= 0 ? ToGlm(impl_->Agent(*r)->vel) : glm::vec3(0);
}

void NavWorld::SetVelocity(NavAgent& agent, glm::vec3 v) {
    AgentRec* r = Find(impl_->index, agent);
    if (!r || r->idx < 0) return;
    dtCrowdAgent* ag = impl_->Agent(*r);
    Copy(ag->vel, v);
    Copy(ag->nvel, v);
    Copy(ag->dvel, v);
}

void NavWorld::Move(NavAgent& agent, glm::vec3 offset) {
    Impl& m = *impl_;
    AgentRec* r = Find(m.index, agent);
    if (!r || r->idx < 0) return;
    dtCrowdAgent* ag = m.Agent(*r);
    float target[3];
    Copy(target, ToGlm(ag->npos) + offset);
    if (ag->corridor.movePosition(target, m.query, &m.filter)) {
        dtVcopy(ag->npos, ag->corridor.getPos());
        m.WriteTransform(*r, ToGlm(ag->npos), false);
    }
}

bool NavWorld::Warp(NavAgent& agent, glm::vec3 position) {
    Impl& m = *impl_;
    AgentRec* r = Find(m.index, agent);
    if (!r) return false;
    dtPolyRef ref;
    glm::vec3 at;
    if (!m.Nearest(position, Impl::PlacementExtents(agent), ref, at)) return false;
    if (r->idx < 0) {
        agent.transform().SetPosition(at);
        return m.Place(*r);
    }
    m.Relocate(*r, ref, at);
    m.WriteTransform(*r, at, false);
    return true;
}

bool NavWorld::IsOnNavMesh(const NavAgent& agent) const {
    AgentRec* r = Find(impl_->index, agent);
    return r && r->idx >= 0 && impl_->Agent(*r)->state != DT_CROWDAGENT_STATE_INVALID;
}

// ---------------------------------------------------------------- settings

float NavWorld::avoidancePredictionTime() const { return impl_->predictionTime; }
void NavWorld::SetAvoidancePredictionTime(float seconds) {
    impl_->predictionTime = std::max(0.01f, seconds);
    impl_->ApplyAvoidancePresets();
}
int NavWorld::pathfindingIterationsPerFrame() const { return impl_->iterationsPerFrame; }
void NavWorld::SetPathfindingIterationsPerFrame(int iterations) { impl_->iterationsPerFrame = std::max(1, iterations); }
NavCrowdSettings NavWorld::crowdSettings() const { return impl_->settings; }
void NavWorld::SetCrowdSettings(const NavCrowdSettings& settings) {
    impl_->settings = settings;
    for (auto& r : impl_->agents) r->paramsSet = false;  // query ranges follow
}
int NavWorld::requestsLastUpdate() const { return impl_->requestsLastUpdate; }

} // namespace korvath
