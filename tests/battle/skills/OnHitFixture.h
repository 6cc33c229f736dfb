#pragma once
// A carrier facing its target for the passives that act on a blow. The battle
// is not started, so no unit walks or strikes by itself: a case raises the
// carrier's blow flag by hand and it stays up until the case lowers it.

#include <nlohmann/json.hpp>

#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"

namespace korvath::test {

class OnHitTest : public BattleTest {
protected:
    static constexpr int32_t kSkillID = 601;

    // A pair of its own `spot`, far from the others: the carrier owns kSkillID at
    // `skillLevel` and carries the passive P, the target is an enemy 2 m ahead.
    template <class P>
    P& Pair(int32_t skillLevel = 1, UnitSetup carrier = {.attack = 100}, UnitSetup target = {.lives = 1000}) {
        const glm::vec3 at(spot_, 0, 0);
        spot_ += 50;
        carrier_ = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally, carrier, at, false);
        target_ = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, target, at + glm::vec3(0, 0, 2),
                           false);
        carrier_.stat->skillDetailList = {{false, kSkillID, skillLevel}};
        P& passive = carrier_.object->AddComponent<P>();
        passive.skill_id = kSkillID;
        return passive;
    }

    // After the first frame (levels bound): gate open, aiming at the target, blow flag up.
    void Arm(bool gate = true, bool aim = true, bool blow = true) {
        Frames(1);
        flow_->passiveBuffDelay = gate;
        carrier_.stat->currentTarget = aim ? target_.object : nullptr;
        carrier_.ai->hit = blow;
    }

    // A box-shaped trigger on the skill layer registered as a prefab.
    void VolumePrefab(const std::string& key, float size) {
        nlohmann::json json = {
            {"name", key},
            {"layer", kSkillLayer},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {size, size, size}}}}},
        };
        PrefabLibrary::Current().Add(key, Prefab::Parse(json, key));
    }

    TestUnit carrier_, target_;
    float spot_ = 0;
};

} // namespace korvath::test
