#pragma once
// PointerRay: the ray from the main camera through the pointer onto the
// battlefield, and the raycast layers of its ground and of its units. The
// deployment, the formation camera and the hero skill cards aim with it.

namespace korvath {

struct RaycastHit;

struct PointerRay {
    static constexpr float kRayLength = 1000;

    // The raycast layers of the battle ground (deployment tiles included) and of the units.
    static int GroundMask();
    static int UnitMask();
    // A ray from the main camera through the pointer, kRayLength long; false without a camera or a hit.
    static bool Raycast(int layerMask, RaycastHit& hit);
};

} // namespace korvath
