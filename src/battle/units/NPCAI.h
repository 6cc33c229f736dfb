#pragma once
// NPCAI: a walking non-player character of the daily levels. From battle
// start it walks straight ahead and sheds batches of item objects as it
// loses lives; when it falls it drops a big batch and leaves the field.

#include <cstdint>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Animator;
class Collider;
class NavAgent;
class Rigidbody;
class UnitStat;

class NPCAI : public Behaviour {
public:
    // Items in one batch shed as the character loses lives.
    static constexpr int kItemsPerBatch = 4;

    Ref<NavAgent> agent;
    Ref<Rigidbody> rig;
    Ref<UnitStat> unitStat;
    float moveSpeed = 0;          // distance per physics step
    Ref<GameObject> dropItemPoint;  // where items appear
    PrefabRef item;               // one shed item
    PrefabRef manyItem;           // the big batch of the fall
    bool triggerStart = false;    // set by a daily level's trigger; the walk starts with the battle anyway

    void Awake() override;
    void FixedUpdate() override;

    static void Describe(auto& f) {
        f("moveSpeed", &NPCAI::moveSpeed);
        f("dropItemPoint", &NPCAI::dropItemPoint);
        f("item", &NPCAI::item);
        f("manyItem", &NPCAI::manyItem);
    }

private:
    void Die();
    void DropBatch();
    // Throws a dropped item up and back and clears it away after a while.
    void Throw(GameObject& dropped);
    glm::vec3 DropPosition() const;

    bool isDead = false;
    // The lives fraction of the next drop, in tenths (9 = 90 %): whole numbers
    // keep the drop points exact, so a unit at exactly half its lives drops.
    int32_t hpLevelTenths = 9;
    Ref<Animator> animator_;
    Ref<Collider> collider_;
};

} // namespace korvath
