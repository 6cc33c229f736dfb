// NavMeshBuilder on Recast and Detour: one Recast build per tile, each with a
// border of voxels so that neighbouring tiles join seamlessly.

#include "platform/nav/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/log/Log.h"

namespace korvath {

namespace {

// BuildTile sets this flag on each polygon it emits.
constexpr unsigned short kWalkFlag = 1;  // the default query filter needs a non-zero flag
constexpr int kVertsPerPoly = 6;

// Recast objects must go back through Recast's own free functions; these deleters let every early
// return in BuildTile release what it holds.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Triangle t owns tris[3t] to tris[3t + 2] and the bounds triMin[t] and triMax[t], whose y
// component holds world z. The overall bounds start inverted, so the first vertex sets both.
struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<glm::vec2> triMin, triMax;  // x-z bounds per triangle
    glm::vec3 min{1e30f}, max{-1e30f};
};

// Runs the Recast stages for one tile, each feeding the next, then packs the result for Detour.
// Returns false both when a stage fails and when the tile has no walkable ground; out is written
// only on success.
bool BuildTile(const NavBuildInput& in, const Geometry& g, int tx, int tz, float tileSize, rcContext& ctx,
               NavTileData& out) {
    rcConfig cfg{};
    cfg.cs = in.cellSize;
    cfg.ch = in.cellHeight;
    cfg.walkableSlopeAngle = in.agentMaxSlope;
    // Rounding goes against the agent: clearance and radius up, climb down. At the defaults a
    // radius of 0.5 over cells of 0.2 is 2.5, so 3 cells (0.6 m) are kept clear.
    cfg.walkableHeight = int(std::ceil(in.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(in.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(in.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = int(std::ceil(tileSize / cfg.cs));
    // The border must exceed the erosion radius, or ground at the tile's edge would be shaped
    // without its neighbour's geometry. A radius of 3 cells gives a border of 6, making the grid
    // 12 cells wider than the tile.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.bmin[0] = tx * tileSize - cfg.borderSize * cfg.cs;
    // The vertical range comes from the whole geometry, not this tile's share, so all tiles
    // quantise heights from the same base.
    cfg.bmin[1] = g.min.y - 1;
    cfg.bmin[2] = tz * tileSize - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = (tx + 1) * tileSize + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = g.max.y + 1;
    cfg.bmax[2] = (tz + 1) * tileSize + cfg.borderSize * cfg.cs;

    // Triangles that reach into this tile (with its border).
    std::vector<int> tris;
    for (size_t t = 0; t < g.triMin.size(); ++t) {
        // The bounds' y is compared with bmin[2] and bmax[2] because it holds z. Triangles that
        // merely touch the edge are kept.
        if (g.triMax[t].x < cfg.bmin[0] || g.triMin[t].x > cfg.bmax[0] || g.triMax[t].y < cfg.bmin[2] ||
            g.triMin[t].y > cfg.bmax[2])
            continue;
        tris.insert(tris.end(), {g.tris[t * 3], g.tris[t * 3 + 1], g.tris[t * 3 + 2]});
    }
    if (tris.empty()) return false;
    const int nt = int(tris.size() / 3);
    // The full vertex array is passed for every tile, so the selected triangles keep their
    // original indices.
    const int nv = int(g.verts.size() / 3);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // Triangles steeper than the slope limit keep area 0, which is not walkable, but are still
    // rasterised so that they block the space they fill.
    std::vector<unsigned char> areas(size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return false;
    // This filter comes first because it makes low steps walkable again, which would undo ledge
    // spans already rejected by the next one.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // The compact heightfield replaces the solid one, so its memory is released before the
    // remaining stages allocate theirs.
    solid.reset();
    // Obstacles are cut before the erosion, so that agents keep their radius from them too.
    for (const auto& cut : in.cuts) {
        // Fewer than three points enclose no area.
        if (cut.hull.size() < 3) continue;
        std::vector<float> poly;
        // Only x and z shape the footprint; the height range is passed separately, so y stays 0.
        for (glm::vec2 p : cut.hull) poly.insert(poly.end(), {p.x, 0, p.y});
        // The cut starts one climb below the obstacle's base, so ground slightly under it is
        // removed too. With a base at 0 and a climb of 4 cells of 0.1, it reaches down to -0.4.
        rcMarkConvexPolyArea(&ctx, poly.data(), int(cut.hull.size()), cut.minY - cfg.walkableClimb * cfg.ch,
                             cut.maxY, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // The region partition below reads this distance field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    // Nothing walkable survived the cuts and the erosion; such a tile is left out rather than
    // stored empty.
    if (cset->nconts == 0) return false;
    std::unique_ptr<rcPolyMesh, PolyDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    if (pmesh->npolys == 0) return false;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast's walkable id becomes Detour area 0; whether a query may use the polygon is
        // decided by its flag.
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these in world units, not in the voxel counts used for cfg.
    params.walkableHeight = in.agentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // The polygon mesh's bounds exclude the border, unlike cfg's, and its vertices are relative to
    // them.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    out.x = tx;
    out.z = tz;
    // The buffer belongs to Detour's allocator, so it is copied out and returned with dtFree.
    out.data.assign(data, data + size);
    dtFree(data);
    return true;
}

} // namespace

// Flattens the input once, then tries every grid cell under its x-z bounds. The result holds just
// the tiles that produced polygons and may be empty.
std::vector<NavTileData> NavMeshBuilder::Build(const NavBuildInput& in, float tileSize) {
    std::vector<NavTileData> tiles;
    // The negated comparisons reject NaN as well as zero and negative sizes.
    if (in.indices.size() < 3 || !(in.cellSize > 0) || !(in.cellHeight > 0) || !(tileSize > 0)) return tiles;
    Geometry g;
    for (glm::vec3 v : in.vertices) {
        g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
        g.min = glm::min(g.min, v);
        g.max = glm::max(g.max, v);
    }
    const int nv = int(in.vertices.size());
    for (size_t i = 0; i + 2 < in.indices.size(); i += 3) {
        int a = in.indices[i], b = in.indices[i + 1], c = in.indices[i + 2];
        // A triangle with an index out of range is dropped before anything is appended, which
        // keeps tris and the bounds arrays in step.
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
        g.tris.insert(g.tris.end(), {a, b, c});
        glm::vec3 pa = in.vertices[a], pb = in.vertices[b], pc = in.vertices[c];
        g.triMin.emplace_back(std::min({pa.x, pb.x, pc.x}), std::min({pa.z, pb.z, pc.z}));
        g.triMax.emplace_back(std::max({pa.x, pb.x, pc.x}), std::max({pa.z, pb.z, pc.z}));
    }
    if (g.tris.empty()) return tiles;

    rcContext ctx(false);
    // Floor, not truncation, keeps negative coordinates in the right tile: x = -3 with 10 m tiles
    // gives -1, where a plain cast would give 0.
    const int x0 = int(std::floor(g.min.x / tileSize)), x1 = int(std::floor(g.max.x / tileSize));
    const int z0 = int(std::floor(g.min.z / tileSize)), z1 = int(std::floor(g.max.z / tileSize));
    for (int tz = z0; tz <= z1; ++tz)
        for (int tx = x0; tx <= x1; ++tx) {
            NavTileData tile;
            if (BuildTile(in, g, tx, tz, tileSize, ctx, tile)) tiles.push_back(std::move(tile));
        }
    return tiles;
}

} // namespace korvath
