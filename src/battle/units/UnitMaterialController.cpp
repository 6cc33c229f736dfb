/*
 * Applies one of a model's listed materials to its renderer, and can also read such an entry
 * straight from a prefab's stored data. UpdateMaterial works on a live model and its
 * modelMaterials, while TemplateMaterial parses the same field as JSON without creating an object.
 * Both treat a bad index as an ordinary case and change nothing.
 */
#include "battle/units/UnitMaterialController.h"

#include "battle/units/UnitComponents.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/ComponentType.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitMaterialController);

std::optional<Material> UnitMaterialController::TemplateMaterial(std::string_view modelKey, int32_t _materialIndex) {
    PrefabLibrary& library = PrefabLibrary::Current();
    const Prefab* model = library.Contains(modelKey) ? library.Get(modelKey) : nullptr;
    if (!model || _materialIndex < 0) return std::nullopt;
    auto colour = [](const nlohmann::json& rgba, glm::vec4& out) {
        // Accepts exactly four numbers, so [1, 0, 0, 1] passes and a colour without alpha is
        // refused.
        if (!rgba.is_array() || rgba.size() != 4) return false;
        for (int i = 0; i < 4; ++i) {
            if (!rgba[size_t(i)].is_number()) return false;
            out[i] = rgba[size_t(i)].get<float>();
        }
        return true;
    };
    for (const Prefab::ComponentNode& component : model->root().components) {
        // The first matching root component decides the result: if its list lacks the entry, the
        // search ends with none.
        if (!component.type || component.type->name() != "UnitMaterialController") continue;
        // value() returns a copy, which this reference keeps alive. The entry taken below points
        // into that copy.
        const nlohmann::json& list = component.fields.value("modelMaterials", nlohmann::json::array());
        if (!list.is_array() || size_t(_materialIndex) >= list.size()) return std::nullopt;
        const nlohmann::json& entry = list[size_t(_materialIndex)];
        Material material;
        material.name = entry.value("name", "");
        // Both colours must parse, so a half-filled material is not returned; a missing name
        // merely becomes empty.
        if (!colour(entry.value("primary", nlohmann::json()), material.primary) ||
            !colour(entry.value("secondary", nlohmann::json()), material.secondary))
            return std::nullopt;
        return material;
    }
    return std::nullopt;
}

void UnitMaterialController::Awake() { unitComponents = GetComponentInParent<UnitComponents>(); }

void UnitMaterialController::UpdateMaterial(int32_t _materialIndex) {
    // Looked up here rather than in Awake, and tried again on later calls as long as no renderer
    // is found.
    if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
    if (_materialIndex < 0 || size_t(_materialIndex) >= modelMaterials.size()) {
        Log::Warning("UnitMaterialController: ", gameObject().name, " has no material at index ", _materialIndex);
        return;
    }
    if (MeshRenderer* renderer = meshRenderer.get()) renderer->material = modelMaterials[size_t(_materialIndex)];
}

} // namespace korvath
