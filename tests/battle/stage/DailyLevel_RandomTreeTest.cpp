// Resource trees: a random model beside the marker, turned and sized within
// bounds, and its shadow gone once the tree's resource is collected.

#include "battle/stage/DailyLevel_RandomTree.h"

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"

namespace korvath {
namespace {

// Builds bare tree groups, each with a marker that carries the model choice and a sibling shadow,
// then lets a frame run so the markers dress themselves. One test searches the group's children
// for the model that appeared and measures it. The other puts a resource unit into each of two
// groups, kills one and compares the two shadows. Both depend on the constructor having registered
// the two prefabs before the first frame.
class DailyLevel_RandomTreeTest : public test::BattleTest {
protected:
    DailyLevel_RandomTreeTest() {
        auto& library = PrefabLibrary::Current();
        // The templates hold nothing but a name, so that name is the only thing by which a placed
        // model can be recognised.
        for (const char* key : {"TreeA", "TreeB"})
            library.Add(key, Prefab::Parse(nlohmann::json{{"name", key}}, key, &library));
    }

    // A tree group as the coin map holds one: the resource unit, the marker
    // that dresses it and the shadow, side by side.
    DailyLevel_RandomTree& MakeTree(GameObject& group, glm::vec3 at) {
        group.transform().SetPosition(at);
        GameObject& marker = GameObject::Create("Model", &group.transform());
        GameObject& shadow = GameObject::Create("Shadow", &group.transform());
        DailyLevel_RandomTree& tree = marker.AddComponent<DailyLevel_RandomTree>();
        // The model list and the shadow are filled in after the component is added to an active
        // object, so it can need them no earlier than the first frame.
        tree.treeModel = {PrefabRef{"TreeA"}, PrefabRef{"TreeB"}};
        tree.shadow = &shadow;
        return tree;
    }
};

TEST_F(DailyLevel_RandomTreeTest, ModelsStandBesideTheMarkerTurnedAboutTheVerticalAndSizedWithinBounds) {
    std::vector<GameObject*> groups;
    for (int i = 0; i < 12; ++i) {
        groups.push_back(&GameObject::Create("Tree"));
        MakeTree(*groups.back(), {float(i) * 4, 0, 10});
    }
    Frames(1);
    std::set<std::string> seen;
    for (GameObject* group : groups) {
        Transform* model = nullptr;
        for (Transform* child : group->transform().children())
            if (child->gameObject().name == "TreeA" || child->gameObject().name == "TreeB") model = child;
        // No match leaves the pointer null, and the assertion stops the test before the model is
        // dereferenced.
        ASSERT_NE(model, nullptr) << "the model goes under the marker's parent";
        seen.insert(model->gameObject().name);
        EXPECT_EQ(model->position(), group->transform().position());
        // Turning the up vector shows any tilt: a turn about the vertical leaves y at 1, while a
        // tilt lowers it to the cosine of its angle.
        const glm::vec3 up = model->rotation() * glm::vec3(0, 1, 0);
        EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "turned about the vertical axis only";
        const glm::vec3 scale = model->localScale();
        EXPECT_EQ(scale.x, scale.z);
        // x stands for z as well, since the two were just found equal.
        for (float s : {scale.x, scale.y}) {
            EXPECT_GE(s, 1.6f);
            EXPECT_LE(s, 2.4f);
        }
    }
    EXPECT_EQ(seen.size(), 2u) << "either model can be drawn";
}

TEST_F(DailyLevel_RandomTreeTest, CollectingTheResourceHidesOnlyItsOwnTreesShadow) {
    GameObject& groupA = GameObject::Create("TreeGroupA");
    GameObject& groupB = GameObject::Create("TreeGroupB");
    DailyLevel_RandomTree& treeA = MakeTree(groupA, {0, 0, 10});
    DailyLevel_RandomTree& treeB = MakeTree(groupB, {8, 0, 10});
    test::UnitSetup resource;
    resource.unitID = 901;
    resource.lives = 100;
    test::TestUnit a = MakeUnit(UnitStat::unitType::DailyObject, UnitStat::Faction::Enemy, resource, {0, 0, 10});
    test::TestUnit b = MakeUnit(UnitStat::unitType::DailyObject, UnitStat::Faction::Enemy, resource, {8, 0, 10});
    // Both units join their groups before the lookup, because the tree is found from the unit
    // through the group they share.
    a.object->transform().SetParent(&groupA.transform());
    b.object->transform().SetParent(&groupB.transform());
    EXPECT_EQ(DailyLevel_RandomTree::Of(*a.object), &treeA);
    Frames(1);
    // 1000 damage against 100 lives makes one hit enough.
    a.stat->TakeDamage(1000, 1, 1, false, UnitStat::DamageType::Swordsman);
    EXPECT_TRUE(a.stat->dead);
    EXPECT_FALSE(treeA.shadow->activeSelf());
    EXPECT_TRUE(treeB.shadow->activeSelf());
}

} // namespace
} // namespace korvath
