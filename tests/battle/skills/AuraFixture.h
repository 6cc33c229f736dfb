#pragma once
// Aura sources and the allies that walk in and out of their volumes. Units
// are placed by hand (the battle is not started, nobody walks); the battle
// flow's battle-start notice and passive flag are raised by the cases.

#include <nlohmann/json.hpp>

#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"

namespace korvath::test {

class AuraTest : public BattleTest {
protected:
    static constexpr int32_t kSkillID = 701;
    static constexpr const char* kAura = "Test_Aura";  // a 6 m box on the skill layer

    AuraTest() {
        nlohmann::json json = {
            {"name", kAura},
            {"layer", kSkillLayer},
            {"components",
             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {6, 6, 6}}}, {{"type", "Passive_Halo"}}}},
        };
        PrefabLibrary::Current().Add(kAura, Prefab::Parse(json, kAura));
    }

    // An ally at `at` that owns kSkillID at `skillLevel`.
    TestUnit Ally(glm::vec3 at, UnitSetup setup = {}, int32_t skillLevel = 1) {
        TestUnit u = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally, setup, at, false);
        u.stat->skillDetailList = {{false, kSkillID, skillLevel}};
        return u;
    }

    template <class P> P& Give(const TestUnit& u, float value) {
        P& passive = u.object->AddComponent<P>();
        passive.skill_id = kSkillID;
        passive.value = value;
        return passive;
    }

    // The HUD's start: the battle-start notice, then passives may act.
    void Start() {
        Frames(1);
        flow_->battleStartEvent.Raise();
        flow_->passiveBuffDelay = true;
        Frames(5);  // auras made, contacts seen, new passives started
    }

    // Puts the unit somewhere else and lets physics and the passives see it.
    void MoveTo(const TestUnit& u, glm::vec3 at) {
        u.object->transform().SetPosition(at);
        Frames(5);
    }
};

} // namespace korvath::test
