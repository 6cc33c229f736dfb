#pragma once
// DailyLevel_Trigger: one section of the daily coin map. On its first frame it
// puts the section's targets on the enemy side, tougher the further the map
// has grown; the first unit to walk into its volume grows the map by one
// section.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class DailyLevel_Map;
class GameRule;
class UnitNavigator;

class DailyLevel_Trigger : public Behaviour {
public:
    Ref<GameObject> thisMap;                     // the section's own root
    std::vector<Ref<UnitNavigator>> tree_Object;  // the section's targets
    bool isDefault = false;                      // the first section: its targets keep their lives
    bool hit = false;                            // this section has grown the map already
    Ref<DailyLevel_Map> mapManager;
    Ref<GameRule> gameRule;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(auto& f) {
        f("thisMap", &DailyLevel_Trigger::thisMap);
        f("tree_Object", &DailyLevel_Trigger::tree_Object);
        f("isDefault", &DailyLevel_Trigger::isDefault);
    }

private:
    void RegisterTarget(UnitNavigator& target);
};

} // namespace korvath
