/*
 * Turns the current pointer position into a physics hit on the layers the caller picks, with masks
 * from the loaded definitions or else the built-in ones.
 */
#include "battle/stage/PointerRay.h"

#include "data/items/DefinitionManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace korvath {

namespace {

// The battle scene's layers when no definitions are loaded.
constexpr int kGroundLayers = (1 << 8) | (1 << 11);
// Bits 9 and 10 give 512 + 1024 = 1536, which shares no bit with the ground mask.
constexpr int kUnitLayers = (1 << 9) | (1 << 10);

} // namespace

int PointerRay::GroundMask() {
    if (DefinitionManager* d = DefinitionManager::instance.get()) return d->layerMask_gameplayGround;
    return kGroundLayers;
}

int PointerRay::UnitMask() {
    if (DefinitionManager* d = DefinitionManager::instance.get()) return d->layerMask_gameplayUnit;
    return kUnitLayers;
}

bool PointerRay::Raycast(int layerMask, RaycastHit& hit) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    return Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kRayLength, layerMask);
}

} // namespace korvath
