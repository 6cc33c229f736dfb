#pragma once
// RenderStats: what the last rendered frame cost and held, for the stats
// overlay and the benchmarks.

namespace korvath {

struct RenderStats {
    int drawCalls = 0;
    // Primitive instances drawn (a part model counts each of its parts).
    int instances = 0;
    int particles = 0;
    // Renderers left out because their bounds were outside the view.
    int culled = 0;
    double prepareMs = 0;
    double drawMs = 0;
};

} // namespace korvath
