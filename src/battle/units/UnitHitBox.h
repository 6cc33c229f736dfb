#pragma once
// UnitHitBox: the part of a unit behind its hit collider. Charges, projectiles,
// skill areas and auras that touch a "Unit" collider find the unit through it,
// and a charge throws the unit with its knock-back.

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class UnitStat;
class UnitComponents;
class CapsuleCollider;
class Rigidbody;
class Collider;

class UnitHitBox : public Behaviour {
public:
    Ref<UnitStat> unitStat;  // from the registry on the first frame
    Ref<CapsuleCollider> physicsCollider;
    Ref<Rigidbody> selfRB;
    Ref<UnitComponents> unitComponents;
    float knockBackForce = 8;  // strength factor of a knock-back
    bool isKnockingBack = false;

    void Awake() override;
    void Start() override;

    // Throws the unit along _direction; it gets up again 2.5 seconds later.
    void KnockBack(glm::vec3 _direction, float _magnitude);
    // The horse refuses: a charge was stopped.
    void RiderDenied();

    // The hit box of the collider's object or of its nearest parent that has one.
    static UnitHitBox* FromCollider(Collider& collider);

    static void Describe(auto& f) { f("knockBackForce", &UnitHitBox::knockBackForce); }

private:
    Routine IEKnockBack(glm::vec3 _direction, float _magnitude);
    void SetAgentEnabled(bool _stat);
};

} // namespace korvath
