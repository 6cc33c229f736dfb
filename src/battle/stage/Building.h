#pragma once
// Building: a structure of a map (wall, gate, tower, trap, supplies...) that
// units fight like any unit through its own UnitStat. It sums its life from
// its parts, breaks into its broken model once, and as a tower picks the
// nearest living enemy and hits it on its own attack cycle.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;

class Building : public Behaviour {
public:
    enum class buildType : int32_t { Wall = 0, Gate, Tower, Fortifications, Trap, Obstacle, Supplies };

    Ref<UnitStat> unitStat;  // the structure's own statistics, found on the first frame
    buildType myType = buildType::Wall;
    PrefabRef brokenBuilding;
    std::vector<Ref<UnitStat>> subBuild;  // the parts; may be empty
    Ref<GameObject> shootPoint;           // turned toward a tower's target

    float build_hp = 0;  // the parts' lives summed, or the structure's own
    bool isDead = false;  // destruction has run

    // A tower's candidate targets, gathered once for the whole battle.
    std::vector<Ref<GameObject>> enemies;
    std::vector<Ref<UnitStat>> units;

    float damage = 0;      // the last damage dealt
    float invokeTime = 0;  // seconds since the last shot
    bool hit = false;      // a shot landed in this physics step

    void Start() override;
    void FixedUpdate() override;

    float SubBuildHP() const;
    void Attack();
    void AttackDamage();
    // Points the statistics' current target at the nearest living candidate, or at nothing.
    void findCurrentTarget();

    static void Describe(auto& f) {
        f("myType", &Building::myType);
        f("brokenBuilding", &Building::brokenBuilding);
        f("subBuild", &Building::subBuild);
        f("shootPoint", &Building::shootPoint);
    }

private:
    void Die();

    bool targetsGathered_ = false;
};

std::string_view Name(Building::buildType e);

} // namespace korvath
