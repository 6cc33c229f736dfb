// The unit registry: its parts are found on creation, and a dying soldier
// hands its object (or, the last one, its whole squad) back to the content.

#include "battle/units/UnitComponents.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "data/content/UnitPrefabAddressableManager.h"
#include "platform/content/Catalog.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;

using UnitComponentsTest = test::BattleTest;

// These tests check that a unit's registry points at the very components the fixture made, and
// then what else goes when a soldier is destroyed. The release tests write a small content package
// to a temporary folder, start a world on it and let the content manager instantiate a squad of
// two soldiers. They destroy units one by one, step a frame, and read the result from Ref handles,
// which turn false once their object is gone.
TEST_F(UnitComponentsTest, FindsEveryPartOnTheUnitAndTheAnimationOnItsModel) {
    test::TestUnit u = MakeUnit(Type::Archer, Faction::Ally);
    const UnitComponents& r = *u.object->GetComponent<UnitComponents>();
    EXPECT_EQ(r.unitStat.get(), u.stat);
    EXPECT_EQ(r.unitAI.get(), u.ai);
    EXPECT_EQ(r.unitNavigator.get(), u.nav);
    EXPECT_EQ(r.unitHitBox.get(), u.object->GetComponent<UnitHitBox>());
    EXPECT_EQ(r.unitParticleController.get(), u.object->GetComponent<UnitParticleController>());
    EXPECT_EQ(r.unitAudioController.get(), u.object->GetComponent<UnitAudioController>());
    EXPECT_EQ(r.unitAnimationController.get(), u.animation);
    // The animation controller sits on a different object than the unit's root, so searching the
    // root alone would not find it.
    EXPECT_NE(&u.animation->gameObject(), u.object);
}

// A content package with a two-soldier squad, made through the unit content manager.
class UnitComponentsReleaseTest : public test::WorldTest {
protected:
    UnitComponentsReleaseTest() {
        const auto dir = package_.path();
        std::filesystem::create_directories(dir / "prefabs");
        std::ofstream(dir / "prefabs/Squad_101.json") << R"({"name": "Squad_101", "children": [
            {"name": "Soldier0", "components": [{"type": "UnitComponents"}]},
            {"name": "Soldier1", "components": [{"type": "UnitComponents"}]}]})";
        // The catalog describes the folder's content, so the prefab file has to be written before
        // this.
        EXPECT_TRUE(Catalog::Build(dir).Save(dir / Catalog::kFileName));
        // The old world is dropped first. A plain assignment would build the new world while the
        // old one was still alive.
        world_.reset();
        world_ = std::make_unique<World>(WorldOptions{data_.path(), dir, 12345});
        manager_ = &GameObject::Create("UnitPrefabAddressableManager").AddComponent<UnitPrefabAddressableManager>();
    }

    // The instance arrives over several frames, so up to ten are stepped. EXPECT does not stop the
    // test, which is why callers assert the returned Ref.
    Ref<GameObject> MakeSquad() {
        auto handle = manager_->InstantiateSquadPrefab(101);
        for (int i = 0; i < 10 && !handle->isDone(); ++i) Frames(1);
        EXPECT_TRUE(handle->succeeded()) << handle->error();
        return handle->instance();
    }

    test::TempFolder package_;
    UnitPrefabAddressableManager* manager_ = nullptr;
};

TEST_F(UnitComponentsReleaseTest, TheLastSoldierReleasesTheSquad) {
    Ref<GameObject> squad = MakeSquad();
    ASSERT_TRUE(squad);
    // Both handles are taken before anything is destroyed, because the second soldier's child
    // index changes once the first is gone.
    Ref<GameObject> first = &squad->transform().GetChild(0)->gameObject();
    Ref<GameObject> last = &squad->transform().GetChild(1)->gameObject();

    // Second to last: only the soldier goes.
    Destroy(*first);
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(squad);
    EXPECT_EQ(squad->transform().childCount(), 1);

    Destroy(*last);
    Frames(1);
    EXPECT_FALSE(last);
    EXPECT_FALSE(squad) << "the container goes with its last soldier";
}

TEST_F(UnitComponentsReleaseTest, OnlySquadContainersAreReleasedWithTheirLastUnit) {
    struct Case {
        const char* name;
        bool withManager;
        const char* parentName;  // null: the squad made by the content manager
        bool parentStays;
    };
    const Case cases[] = {
        {"an army folder keeps going", true, "AllyFolder", true},
        {"no content manager: nothing released", false, nullptr, true},
    };
    // The cases share one world, so the one that destroys the manager has to come last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> parent;
        if (c.parentName) {
            parent = &GameObject::Create(c.parentName);
            GameObject::Create("Unit", &parent->transform()).AddComponent<UnitComponents>();
        } else {
            parent = MakeSquad();
            ASSERT_TRUE(parent);
            // With the first soldier gone at once, the remaining one is the squad's last.
            DestroyImmediate(parent->transform().GetChild(0)->gameObject());
        }
        if (!c.withManager) {
            // The manager can go only after MakeSquad, which needs it to load the squad.
            DestroyImmediate(manager_->gameObject());
            ASSERT_FALSE(UnitPrefabAddressableManager::instance);
        }
        ASSERT_EQ(parent->transform().childCount(), 1);
        Destroy(parent->transform().GetChild(0)->gameObject());
        Frames(1);
        EXPECT_EQ(bool(parent), c.parentStays);
    }
}

} // namespace
} // namespace korvath
