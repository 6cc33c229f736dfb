#include "battle/units/UnitComponents.h"

#include "battle/units/UnitAI.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitAudioController.h"
#include "battle/units/UnitHitBox.h"
#include "battle/units/UnitMaterialController.h"
#include "battle/units/UnitModelController.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "data/content/UnitPrefabAddressableManager.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitComponents);

void UnitComponents::Awake() {
    unitStat = GetComponent<UnitStat>();
    unitAI = GetComponent<UnitAI>();
    unitNavigator = GetComponent<UnitNavigator>();
    unitHitBox = GetComponent<UnitHitBox>();
    unitParticleController = GetComponent<UnitParticleController>();
    unitAudioController = GetComponent<UnitAudioController>();
    // The model may still be waking with its unit: look at inactive children too.
    unitAnimationController = GetComponentInChildren<UnitAnimationController>(true);
    unitModelController = GetComponentInChildren<UnitModelController>(true);
    unitMaterialController = GetComponentInChildren<UnitMaterialController>(true);
}

void UnitComponents::OnDestroy() {
    UnitPrefabAddressableManager* content = UnitPrefabAddressableManager::instance.get();
    Transform* parent = transform().parent();
    // A unit without parent was not made as part of an army: nothing to release.
    if (!content || !parent) return;
    GameObject& squad = parent->gameObject();
    // The dying soldier still counts among the children: the last one takes the squad with it.
    if (squad.name.find("Squad") != std::string::npos && parent->childCount() <= 1) {
        content->DestoryAddressableObject(&squad);
    } else {
        content->DestoryAddressableObject(&gameObject());
    }
}

} // namespace korvath
