/*
 * Hangs a banner on the model and drops it when the unit dies. AssignFlag creates it, from Awake
 * or from an outside call, and subscribes BannerFall to the unit's death event. If no animation
 * controller is found among the parents at that point, Start tries once more.
 */
#include "battle/units/FlagCosmeticSpawner.h"

#include "battle/units/UnitAnimationController.h"
#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/content/Prefab.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(FlagCosmeticSpawner);

namespace {
// Stage setup asks for red banners with this faction number.
constexpr int32_t kRedBannerFaction = 2;
constexpr float kFallenBannerLifetime = 3;
} // namespace

// Faction 1 keeps the template's own cloth. Once this call has made a banner, later calls change
// nothing, not even to red.
void FlagCosmeticSpawner::Awake() { AssignFlag(enableFlag, 1); }

// A model built part by part may get its animation controller after this component.
void FlagCosmeticSpawner::Start() {
    if (initialized) ListenForDeath();
}

void FlagCosmeticSpawner::AssignFlag(bool _value, int32_t unitFaction) {
    if (!_value || initialized) return;
    const Prefab* prefab = flagTemplate ? flagTemplate.Get() : nullptr;
    if (!prefab) return;
    flag_ = &Instantiate(*prefab, &transform());
    redBanner_ = unitFaction == kRedBannerFaction;
    if (redBanner_)
        if (auto* cloth = flag_->GetComponentInChildren<ModelAnimationPlayer>(true))
            if (auto* renderer = cloth->GetComponent<MeshRenderer>()) renderer->material = red_mat;
    ListenForDeath();
    initialized = true;
}

void FlagCosmeticSpawner::ListenForDeath() {
    // A second subscription would run BannerFall twice for one death.
    if (listening_) return;
    auto* unit = GetComponentInParent<UnitAnimationController>();
    if (!unit) return;
    // The handler captures this, so its subscription is held as a member of the same object.
    dieSubscription_ = unit->unitDieEvent.SubscribeScoped([this] { BannerFall(); });
    listening_ = true;
}

void FlagCosmeticSpawner::BannerFall() {
    GameObject* banner = flag_.get();
    if (!banner) return;
    if (!banner->GetComponent<Rigidbody>()) banner->AddComponent<Rigidbody>();
    if (auto* mesh = banner->GetComponentInChildren<ModelAnimationPlayer>(true)) mesh->SetEnabled(false);
    // Detached so that the banner does not vanish with the unit's body.
    banner->transform().SetParent(nullptr, true);
    Destroy(*banner, kFallenBannerLifetime);
}

} // namespace korvath
