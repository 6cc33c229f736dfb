// The model holder and the model's materials: the skin the player chose, shown
// a frame later in the colours of the unit's side, with the unit's animation
// controller playing it.

#include <filesystem>
#include <memory>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "battle/units/FlagCosmeticSpawner.h"
#include "battle/units/UnitMaterialController.h"
#include "battle/units/UnitModelController.h"
#include "data/save/DataAlbum.h"
#include "data/save/UserDataProcessor.h"
#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;

// A unit's model holder is run frame by frame, and the tests read back which model, mesh and
// material it ends up with. MakeHolder puts a UnitModelController on the object that carries the
// unit's animation controller and gives it two skins. The first frame picks the model and the
// second shows it, so the tests step two frames before they look at colours or animation. The
// player's album is static state shared through UserDataProcessor, so the fixture creates it empty
// and drops it again afterwards.
class UnitModelControllerTest : public test::BattleTest {
protected:
    UnitModelControllerTest() {
        const std::filesystem::path fixtures = KORVATH_TEST_DATA;
        PrefabLibrary::Current().AddFolder(fixtures / "models");
        PrefabLibrary::Current().AddFolder(fixtures / "effects");
        UserDataProcessor::dataAlbum = std::make_shared<DataAlbum>();
    }
    // The album pointer is static and would otherwise outlive this test and reach the next one.
    ~UnitModelControllerTest() override { UserDataProcessor::dataAlbum.reset(); }

    // A unit whose model holder offers skins 0 and 1; `templateModel` puts
    // skin 0's model in the holder already, as the unit templates do.
    UnitModelController& MakeHolder(Type type, Faction faction, bool templateModel) {
        // The id 601 is the one the album entry in the skin test uses. Each call overwrites unit_,
        // so only the latest unit can be reached through it.
        unit_ = MakeUnit(type, faction, {.unitID = 601});
        GameObject& holder = unit_.animation->gameObject();
        // The holder is switched off while it is being filled, so the controller becomes active
        // only with its skin list in place.
        holder.SetActive(false);
        if (templateModel) {
            GameObject& model = Instantiate(*PrefabLibrary::Current().Get("Test_Skin0"), &holder.transform());
            model.SetActive(false);
        }
        auto& controller = holder.AddComponent<UnitModelController>();
        controller.unitModelDataList = {{0, {"Test_Skin0"}}, {1, {"Test_Skin1"}}};
        holder.SetActive(true);
        return controller;
    }

    static const MeshRenderer& Renderer(const GameObject& model) { return *model.GetComponent<MeshRenderer>(); }

    test::TestUnit unit_;
};

TEST_F(UnitModelControllerTest, TheChosenSkinShowsAFrameLaterInTheSidesColoursAndIsWhatTheUnitAnimates) {
    struct Case {
        Faction faction;
        bool owned;  // in the album, with skin 1 chosen
        bool templateModel;
        const char* mesh;
        const char* material;
    };
    // Ownership decides the mesh and the side decides the material, independently: an owned enemy
    // unit shows Mesh_Skin1 in the enemy material. The rows also vary whether a template model was
    // there first, which must not change the result.
    const Case cases[] = {
        {Faction::Ally, true, true, "Mesh_Skin1", "player"},
        {Faction::Enemy, true, false, "Mesh_Skin1", "enemy"},
        {Faction::Enemy, false, true, "Mesh_Skin0", "enemy"},  // not the player's: the base skin
        {Faction::Ally, false, false, "Mesh_Skin0", "player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enemy " << (c.faction == Faction::Enemy) << ", owned " << c.owned
                                          << ", template model " << c.templateModel);
        // The album is shared by all rows, so an entry left from an owned row would make a later
        // unowned one show skin 1.
        UserDataProcessor::dataAlbum->unitData.clear();
        if (c.owned) UserDataProcessor::dataAlbum->unitData.push_back({601, 1, 1, {0, 1}});
        UnitModelController& controller = MakeHolder(Type::Hero, c.faction, c.templateModel);

        Frames(1);  // the first frame chooses the model and keeps it hidden
        Ref<GameObject> model = controller.model();
        ASSERT_TRUE(model);
        EXPECT_EQ(Renderer(*model).mesh, c.mesh);
        EXPECT_FALSE(model->activeSelf());
        EXPECT_EQ(controller.transform().childCount(), 1) << "the template's model is replaced, not doubled";

        Frames(1);
        // The Ref still holds the model picked a frame earlier, so the second frame shows that
        // object and does not build another.
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->activeInHierarchy());
        EXPECT_EQ(Renderer(*model).material.name, c.material);
        EXPECT_EQ(unit_.animation->animationPlayer.get(), model->GetComponent<ModelAnimationPlayer>());
        EXPECT_EQ(model->GetComponent<ModelAnimationPlayer>()->currentClip(), "idle");
        // The speed is checked only as a range, both ends included, because no single value is
        // expected.
        EXPECT_GE(unit_.animation->speedValue, 0.75f);
        EXPECT_LE(unit_.animation->speedValue, 1.25f);
        const UnitComponents& registry = *unit_.object->GetComponent<UnitComponents>();
        EXPECT_EQ(registry.unitAnimationController.get(), unit_.animation) << "the logic's controller outlives the model";
        // Unlike the animation controller, the material controller in the registry belongs to the
        // model itself, so it has to be set again for each new model.
        EXPECT_EQ(registry.unitMaterialController.get(), model->GetComponent<UnitMaterialController>());
        // The unit goes before the next row makes its own, so the rows do not pile up in the
        // world.
        Destroy(*unit_.object);
        Frames(1);
    }
}

TEST_F(UnitModelControllerTest, ASkinChangeReplacesTheModelAndKeepsTheBannerStageSetupGaveIt) {
    UnitModelController& controller = MakeHolder(Type::Swordsman, Faction::Enemy, true);
    // One frame picks the model and one shows it; the flag below is meant for the model that is
    // finally on display.
    Frames(2);
    Ref<GameObject> old = controller.model();
    ASSERT_TRUE(old);
    old->GetComponent<FlagCosmeticSpawner>()->AssignFlag(true, 2);

    controller.ChangeModel(7);  // no such skin: nothing changes
    EXPECT_EQ(controller.model(), old.get());
    EXPECT_TRUE(old->activeSelf());

    controller.ChangeModel(1);
    Frames(2);
    // The replaced model is really destroyed, not just hidden.
    EXPECT_FALSE(old);
    ASSERT_NE(controller.model(), nullptr);
    const GameObject& now = *controller.model();
    EXPECT_EQ(Renderer(now).mesh, "Mesh_Skin1");
    EXPECT_EQ(Renderer(now).material.name, "enemy");
    const auto* banner = now.GetComponent<FlagCosmeticSpawner>();
    // AssignFlag was called on the old model only, so this state must have been carried over to
    // the new model's spawner.
    EXPECT_TRUE(banner->initialized);
    EXPECT_TRUE(banner->redBanner());
    EXPECT_EQ(unit_.animation->animationPlayer.get(), now.GetComponent<ModelAnimationPlayer>());
}

TEST_F(UnitModelControllerTest, ADailyObjectKeepsTheModelOfItsTemplate) {
    UnitModelController& controller = MakeHolder(Type::DailyObject, Faction::Enemy, true);
    GameObject* model = controller.model();
    ASSERT_NE(model, nullptr);
    model->SetActive(true);  // daily templates show their model from the start
    // Three frames are one more than a normal skin choice takes, so a late replacement would show
    // up here.
    Frames(3);
    EXPECT_EQ(controller.model(), model);
    EXPECT_EQ(controller.transform().childCount(), 1);
    EXPECT_TRUE(model->activeSelf());
    // The material keeps its template name, so the side's colours are not applied to daily objects
    // either.
    EXPECT_EQ(Renderer(*model).material.name, "template");
}

TEST_F(UnitModelControllerTest, AMissingMaterialIndexIsReportedAndTheMaterialStays) {
    GameObject& model = Instantiate(*PrefabLibrary::Current().Get("Test_Skin0"));
    auto& materials = *model.GetComponent<UnitMaterialController>();
    // Starting from index 1 means that a silent fall back to index 0 would be seen as "player".
    materials.UpdateMaterial(1);
    EXPECT_EQ(Renderer(model).material.name, "enemy");
    // The valid indexes are 0 and 1, so 2 is the first one past the end and -1 lies just below the
    // start.
    for (int index : {2, -1}) {
        materials.UpdateMaterial(index);
        EXPECT_EQ(Renderer(model).material.name, "enemy") << index;
        EXPECT_EQ(log_.Count(fmt::format("UnitMaterialController: Test_Skin0 has no material at index {}", index)), 1);
    }
    materials.UpdateMaterial(0);
    EXPECT_EQ(Renderer(model).material.name, "player");
}

} // namespace
} // namespace korvath
