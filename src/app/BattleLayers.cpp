/*
 * Switches off the physics layer pairs that must not meet, then hands the layer masks to the
 * definitions manager if one exists.
 */
#include "app/BattleLayers.h"

#include "data/items/DefinitionManager.h"
#include "platform/physics/Physics.h"

namespace korvath {

void BattleLayers::Apply() {
    for (int layer = 0; layer < 32; ++layer) {
        Physics::IgnoreLayerCollision(kPickUp, layer);
        Physics::IgnoreLayerCollision(kDeployment, layer);
        // The guards spare only the pair of hit box and skill; hit boxes ignore even each other.
        if (layer != kSkill) Physics::IgnoreLayerCollision(kHitBox, layer);
        if (layer != kHitBox) Physics::IgnoreLayerCollision(kSkill, layer);
    }
    if (DefinitionManager* definitions = DefinitionManager::instance.get()) {
        definitions->layerMask_gameplayGround = kGroundMask;
        definitions->layerMask_gameplayUnit = kUnitMask;
        definitions->layerMask_gameplaySkill = 1 << kSkill;
    }
}

} // namespace korvath
