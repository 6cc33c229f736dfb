#pragma once
// UnitComponents: the per-unit registry through which every part of a battle
// unit reaches its siblings. When the unit's object goes, it hands the object
// (or its whole squad, for the last soldier) back to the unit content manager.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;
class UnitAI;
class UnitNavigator;
class UnitHitBox;
class UnitParticleController;
class UnitAudioController;
class UnitAnimationController;
class UnitMaterialController;
class UnitModelController;

class UnitComponents : public Behaviour {
public:
    Ref<UnitStat> unitStat;
    Ref<UnitAI> unitAI;
    Ref<UnitNavigator> unitNavigator;
    Ref<UnitHitBox> unitHitBox;
    Ref<UnitParticleController> unitParticleController;
    Ref<UnitAudioController> unitAudioController;
    // On the model child.
    Ref<UnitAnimationController> unitAnimationController;
    // The model holder, and the material of the model it shows (set again when the model changes).
    Ref<UnitModelController> unitModelController;
    Ref<UnitMaterialController> unitMaterialController;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(auto&) {}
};

} // namespace korvath
