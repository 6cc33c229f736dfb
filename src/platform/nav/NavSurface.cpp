/*
 * Gathers triangles from the eligible colliders under an object, has NavMeshBuilder turn them into
 * tiles, and hands those to NavWorld under this surface's instance id. The id marks ownership: a
 * rebuild first drops the tiles registered under it, and RemoveData replaces them with none.
 */
#include "platform/nav/NavSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(NavSurface);

namespace {

// The nearest modifier on the collider's object or its parents, up to the surface.
const NavModifier* ModifierOf(const Collider& c) {
    // The walk runs up to the root; a disabled modifier is passed over, so an enabled one further
    // up still counts.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* m = t->gameObject().GetComponent<NavModifier>(); m && m->isActiveAndEnabled()) return m;
    return nullptr;
}

// Convex hull of points on x-z (monotone chain).
std::vector<glm::vec2> Hull(std::vector<glm::vec2> p) {
    std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Each of the two passes adds a point at most once, so twice the input is room enough.
    std::vector<glm::vec2> h(2 * p.size());
    size_t k = 0;
    // Lower chain: a point that makes no left turn is popped, collinear ones included. For (0,0),
    // (1,0), (2,0) the cross product is 0 and the middle point goes.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Upper chain, walking back from the last point, which is already in place. The limit t stops
    // this pass from popping the lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so that duplicate is dropped.
    h.resize(k - 1);
    return h;
}

} // namespace

void NavSurface::Start() {
    if (buildOnStart) BuildNavMesh();
}

bool NavSurface::BuildNavMesh() {
    NavBuildInput in;
    in.agentRadius = agentRadius;
    in.agentHeight = agentHeight;
    in.agentMaxClimb = agentMaxClimb;
    in.agentMaxSlope = agentMaxSlope;
    // Whole voxels per tile, so that neighbouring tiles meet on their edges.
    float cells = std::max(1.0f, std::round(NavWorld::kTileSize / std::max(0.01f, cellSize)));
    // The requested size is adjusted to divide the tile: on a 16 m tile, 0.3 would become 16 / 53,
    // about 0.302.
    in.cellSize = NavWorld::kTileSize / cells;
    in.cellHeight = std::max(0.01f, cellHeight);

    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
        int layer = c->gameObject().layer();
        // The range check keeps the shift defined; a mask of -1 has every bit set and admits all
        // 32 layers.
        if (layer < 0 || layer > 31 || !(uint32_t(layerMask) & (1u << layer))) continue;
        const NavModifier* mod = ModifierOf(*c);
        if (mod && mod->ignoreFromBuild) continue;
        // Marks where this collider's vertices begin, so that its footprint leaves out those
        // gathered before.
        size_t first = in.vertices.size();
        c->AppendTriangles(in.vertices, in.indices);
        if (mod && mod->notWalkable && in.vertices.size() > first) {
            NavBuildInput::Cut cut;
            std::vector<glm::vec2> points;
            cut.minY = 1e30f;
            cut.maxY = -1e30f;
            for (size_t i = first; i < in.vertices.size(); ++i) {
                points.emplace_back(in.vertices[i].x, in.vertices[i].z);
                cut.minY = std::min(cut.minY, in.vertices[i].y);
                cut.maxY = std::max(cut.maxY, in.vertices[i].y);
            }
            // The footprint is convex, so a concave obstacle also loses the ground in its hollows.
            cut.hull = Hull(std::move(points));
            in.cuts.push_back(std::move(cut));
        }
    }
    std::vector<NavTileData> tiles = NavMeshBuilder::Build(in, NavWorld::kTileSize);
    tileCount_ = int(tiles.size());
    if (tiles.empty()) Log::Warning("NavSurface on ", name(), ": no walkable ground under it");
    // Runs even with no tiles, so a rebuild that finds nothing clears the old mesh. The count is
    // taken earlier because the vector is moved away here.
    NavWorld::Current().ReplaceTiles(GetInstanceID(), std::move(tiles));
    return tileCount_ > 0;
}

void NavSurface::RemoveData() {
    tileCount_ = 0;
    // With no world or service there are no tiles to remove, so the lookup may come back null.
    if (NavWorld* n = NavWorld::TryCurrent()) n->ReplaceTiles(GetInstanceID(), {});
}

void NavSurface::OnDestroy() { RemoveData(); }

} // namespace korvath
