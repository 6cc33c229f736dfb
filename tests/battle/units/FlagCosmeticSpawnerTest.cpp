// Banners on unit models: put on once (stage setup's in red cloth), dropped when the unit dies.

#include <gtest/gtest.h>

#include "battle/units/FlagCosmeticSpawner.h"
#include "battle/units/UnitAnimationController.h"
#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Fixture whose model_ and animation_ refer to the latest model made by MakeModel. A test that
// needs the animation controller or the child count must therefore call MakeModel first.
class FlagCosmeticSpawnerTest : public test::WorldTest {
protected:
    FlagCosmeticSpawnerTest() { PrefabLibrary::Current().AddFolder(std::filesystem::path(KORVATH_TEST_DATA) / "effects"); }

    FlagCosmeticSpawner& MakeModel(bool enableFlag) {
        model_ = &GameObject::Create("Model");
        // The model stays inactive until the spawner's fields are filled, because activation
        // already puts the banner on when enableFlag is set. Fields filled after SetActive(true)
        // would come too late for it.
        model_->SetActive(false);
        animation_ = &model_->AddComponent<UnitAnimationController>();
        auto& spawner = model_->AddComponent<FlagCosmeticSpawner>();
        spawner.enableFlag = enableFlag;
        spawner.flagTemplate.key = "Test_Banner";
        spawner.red_mat.name = "red";
        model_->SetActive(true);
        return spawner;
    }

    GameObject* model_ = nullptr;
    UnitAnimationController* animation_ = nullptr;
};

TEST_F(FlagCosmeticSpawnerTest, ABannerIsPutOnOnceAndStageSetupCanAskForTheRedOne) {
    struct Case {
        bool enableFlag;
        bool assign;  // stage setup's AssignFlag(true, 2)
        int banners;
        bool red;
    };
    // In the last row activation has already put on the plain banner, so the later
    // AssignFlag(true, 2) neither adds a second one nor changes the cloth to red.
    const Case cases[] = {{false, false, 0, false}, {true, false, 1, false}, {false, true, 1, true}, {true, true, 1, false}};
    for (const Case& c : cases) {
        FlagCosmeticSpawner& spawner = MakeModel(c.enableFlag);
        if (c.assign) spawner.AssignFlag(true, 2);
        EXPECT_EQ(model_->transform().childCount(), c.banners) << c.enableFlag << c.assign;
        EXPECT_EQ(spawner.redBanner(), c.red) << c.enableFlag << c.assign;
        EXPECT_EQ(spawner.initialized, c.banners == 1);
        if (GameObject* banner = spawner.flag()) {
            EXPECT_EQ(banner->GetComponentInChildren<MeshRenderer>()->material.name, c.red ? "red" : "banner");
        }
    }
}

TEST_F(FlagCosmeticSpawnerTest, WhenTheUnitDiesTheBannerFallsOffAndGoesThreeSecondsLater) {
    FlagCosmeticSpawner& spawner = MakeModel(true);
    // Held as a Ref because the object is destroyed during the test: the Ref then reads as false,
    // where a plain pointer would dangle.
    Ref<GameObject> banner = spawner.flag();
    ASSERT_TRUE(banner);
    auto* cloth = banner->GetComponentInChildren<ModelAnimationPlayer>();
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->currentClip(), "wave");

    animation_->PlayAnimation(UnitAnimationController::AnimationName::Die);
    // No frame runs after PlayAnimation, so the banner must be detached, given its body and
    // stopped waving within that call.
    EXPECT_EQ(banner->transform().parent(), nullptr);
    EXPECT_NE(banner->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(cloth->enabled());
    // The two waits bracket the three seconds: still there at 2.9, gone at 3.1.
    Seconds(2.9);
    EXPECT_TRUE(banner);
    Seconds(0.2);
    EXPECT_FALSE(banner);
}

} // namespace
} // namespace korvath
