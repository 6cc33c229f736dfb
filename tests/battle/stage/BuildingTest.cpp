// Structures: life summed from parts, breaking once with the side's count
// lowered, the tower's damage rule and its target choice, and the show arrows.

#include "battle/stage/Building.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/stage/Tower.h"
#include "battle/stage/Tower_Arrow.h"
#include "battle/support/BattleFixture.h"
#include "platform/anim/Animator.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/physics/BoxCollider.h"

namespace korvath {
namespace {

// Builds structures from bare components and checks them at two levels: by calling Building's
// methods directly with its timer and target set by hand, and by letting frames run with
// battleStarted raised. A structure's life, side and parts decide when it breaks and how the
// counts in rule_ change; a tower also picks a target, winds up and strikes on a timer. The arrow
// tests cover the shots a Tower spawns on the wind-up flag that Building raises. Structures break
// and leave the scene during these tests, so objects that may vanish are watched through Ref.
class BuildingTest : public test::BattleTest {
protected:
    // Registers the model that replaces a broken structure, under the key that MakeStructure hands
    // to each building. Its Animator records the triggers and its Rigidbody, free of gravity, lets
    // the push be seen in its position.
    BuildingTest() {
        const nlohmann::json broken = {
            {"name", "Broken"},
            {"components",
             {{{"type", "Animator"}}, {{"type", "Rigidbody"}, {"useGravity", false}}, {{"type", "BoxCollider"}}}},
        };
        PrefabLibrary::Current().Add("Broken_Wall", Prefab::Parse(broken, "test broken wall"));
    }

    // Plain pointers into objects owned by the world. They dangle once the structure breaks, so a
    // test that goes on afterwards takes a Ref first.
    struct Structure {
        GameObject* object;
        UnitStat* stat;
        Building* building;
        std::vector<UnitStat*> parts;
    };

    // A structure of `side` ("Knight" or "Enemy") with as many parts as `partLives` holds.
    Structure MakeStructure(Building::buildType type, const std::string& side, const std::vector<float>& partLives,
                            glm::vec3 at = glm::vec3(0)) {
        Structure s;
        GameObject& o = GameObject::Create("Structure");
        // The object stays inactive until its tag, side, parts and broken model are set, so that
        // its components first become active with the whole setup in place.
        o.SetActive(false);
        o.tag = side;
        o.transform().SetPosition(at);
        s.stat = &o.AddComponent<UnitStat>();
        s.stat->myType = UnitStat::unitType::Building;
        s.stat->ChangeFaction(side == "Knight" ? UnitStat::Faction::Ally : UnitStat::Faction::Enemy);
        s.stat->tempLives = 100;
        s.building = &o.AddComponent<Building>();
        s.building->myType = type;
        s.building->brokenBuilding.key = "Broken_Wall";
        // Each part is a child object with statistics of its own, listed in subBuild. With an
        // empty partLives the list stays empty and the structure's own lives count.
        for (size_t i = 0; i < partLives.size(); ++i) {
            GameObject& part = GameObject::Create("Part", &o.transform());
            UnitStat& stat = part.AddComponent<UnitStat>();
            stat.myType = UnitStat::unitType::Building;
            s.parts.push_back(&stat);
            s.building->subBuild.emplace_back(&stat);
        }
        o.SetActive(true);
        s.object = &o;
        return s;
    }

    // Searches by the name given in the prefab's JSON, not by the library key. Returns null when
    // no broken model is in the scene.
    static GameObject* BrokenModel() { return GameObject::Find("Broken"); }
};

TEST_F(BuildingTest, BreaksOnceWhenItsLifeFallsBelowOneAndCountsItsSide) {
    struct Case {
        const char* what;
        Building::buildType type;
        const char* side;
        std::vector<float> partLives;  // empty: the structure's own lives, 0.5
        bool siegeHit;
        bool breaks;
        int allyChange, enemyChange;
        const char* brokenTrigger;
    };
    using T = Building::buildType;
    // Life is the sum of the parts and has to be below 1 to break: 0.4 + 0.3 + 0.2 = 0.9 breaks,
    // while 0.5 + 0.25 + 0.25 = 1 holds. The count then moves by the number of parts, or by one
    // for a structure without any. Supplies differ: on the enemy side they add one, on the
    // player's side they change nothing.
    const Case cases[] = {
        {"three parts summing to 0.9", T::Wall, "Knight", {0.4f, 0.3f, 0.2f}, false, true, -3, 0, "normal"},
        {"three parts summing to 1.1", T::Wall, "Knight", {0.5f, 0.3f, 0.3f}, false, false, 0, 0, nullptr},
        {"three parts summing to exactly 1", T::Wall, "Knight", {0.5f, 0.25f, 0.25f}, false, false, 0, 0, nullptr},
        {"an enemy gate of three parts, by siege", T::Gate, "Enemy", {0, 0, 0.5f}, true, true, 0, -3, "cannon"},
        {"an enemy wall without parts", T::Wall, "Enemy", {}, false, true, 0, -1, "normal"},
        {"a tower plays no broken animation", T::Tower, "Enemy", {}, true, true, 0, -1, nullptr},
        {"enemy supplies count up", T::Supplies, "Enemy", {}, false, true, 0, +1, nullptr},
        {"player supplies count nothing", T::Supplies, "Knight", {}, false, true, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Structure s = MakeStructure(c.type, c.side, c.partLives);
        Frames(1);  // first frame: statistics initialise
        // Set only after the first frame, since the initialisation in that frame would replace the
        // values.
        if (c.partLives.empty()) s.stat->lives = 0.5f;
        for (size_t i = 0; i < s.parts.size(); ++i) s.parts[i]->lives = c.partLives[i];
        s.stat->takeSiegeHit = c.siegeHit;
        // Both counts start at 10 in every case, so a change in either direction can be read as a
        // difference.
        rule_->allyUnitNumber = rule_->enemyUnitNumber = 10;
        // Raised last, when lives and counts are ready. The end of each case lowers it again, so
        // the next structure gets its first frame outside a battle.
        rule_->battleStarted = true;
        // These turn false when their objects are destroyed, which makes them the way to ask
        // whether the structure is still there.
        Ref<GameObject> structure = s.object;
        Ref<Building> building = s.building;
        Seconds(0.2f);

        // A broken structure is gone by now; a whole one has not run its destruction.
        if (building) {
            EXPECT_FALSE(building->isDead);
        }
        EXPECT_EQ(rule_->allyUnitNumber, 10 + c.allyChange);
        EXPECT_EQ(rule_->enemyUnitNumber, 10 + c.enemyChange);
        EXPECT_EQ(bool(structure), !c.breaks);
        GameObject* broken = BrokenModel();
        ASSERT_EQ(broken != nullptr, c.breaks);
        if (broken) {
            const Animator* animator = broken->GetComponent<Animator>();
            // A null trigger in the table expects both checks to be false: the model appears, but
            // neither animation is asked for. Otherwise a siege hit selects "cannon" and any other
            // blow "normal".
            EXPECT_EQ(animator->WasSet("cannon"), c.brokenTrigger && std::string(c.brokenTrigger) == "cannon");
            EXPECT_EQ(animator->WasSet("normal"), c.brokenTrigger && std::string(c.brokenTrigger) == "normal");
            // Pushed away from where the structure stood, forward more than right.
            const glm::vec3 moved = broken->transform().position();
            EXPECT_GT(moved.z, moved.x);
            EXPECT_GT(moved.x, 0);
            // The broken model removes itself within ten seconds. That also matters to the next
            // case, whose search by name would otherwise find this one.
            Seconds(10);
            EXPECT_EQ(BrokenModel(), nullptr);
        } else {
            EXPECT_EQ(structure->tag, c.side);
            // An intact structure stays in the scene, so it is removed here before the next case
            // starts.
            DestroyImmediate(*structure);
        }
        rule_->battleStarted = false;
    }
}

// The tower's blow: (attack - defence) x max(1, talent), at least 1, halves to even.
TEST_F(BuildingTest, ASiegeEngineIsCountedOnceByTheRule) {
    Ground();
    // The engine is a unit and a Building at once, so its end could be counted on both paths.
    test::TestUnit engine = MakeUnit(UnitStat::unitType::Siege, UnitStat::Faction::Enemy, {.lives = 100}, {0, 0, 30});
    Ref<Building> cycle = &engine.object->AddComponent<Building>();
    cycle->myType = Building::buildType::Tower;
    // A second enemy keeps the battle undecided when the engine falls.
    MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {.lives = 100}, {5, 0, 30});
    MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Ally, {.lives = 100}, {0, 0, -30});
    Frames(1);
    StartBattle();
    engine.stat->TakeDamage(10000, 1, 1, false, UnitStat::DamageType::Skill);
    Frames(5);
    EXPECT_FALSE(cycle) << "the engine broke and was removed";
    // Two enemies less the engine leave 1. Counting the engine twice would leave 0.
    EXPECT_EQ(rule_->enemyUnitNumber, 1);
    EXPECT_FALSE(rule_->vectory);
}

TEST_F(BuildingTest, TowerDamageHasAFloorOfOneAndRoundsHalvesToEven) {
    struct Case {
        float attack, defense, talentBuff;
        float damage;
    };
    // Rounding halves up would give 3 for the rows with 2.5. The last row is -0.4 before the floor
    // lifts it to 1.
    const Case cases[] = {
        {5, 10, 1, 1},       // defence above attack
        {12.5f, 10, 1, 2},   // 2.5
        {13.5f, 10, 1, 4},   // 3.5
        {10, 7, 0.5f, 3},    // a talent below 1 counts as 1
        {10, 8.75f, 2, 2},   // 1.25 x 2 = 2.5
        {10, 10.4f, 1, 1},   // below zero
    };
    Structure tower = MakeStructure(Building::buildType::Tower, "Knight", {});
    test::TestUnit target = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {.lives = 1000},
                                     glm::vec3(0, 0, 2));
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.attack << " against " << c.defense << " talent " << c.talentBuff);
        tower.stat->attack = c.attack;
        tower.stat->talentBuff = c.talentBuff;
        target.stat->defense = c.defense;
        // Raised beforehand so that the check below shows the tower's blow clearing it: a tower's
        // hit does not count as a siege hit.
        target.stat->takeSiegeHit = true;
        tower.stat->currentTarget = target.object;
        // Set again in every case, because each blow restarts the timer.
        tower.building->invokeTime = tower.stat->attackSpeed;  // the shot is due
        const float before = target.stat->lives;
        tower.building->AttackDamage();
        EXPECT_TRUE(tower.building->hit);
        EXPECT_EQ(tower.building->damage, c.damage);
        EXPECT_LT(target.stat->lives, before);
        EXPECT_FALSE(target.stat->takeSiegeHit);
        EXPECT_FALSE(tower.stat->attackAnima);
    }
}

// The cycle: wind-up (attack flag) at attackSpeed, the blow at attackSpeed + animationDelay.
TEST_F(BuildingTest, TowerWindsUpThenStrikesAfterTheAnimationDelay) {
    Structure tower = MakeStructure(Building::buildType::Tower, "Knight", {});
    test::TestUnit target = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {.lives = 1000},
                                     glm::vec3(0, 0, 2));
    Frames(1);
    tower.stat->attackSpeed = 0.1f;
    tower.stat->animationDelay = 0.1f;
    tower.stat->currentTarget = target.object;
    Building& b = *tower.building;
    struct Step {
        float invokeTime;
        bool anima, hit;
    };
    // attackSpeed is an interval in seconds, so a larger value means slower shots. The wind-up
    // starts at 0.1 and the blow falls at 0.1 + 0.1 = 0.2: 0.05 is before both, 0.12 lies between
    // them, and 0.25 is past the blow, which also lowers the flag.
    const Step steps[] = {{0.05f, false, false}, {0.12f, true, false}, {0.25f, false, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.invokeTime);
        b.invokeTime = s.invokeTime;
        b.AttackDamage();
        EXPECT_EQ(tower.stat->attackAnima, s.anima);
        EXPECT_EQ(b.hit, s.hit);
    }
    EXPECT_LT(b.invokeTime, 0.1f);  // restarted by the blow
}

TEST_F(BuildingTest, TowerTargetsTheNearestLivingCandidateOfTheFirstSearch) {
    Structure tower = MakeStructure(Building::buildType::Tower, "Knight", {});
    auto enemyAt = [&](float z) {
        return MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {}, glm::vec3(0, 0, z));
    };
    test::TestUnit far = enemyAt(9);
    // This one and the next both stand 4 away, on opposite sides. The one created first has to win
    // the tie.
    test::TestUnit tieFirst = enemyAt(-4);
    test::TestUnit tieSecond = enemyAt(4);
    test::TestUnit nearButDead = enemyAt(1);
    GameObject& scenery = GameObject::Create("Rock");  // tagged, but no unit
    scenery.tag = "Enemy";
    Frames(1);
    nearButDead.stat->dead = true;

    Building& b = *tower.building;
    // The first search fixes the list of candidates, and later calls choose among those still fit.
    // The dead unit at distance 1 and the rock without statistics are both passed over.
    b.findCurrentTarget();
    EXPECT_EQ(tower.stat->currentTarget.get(), tieFirst.object);

    // Joins after the first search: never a candidate, however near.
    test::TestUnit late = enemyAt(0.5f);
    Frames(1);
    tieFirst.stat->dead = true;
    b.findCurrentTarget();
    EXPECT_EQ(tower.stat->currentTarget.get(), tieSecond.object);
    // A candidate may be destroyed as well as dead, so the kept list has to cope with entries
    // whose object is gone.
    DestroyImmediate(*tieSecond.object);
    b.findCurrentTarget();
    EXPECT_EQ(tower.stat->currentTarget.get(), far.object);
    far.stat->dead = true;
    b.findCurrentTarget();
    EXPECT_FALSE(tower.stat->currentTarget);
    // The latecomer is alive and near, so the empty target above comes from the fixed list and not
    // from a lack of living enemies.
    EXPECT_FALSE(late.stat->dead);
}

// Through the physics steps: a tower on the player's side shoots the enemy in range, and
// moves on when it dies.
TEST_F(BuildingTest, TowerInBattleHitsItsTargetAndRetargetsWhenItDies) {
    Structure tower = MakeStructure(Building::buildType::Tower, "Knight", {});
    test::TestUnit first = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {.lives = 1000},
                                    glm::vec3(0, 0, 2), false);
    test::TestUnit second = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {.lives = 1000},
                                     glm::vec3(0, 0, 3), false);
    test::TestUnit distant = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {.lives = 1000},
                                      glm::vec3(0, 0, 8), false);
    Frames(1);
    // With a range of 5, the enemies at 2 and 3 can be hit and the one at 8 cannot.
    tower.stat->attackRange = 5;
    tower.stat->attackSpeed = 0.1f;
    rule_->battleStarted = true;
    // Several intervals of 0.1 s pass here, enough to choose a target and strike. The second enemy
    // keeps its full lives because only the current target is struck.
    Seconds(0.5f);
    EXPECT_EQ(tower.stat->currentTarget.get(), first.object);
    EXPECT_TRUE(tower.stat->isAttacking);
    EXPECT_LT(first.stat->lives, 1000);
    EXPECT_EQ(second.stat->lives, 1000);

    first.stat->dead = true;
    Seconds(0.5f);
    EXPECT_EQ(tower.stat->currentTarget.get(), second.object);
    EXPECT_LT(second.stat->lives, 1000);

    // Out of range: targeted but never hit.
    second.stat->dead = true;
    Seconds(0.5f);
    EXPECT_EQ(tower.stat->currentTarget.get(), distant.object);
    EXPECT_EQ(distant.stat->lives, 1000);

    distant.stat->dead = true;
    Seconds(0.1f);
    EXPECT_FALSE(tower.stat->currentTarget);

    // Once the battle is decided a tower without a target seeks none.
    rule_->vectory = true;
    // Brought back to life so that a candidate exists again: with the battle decided, the target
    // has to stay empty all the same.
    distant.stat->dead = false;
    Seconds(0.1f);
    EXPECT_FALSE(tower.stat->currentTarget);
}

// One arrow per wind-up of the attack cycle, none more often than the attack interval.
TEST_F(BuildingTest, TowerLoosesAnArrowAtEachWindUp) {
    const nlohmann::json arrow = {
        {"name", "Arrow"},
        {"components",
         {{{"type", "Rigidbody"}, {"useGravity", false}},
          {{"type", "BoxCollider"}, {"isTrigger", true}},
          {{"type", "Tower_Arrow"}}}},
    };
    PrefabLibrary::Current().Add("Arrow_Test", Prefab::Parse(arrow, "test arrow"));
    Structure tower = MakeStructure(Building::buildType::Tower, "Knight", {});
    Tower& bow = tower.object->AddComponent<Tower>();
    bow.arrow.key = "Arrow_Test";
    test::TestUnit target = MakeUnit(UnitStat::unitType::Swordsman, UnitStat::Faction::Enemy, {.lives = 1000},
                                     glm::vec3(0, 0, 2), false);
    Frames(1);
    tower.stat->attackSpeed = 0.3f;
    tower.stat->animationDelay = 0.1f;  // the wind-up flag stands 0.1 s before each blow
    rule_->battleStarted = true;
    // One cycle lasts 0.3 + 0.1 = 0.4 s, which gives the wind-ups their spacing. The flag stands
    // for several frames each time, so exactly two arrows also show that one flag does not loose
    // an arrow on every frame.
    Seconds(1.0f);  // wind-ups near 0.3 s and 0.7 s, the next near 1.1 s

    const std::vector<Tower_Arrow*> arrows = GameObject::FindObjectsOfType<Tower_Arrow>();
    ASSERT_EQ(arrows.size(), 2u);
    for (const Tower_Arrow* a : arrows) {
        EXPECT_EQ(a->arrowOwner.get(), tower.object);
        EXPECT_EQ(a->archerTag, "Knight");
        const glm::vec3 v = a->GetComponent<Rigidbody>()->velocity();
        EXPECT_GT(v.z, 0);  // along the spawner's forward
        EXPECT_GT(v.y, 0);  // and up
        EXPECT_GT(v.z, v.y);
    }
    EXPECT_LT(target.stat->lives, 1000);
}

TEST_F(BuildingTest, ArrowVanishesOnTheOtherSideOrTheGroundAndAfterTwoSeconds) {
    const nlohmann::json arrow = {{"name", "Arrow"}, {"components", {{{"type", "Tower_Arrow"}}}}};
    const auto prefab = Prefab::Parse(arrow, "test arrow");
    GameObject& owner = GameObject::Create("Tower");
    owner.tag = "Knight";
    struct Case {
        const char* touching;
        bool vanishes;
    };
    const Case cases[] = {{"Enemy", true}, {"Battle ground", true}, {"Knight", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touching);
        GameObject& shot = Instantiate(*prefab);
        // The owner is set before the first frame, after which the arrow carries the owner's tag
        // as its own side.
        shot.GetComponent<Tower_Arrow>()->arrowOwner = &owner;
        Ref<GameObject> alive = &shot;
        Frames(1);
        EXPECT_EQ(shot.GetComponent<Tower_Arrow>()->archerTag, "Knight");
        GameObject& other = GameObject::Create("Other");
        other.tag = c.touching;
        // The contact is reported by a direct call, so the outcome depends on the tag alone and
        // not on the physics step.
        shot.GetComponent<Tower_Arrow>()->OnTriggerEnter(other.AddComponent<BoxCollider>());
        Frames(1);
        EXPECT_EQ(!alive, c.vanishes);
        // The arrows that ignored the contact are gone now too, through their limited life.
        Seconds(2);
        EXPECT_FALSE(alive);
        DestroyImmediate(other);
    }
}

} // namespace
} // namespace korvath
