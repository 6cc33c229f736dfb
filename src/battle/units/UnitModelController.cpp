#include "battle/units/UnitModelController.h"

#include "battle/units/FlagCosmeticSpawner.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitMaterialController.h"
#include "battle/units/UnitStat.h"
#include "data/save/DataAlbum.h"
#include "data/save/UserDataProcessor.h"
#include "platform/content/Prefab.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitModelController);

namespace {
constexpr int32_t kRedBannerFaction = 2;

// The player's chosen skin; units the player does not own wear the base skin.
int32_t CurrentSkin(int32_t unitID) {
    const DataAlbum* album = UserDataProcessor::dataAlbum.get();
    return album && album->ContainUnit(unitID) ? album->ReadCurrentSkin(unitID) : 0;
}
} // namespace

void UnitModelController::Awake() {
    unitComponents = GetComponentInParent<UnitComponents>();
    // The template already holds the first entry's model, so that the unit is
    // complete (animation player included) before its first frame.
    for (Transform* child : transform().children()) {
        if (!child->gameObject().GetComponent<UnitMaterialController>()) continue;
        model_ = &child->gameObject();
        modelSkin_ = unitModelDataList.empty() ? -1 : unitModelDataList.front().unitSkinID;
        break;
    }
}

void UnitModelController::Start() {
    const UnitComponents* components = unitComponents.get();
    const UnitStat* stat = components ? components->unitStat.get() : nullptr;
    // A daily target keeps the model its template gives it.
    if (stat && stat->myType == UnitStat::unitType::DailyObject) return;
    ChangeModel(stat ? CurrentSkin(stat->unitID) : 0);
}

void UnitModelController::ChangeModel(int32_t _unitSkinID) {
    const UnitModelStruct* entry = nullptr;
    for (const UnitModelStruct& e : unitModelDataList)
        if (e.unitSkinID == _unitSkinID) {
            entry = &e;
            break;
        }
    if (!entry) return;

    GameObject* model = model_.get();
    if (!model || modelSkin_ != _unitSkinID) {
        const Prefab* prefab = entry->unitModelTemplate ? entry->unitModelTemplate.Get() : nullptr;
        if (!prefab) return;
        // A banner that stage setup gave the old model goes onto the new one.
        bool banner = false, red = false;
        if (model) {
            if (const auto* spawner = model->GetComponentInChildren<FlagCosmeticSpawner>(true)) {
                banner = spawner->initialized;
                red = spawner->redBanner();
            }
            // Off the holder at once, so that only the new model is found among its children.
            model->SetActive(false);
            model->transform().SetParent(nullptr, false);
            Destroy(*model);
        }
        model = &Instantiate(*prefab, &transform());
        model_ = model;
        modelSkin_ = _unitSkinID;
        if (banner)
            if (auto* spawner = model->GetComponentInChildren<FlagCosmeticSpawner>(true))
                spawner->AssignFlag(true, red ? kRedBannerFaction : 1);
    }
    model->SetActive(false);
    StopRoutine(showRoutine_);
    if (gameObject().activeInHierarchy()) showRoutine_ = StartRoutine(IEShowModel(model));
}

Routine UnitModelController::IEShowModel(Ref<GameObject> model) {
    co_await NextFrame();
    if (!model) co_return;
    UnitComponents* components = unitComponents.get();
    const UnitStat* stat = components ? components->unitStat.get() : nullptr;
    const bool enemy = stat && stat->unitFaction == UnitStat::Faction::Enemy;
    if (auto* material = model->GetComponent<UnitMaterialController>()) {
        material->UpdateMaterial(enemy ? UnitMaterialController::kEnemyMaterial : UnitMaterialController::kPlayerMaterial);
        if (components) components->unitMaterialController = material;
    }
    model->SetActive(true);
    UnitAnimationController* animation = components ? components->unitAnimationController.get() : nullptr;
    if (!animation) animation = GetComponentInChildren<UnitAnimationController>(true);
    if (animation) animation->AssignAnimator();
}

} // namespace korvath
