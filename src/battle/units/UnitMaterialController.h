#pragma once
// UnitMaterialController: the team colours of one unit model. The model
// template lists its materials (index 0 the player's, index 1 the enemy's) and
// the unit's side picks one when the model is shown.

#include <cstdint>
#include <optional>
#include <string_view>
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

    static constexpr int32_t kPlayerMaterial = 0;
    static constexpr int32_t kEnemyMaterial = 1;
    // Entry `_materialIndex` of the materials a model template lists (the
    // root's UnitMaterialController), read without building the model; none
    // when the package has no such template or entry.
    static std::optional<Material> TemplateMaterial(std::string_view modelKey, int32_t _materialIndex);

    static void Describe(auto& f) { f("modelMaterials", &UnitMaterialController::modelMaterials); }
};

} // namespace korvath
