/*
 * Swaps the material of a model's renderer for one picked by index from the template's list.
 */
#include "battle/units/UnitMaterialController.h"

#include "battle/units/UnitComponents.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitMaterialController);

void UnitMaterialController::Awake() { unitComponents = GetComponentInParent<UnitComponents>(); }

void UnitMaterialController::UpdateMaterial(int32_t _materialIndex) {
    // Looked up here rather than in Awake, since UnitModelController calls this while the model is
    // still hidden.
    if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
    if (_materialIndex < 0 || size_t(_materialIndex) >= modelMaterials.size()) {
        Log::Warning("UnitMaterialController: ", gameObject().name, " has no material at index ", _materialIndex);
        return;
    }
    // Without a renderer a valid index changes nothing.
    if (MeshRenderer* renderer = meshRenderer.get()) renderer->material = modelMaterials[size_t(_materialIndex)];
}

} // namespace korvath
