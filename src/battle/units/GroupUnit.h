#pragma once
// GroupUnit: the formation switch of a squad template. The reference
// soldier's level decides how many formation variants the squad may show, and
// exactly one of them is active.

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;

class GroupUnit : public Behaviour {
public:
    static constexpr int32_t kFormations = 4;

    // The formations for group levels 0 to 3 (the template lists four).
    std::vector<Ref<GameObject>> groupObject = std::vector<Ref<GameObject>>(kFormations);
    int32_t groupLevel = 0;  // the shown formation
    int32_t maxGroupLevel = 1;
    Ref<GameObject> unitTemp;  // its UnitStat.level decides the formation
    Ref<UnitStat> unitComponent;
    int32_t unitID = 0;
    int32_t cost = 0;

    void Awake() override;
    void Update() override;

    static void Describe(auto& f) {
        f("groupObject", &GroupUnit::groupObject);
        f("groupLevel", &GroupUnit::groupLevel);
        f("maxGroupLevel", &GroupUnit::maxGroupLevel);
        f("unitTemp", &GroupUnit::unitTemp);
        f("unitID", &GroupUnit::unitID);
        f("cost", &GroupUnit::cost);
    }
};

} // namespace korvath
