#pragma once
// DailyLevel_Manager: sets up the daily training level: on its first frame it
// stands a training target of the drawn kind (melee or archer training) on
// every target point and puts it on the enemy side.

#include <cstdint>
#include <vector>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class GameRule;

class DailyLevel_Manager : public Behaviour {
public:
    std::vector<PrefabRef> targetPF;               // 0 melee training, 1 archer training
    std::vector<Ref<GameObject>> target_tranform;  // the points where targets stand
    int32_t targetPFNum = 0;                       // the variant, from stage setup
    Ref<GameRule> gameRule;

    void Start() override;

    static void Describe(auto& f) {
        f("targetPF", &DailyLevel_Manager::targetPF);
        f("target_tranform", &DailyLevel_Manager::target_tranform);
    }
};

} // namespace korvath
