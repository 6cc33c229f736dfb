#pragma once
// DailyLevel_Map: the growing map of the daily coin level, on the map's
// "MapManager" object. Every section the army reaches adds a random next
// section 66 units further along z under this object and rebuilds the
// walkable mesh so that the army can walk on.

#include <cstdint>
#include <vector>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class NavSurface;

class DailyLevel_Map : public Behaviour {
public:
    // How far one section is from the next, along the world z axis.
    static constexpr float kSectionLength = 66;

    std::vector<PrefabRef> randomMap;  // the section templates
    PrefabRef nextMap;                 // the last section template used
    int32_t nowLevel = 1;              // the section counter; its start value is configured
    Ref<NavSurface> surface;  // on this object, or on the map root above it

    void Awake() override;
    void Start() override;

    // Adds a random section after `nowMap`, counts it and rebuilds the mesh.
    void RenderMap(GameObject& nowMap);
    void ReBuildNavmesh();

    static void Describe(auto& f) {
        f("randomMap", &DailyLevel_Map::randomMap);
        f("nowLevel", &DailyLevel_Map::nowLevel);
    }
};

} // namespace korvath
