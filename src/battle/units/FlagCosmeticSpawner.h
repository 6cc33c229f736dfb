#pragma once
// FlagCosmeticSpawner: the banner some enemy units carry on their model.
// When the unit dies the banner drops off, falls under physics and is gone
// three seconds later.

#include <cstdint>

#include "platform/content/PrefabRef.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace korvath {

class FlagCosmeticSpawner : public Behaviour {
public:
    bool enableFlag = false;
    PrefabRef flagTemplate;
    // The cloth of the banners stage setup hands out.
    Material red_mat;
    bool initialized = false;

    // Puts the banner on once; `unitFaction` 2 asks for the red banner of stage setup.
    void AssignFlag(bool _value, int32_t unitFaction);
    // The banner on the model, or null.
    GameObject* flag() const { return flag_.get(); }
    // Stage setup chose the red banner for this unit.
    bool redBanner() const { return redBanner_; }

    void Awake() override;
    void Start() override;

    static void Describe(auto& f) {
        f("enableFlag", &FlagCosmeticSpawner::enableFlag);
        f("flagTemplate", &FlagCosmeticSpawner::flagTemplate);
        f("red_mat", &FlagCosmeticSpawner::red_mat);
    }

private:
    void ListenForDeath();
    void BannerFall();

    Ref<GameObject> flag_;
    Subscription dieSubscription_;
    bool listening_ = false;
    bool redBanner_ = false;
};

} // namespace korvath
