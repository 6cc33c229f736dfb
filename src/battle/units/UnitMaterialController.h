#pragma once
// UnitMaterialController: the team colours of one unit model. The model
// template lists its materials (index 0 the player's, index 1 the enemy's) and
// the unit's side picks one when the model is shown.

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

namespace korvath {

class MeshRenderer;
class UnitComponents;

class UnitMaterialController : public Behaviour {
public:
    std::vector<Material> modelMaterials;
    // The model object's renderer, taken on first use.
    Ref<MeshRenderer> meshRenderer;
    Ref<UnitComponents> unitComponents;

    // Sets the renderer's material to entry `_materialIndex`; a missing entry is
    // logged and the current material stays.
    void UpdateMaterial(int32_t _materialIndex);

    void Awake() override;

    static void Describe(auto& f) { f("modelMaterials", &UnitMaterialController::modelMaterials); }
};

} // namespace korvath
