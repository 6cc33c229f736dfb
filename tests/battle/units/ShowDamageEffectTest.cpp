// The floating number of a killing blow.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "battle/units/ShowDamageEffect.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/render/Camera.h"
#include "platform/text/TextMesh.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

TEST(ShowDamageEffectText, DamageReadsInItsPlainNumberForm) {
    const std::pair<float, const char*> cases[] = {
        {120, "120"}, {12.5f, "12.5"}, {0, "0"}, {-3, "-3"}, {0.25f, "0.25"}, {5e6f, "5000000"}, {1e9f, "1000000000"},
    };
    for (auto [damage, text] : cases) EXPECT_EQ(ShowDamageEffect::DamageText(damage), text) << damage;
}

class ShowDamageEffectTest : public test::WorldTest {
protected:
    ShowDamageEffectTest() {
        PrefabLibrary::Current().AddFolder(std::filesystem::path(KORVATH_TEST_DATA) / "effects");
        const Prefab* prefab = PrefabLibrary::Current().Get("Effect_DeadEffect");
        EXPECT_NE(prefab, nullptr);
        if (prefab) effect_ = Instantiate(*prefab, glm::vec3(5, 0, 5), glm::quat(1, 0, 0, 0)).GetComponent<ShowDamageEffect>();
    }
    ShowDamageEffect* effect_ = nullptr;
};

TEST_F(ShowDamageEffectTest, TheNumberShowsAQuarterSecondAfterTheBlow) {
    ASSERT_NE(effect_, nullptr);
    ASSERT_TRUE(effect_->damage_text);
    GameObject& label = effect_->damage_text->gameObject();
    effect_->ShowDamageNum(120);
    EXPECT_EQ(effect_->damage_text->text, "120");
    Seconds(0.2);
    EXPECT_FALSE(label.activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(label.activeSelf());
}

TEST_F(ShowDamageEffectTest, TheTextFacesHorizontallyAwayFromTheViewer) {
    ASSERT_NE(effect_, nullptr);
    effect_->FaceAwayFrom(glm::vec3(5, 12, -10));
    glm::vec3 forward = effect_->damage_text->transform().forward();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(forward, glm::vec3(0, 0, 1), 1e-5f)));
}

TEST_F(ShowDamageEffectTest, TheNumberTurnsAwayFromTheViewerItIsGiven) {
    ASSERT_NE(effect_, nullptr);
    const glm::vec3 before = effect_->damage_text->transform().forward();
    effect_->ShowDamageNum(10);  // no viewer: the text keeps its turn
    EXPECT_TRUE(glm::all(glm::epsilonEqual(effect_->damage_text->transform().forward(), before, 1e-5f)));

    GameObject& eye = GameObject::Create("BattleCamera");
    eye.transform().SetPosition({-5, 10, 5});
    ShowDamageEffect::viewer = &eye.AddComponent<Camera>();
    effect_->ShowDamageNum(10);
    glm::vec3 forward = effect_->damage_text->transform().forward();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(forward, glm::vec3(1, 0, 0), 1e-5f)));
    ShowDamageEffect::viewer = nullptr;
}

} // namespace
} // namespace korvath
