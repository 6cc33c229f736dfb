#pragma once
// Passive_Heal: healing over time. On its own carrier it heals every few
// seconds; as an aura source it also heals itself and raises a volume that
// gives every allied unit it touches a heal of its own, which lasts until the
// source is gone.

#include <vector>

#include "battle/skills/PassiveSkill.h"
#include "platform/content/PrefabRef.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class Passive_Heal : public PassiveSkill {
public:
    bool valueIsPercentage = true;  // a percent of the maximum lives, else flat lives
    bool valueIsUseMaxHP = true;
    float detectSpeed = 1;          // seconds between heals
    bool single = false;            // heals its own carrier; else the carrier is an aura source
    PrefabRef areaSize;             // the aura volume
    bool isSpawn = false;           // made by an aura, which gives it its level and value
    std::vector<Ref<GameObject>> triggerUnit;  // hit boxes of units that touched an aura meanwhile
    Ref<GameObject> main;           // the heal's source; when it is gone an aura's heal ends
    bool skillOn = true;

    void Start() override;
    void Update() override;

    // The live aura of a source, if any.
    GameObject* aura() const { return halo.get(); }

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("valueIsPercentage", &Passive_Heal::valueIsPercentage);
        f("valueIsUseMaxHP", &Passive_Heal::valueIsUseMaxHP);
        f("detectSpeed", &Passive_Heal::detectSpeed);
        f("single", &Passive_Heal::single);
        f("areaSize", &Passive_Heal::areaSize);
    }

private:
    void MakeAura();
    void SetHealingEffect(bool _on) const;
    Routine IEHeal();

    Ref<GameObject> halo;
    bool effect_on = false;
};

} // namespace korvath
