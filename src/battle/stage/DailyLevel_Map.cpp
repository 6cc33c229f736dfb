/*
 * Extends the map one section at a time and keeps the navigation mesh in step. Awake finds the
 * surface, Start builds the first mesh, and RenderMap adds a section and builds again.
 */
#include "battle/stage/DailyLevel_Map.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/Prefab.h"
#include "platform/log/Log.h"
#include "platform/nav/NavSurface.h"
#include "platform/random/Random.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(DailyLevel_Map);

void DailyLevel_Map::Awake() {
    surface = GetComponent<NavSurface>();
    if (!surface) surface = GetComponentInParent<NavSurface>();
    if (!surface) Log::Warning("DailyLevel_Map: no navigation surface on or above ", gameObject().name);
}

void DailyLevel_Map::Start() { ReBuildNavmesh(); }

void DailyLevel_Map::RenderMap(GameObject& nowMap) {
    if (randomMap.empty()) {
        Log::Warning("DailyLevel_Map: no section templates on ", gameObject().name);
        return;
    }
    nextMap = randomMap[size_t(Random::Range(0, int(randomMap.size())))];
    const Prefab* section = nextMap.Get();
    if (!section) return;  // PrefabRef has logged the missing key
    // Measured from the given section, not the last one added: z 132 leads to 198.
    const glm::vec3 at = nowMap.transform().position() + glm::vec3(0, 0, kSectionLength);
    // Under the surface's object, so that the rebuilt mesh covers it.
    Instantiate(*section, at, glm::quat(1, 0, 0, 0), &transform());
    // Counted only once a section stands; the early returns leave level and mesh as they were.
    ++nowLevel;
    ReBuildNavmesh();
}

void DailyLevel_Map::ReBuildNavmesh() {
    if (surface) surface->BuildNavMesh();
}

} // namespace korvath
