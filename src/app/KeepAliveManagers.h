#pragma once
// KeepAliveManagers: the long-lived managers every scene relies on (tables,
// saves, unit content, clock, definitions, sprites, item granting, scene flow,
// audio, missions), each on its own object kept across scene loads, and the
// check that their data is in.

namespace korvath {

struct KeepAliveManagers {
    // Creates the managers that do not exist yet; safe to call again.
    static void Create();
    // The tables, the save records and the unit content are ready.
    static bool Ready();
};

} // namespace korvath
