#pragma once
// BattleLayers: the physics layers of the battle scene and the rules between
// them. The deployment tiles and the squads' pick-up boxes are only there for
// the finger's rays, so they meet nothing in the physics step. Hit boxes and
// the volumes that look for them only meet each other, so a crowd's bodies
// and triggers do not pay for them.

#include <cstdint>

namespace korvath {

struct BattleLayers {
    static constexpr int kGround = 8;      // map ground and props
    static constexpr int kUnit = 9;        // units' bodies and triggers
    static constexpr int kPickUp = 10;     // a placed squad's pick-up box
    static constexpr int kDeployment = 11; // the deployment tiles
    static constexpr int kHitBox = 12;     // units' "Unit" hit boxes
    static constexpr int kSkill = 13;      // auras, skill areas, charge volumes, deadly ground

    static constexpr int32_t kGroundMask = (1 << kGround) | (1 << kDeployment);
    static constexpr int32_t kUnitMask = (1 << kUnit) | (1 << kPickUp);

    // Sets the layer rules in the current world's physics and the masks on the
    // definitions manager, when there is one.
    static void Apply();
};

} // namespace korvath
