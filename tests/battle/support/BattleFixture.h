#pragma once
// A headless battle scene for unit tests: the "GameManager" object with the
// battle flow, rule, HUD, tally, stage setup and effect list; a flat walkable
// ground; and units built with every part a unit template carries.

#include <string>

#include <glm/vec3.hpp>

#include "battle/hud/GameManager.h"
#include "battle/hud/UIManager.h"
#include "battle/stage/BattleEndData.h"
#include "battle/stage/BattleFlow.h"
#include "battle/stage/GameRule.h"
#include "battle/stage/LevelEditor.h"
#include "battle/units/UnitAI.h"
#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitAudioController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitHitBox.h"
#include "battle/units/UnitList.h"
#include "battle/units/UnitNavigator.h"
#include "battle/units/UnitParticleController.h"
#include "battle/units/UnitStat.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace korvath::test {

// A unit's base values as a template or stage setup would set them.
struct UnitSetup {
    float lives = 100;
    float attack = 10;
    float defense = 0;
    float attackSpeed = 1;
    float attackRange = 1;  // a distance
    float moveSpeed = 1;
    int32_t unitID = 0;
};

// The parts of one test unit.
struct TestUnit {
    GameObject* object = nullptr;
    UnitStat* stat = nullptr;
    UnitAI* ai = nullptr;
    UnitNavigator* nav = nullptr;
    NavAgent* agent = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    UnitAnimationController* animation = nullptr;
    BoxCollider* hitBox = nullptr;  // the "Unit" collider that skills, auras and charges touch
};

class BattleTest : public WorldTest {
protected:
    // The layers of unit hit boxes and of the volumes that look for them (auras,
    // skill areas, charges), as the battle scene sets them.
    static constexpr int kHitBoxLayer = 12;
    static constexpr int kSkillLayer = 13;

    BattleTest() {
        manager_ = &GameObject::Create("GameManager");
        flow_ = &manager_->AddComponent<BattleFlow>();
        stage_ = &manager_->AddComponent<LevelEditor>();
        ui_ = &manager_->AddComponent<UIManager>();
        unitList_ = &manager_->AddComponent<UnitList>();
        rule_ = &manager_->AddComponent<GameRule>();
        tally_ = &manager_->AddComponent<BattleEndData>();
        GameManager& registry = manager_->AddComponent<GameManager>();
        registry.uIManager = ui_;
        registry.levelEditor = stage_;
    }

    // A square of walkable ground `size` metres wide around the origin.
    NavSurface& Ground(float size = 100) {
        GameObject& map = GameObject::Create("Map");
        NavSurface& surface = map.AddComponent<NavSurface>();
        GameObject& ground = GameObject::Create("Ground", &map.transform());
        ground.AddComponent<MeshCollider>().SetPlane(size, size);
        surface.BuildNavMesh();
        return surface;
    }

    // A unit with every part of a unit template, standing at `at`, facing +z. It
    // joins its side's list of the rule when `listed` (as the army folders would).
    TestUnit MakeUnit(UnitStat::unitType type, UnitStat::Faction faction, const UnitSetup& setup = {},
                      glm::vec3 at = glm::vec3(0), bool listed = true) {
        TestUnit u;
        GameObject& o = GameObject::Create(faction == UnitStat::Faction::Ally ? "Ally" : "Enemy");
        // Built inactive so that every part wakes together, as an instantiated template does.
        o.SetActive(false);
        o.tag = faction == UnitStat::Faction::Ally ? "Knight" : "Enemy";
        o.transform().SetPosition(at);

        u.agent = &o.AddComponent<NavAgent>();
        u.agent->radius = 0.5f;
        u.body = &o.AddComponent<Rigidbody>();
        u.body->isKinematic = true;
        u.capsule = &o.AddComponent<CapsuleCollider>();
        u.capsule->SetEnabled(false);
        BoxCollider& trigger = o.AddComponent<BoxCollider>();
        trigger.isTrigger = true;
        trigger.SetEnabled(false);

        GameObject& hitBox = GameObject::Create("HitBox", &o.transform());
        hitBox.tag = "Unit";
        hitBox.SetLayer(kHitBoxLayer);
        u.hitBox = &hitBox.AddComponent<BoxCollider>();
        u.hitBox->isTrigger = true;
        u.hitBox->center = glm::vec3(0, 1, 0);
        u.hitBox->size = glm::vec3(1, 2, 1);

        GameObject& model = GameObject::Create("Model", &o.transform());
        u.animation = &model.AddComponent<UnitAnimationController>();

        u.stat = &o.AddComponent<UnitStat>();
        u.stat->myType = type;
        u.stat->unitID = setup.unitID;
        u.stat->ChangeFaction(faction);
        u.stat->tempLives = setup.lives;
        u.stat->tempAttack = setup.attack;
        u.stat->tempDefense = setup.defense;
        u.stat->tempAttackSpeed = setup.attackSpeed;
        u.stat->tempAttackRange = setup.attackRange;
        u.stat->tempMoveSpeed = setup.moveSpeed;
        // As stage setup does for the enemies it spawns; allies initialise on their first frame.
        if (faction == UnitStat::Faction::Enemy) u.stat->ValueInitialization();
        u.ai = &o.AddComponent<UnitAI>();
        u.nav = &o.AddComponent<UnitNavigator>();
        o.AddComponent<UnitHitBox>();
        o.AddComponent<UnitParticleController>();
        o.AddComponent<UnitAudioController>();
        o.AddComponent<UnitComponents>();
        o.SetActive(true);
        u.object = &o;

        if (listed) (faction == UnitStat::Faction::Ally ? rule_->allyList : rule_->enemyList).push_back(u.nav);
        return u;
    }

    // What the HUD's start sequence does, without its delay.
    void StartBattle() {
        rule_->UnitNumber();
        rule_->BattleStart();
    }

    GameObject* manager_ = nullptr;
    BattleFlow* flow_ = nullptr;
    LevelEditor* stage_ = nullptr;
    UIManager* ui_ = nullptr;
    UnitList* unitList_ = nullptr;
    GameRule* rule_ = nullptr;
    BattleEndData* tally_ = nullptr;
};

} // namespace korvath::test
