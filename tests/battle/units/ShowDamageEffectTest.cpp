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

// Whole values carry no decimal point and fractions no trailing zeros. The two large values guard
// against exponent form: a default stream would write 5e6 as 5e+06, where the label must read
// 5000000.
TEST(ShowDamageEffectText, DamageReadsInItsPlainNumberForm) {
    const std::pair<float, const char*> cases[] = {
        {120, "120"}, {12.5f, "12.5"}, {0, "0"}, {-3, "-3"}, {0.25f, "0.25"}, {5e6f, "5000000"}, {1e9f, "1000000000"},
    };
    for (auto [damage, text] : cases) EXPECT_EQ(ShowDamageEffect::DamageText(damage), text) << damage;
}

TEST(ShowDamageEffectMerge, ABlowJoinsANumberCloseByThatHasNotShownYet) {
    struct Case {
        float age, distance;
        bool merges;
    };
    // The cases pin the borders of the window: an age from 0 up to but not including 0.25 s, and a
    // distance up to and including the reach, passed below as 40. So 0.2 s at 40 joins, while 0.25
    // s at distance 0 does not.
    const Case cases[] = {
        {0.0f, 0, true},       // the same moment, the same place
        {0.2f, 30, true},      // a fifth of a second later, within reach
        {0.2f, 40, true},      // at the edge of reach
        {0.2f, 41, false},     // just past it
        {0.25f, 0, false},     // the number has shown: a new one starts
        {-0.1f, 0, false},     // a number of another clock's
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShowDamageEffect::Merges(c.age, c.distance, 40), c.merges) << c.age << " s, " << c.distance;
}

TEST(ShowDamageEffectFade, TheNumberShowsWholeThenFadesOutWithinItsLife) {
    // Opacity jumps from 0 to 1 at 0.25 s, holds until 0.6 s, then falls in a straight line to 0
    // at 1 s. At 0.8 s that gives (1 - 0.8) / 0.4 = 0.5, and at 0.99 s it gives 0.01 / 0.4 =
    // 0.025.
    const std::pair<float, float> cases[] = {
        {0.1f, 0}, {0.25f, 1}, {0.5f, 1}, {0.6f, 1}, {0.8f, 0.5f}, {0.99f, 0.025f}, {1.0f, 0}, {2.0f, 0},
    };
    for (auto [age, opacity] : cases) EXPECT_NEAR(ShowDamageEffect::Opacity(age), opacity, 1e-4f) << age;
}

class ShowDamageEffectTest : public test::WorldTest {
protected:
    // The folder has to be added before the lookup. A constructor cannot use the ASSERT macros, so
    // a missing template only records a failure here and leaves effect_ null; that is why the
    // tests check the pointer before they use it.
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
    // The text is written at once, although the label stays hidden until its delay has passed.
    EXPECT_EQ(effect_->damage_text->text, "120");
    // The two waits end 0.2 s and 0.3 s after the blow, on either side of the 0.25 s delay.
    Seconds(0.2);
    EXPECT_FALSE(label.activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(label.activeSelf());
}

TEST_F(ShowDamageEffectTest, TheTextFacesHorizontallyAwayFromTheViewer) {
    ASSERT_NE(effect_, nullptr);
    // From the viewer to the effect at (5, 0, 5) is (0, -12, 15). Dropping the height leaves (0,
    // 0, 15), which normalises to +z, so a high camera does not tilt the text.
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
    // From here to the effect is (10, -10, 0), which flattens to +x.
    eye.transform().SetPosition({-5, 10, 5});
    ShowDamageEffect::viewer = &eye.AddComponent<Camera>();
    effect_->ShowDamageNum(10);
    glm::vec3 forward = effect_->damage_text->transform().forward();
    EXPECT_TRUE(glm::all(glm::epsilonEqual(forward, glm::vec3(1, 0, 0), 1e-5f)));
    // The viewer is static and outlasts this test's world, so it is cleared for later tests; the
    // first half of this test itself counts on there being none.
    ShowDamageEffect::viewer = nullptr;
}

TEST_F(ShowDamageEffectTest, BlowsLandingTogetherShowOneSumAndAFarOneItsOwn) {
    ASSERT_NE(effect_, nullptr);
    const Prefab* prefab = PrefabLibrary::Current().Get("Effect_DeadEffect");
    ASSERT_NE(prefab, nullptr);
    // Half a unit from the first effect, so its blow is merged; the next one stands ten units away
    // and keeps its own number.
    auto* near = Instantiate(*prefab, glm::vec3(5.5f, 0, 5), glm::quat(1, 0, 0, 0)).GetComponent<ShowDamageEffect>();
    auto* far = Instantiate(*prefab, glm::vec3(15, 0, 5), glm::quat(1, 0, 0, 0)).GetComponent<ShowDamageEffect>();
    ASSERT_TRUE(near && far);
    effect_->ShowDamageNum(120);
    Seconds(0.1);
    near->ShowDamageNum(30);
    far->ShowDamageNum(7);
    EXPECT_EQ(effect_->damage_text->text, "150");
    EXPECT_EQ(far->damage_text->text, "7");
    // Now 0.4 s after the first blow and 0.3 s after the other two, so every number that is going
    // to show has passed its 0.25 s delay.
    Seconds(0.3);
    EXPECT_TRUE(effect_->damage_text->gameObject().activeSelf());
    EXPECT_FALSE(near->damage_text->gameObject().activeSelf());  // its blow is in the sum
    EXPECT_TRUE(far->damage_text->gameObject().activeSelf());
    // Once the sum shows, a new blow there starts its own number.
    auto* late = Instantiate(*prefab, glm::vec3(5, 0, 5), glm::quat(1, 0, 0, 0)).GetComponent<ShowDamageEffect>();
    // This effect stands exactly where the first one does, so only the age of the sum, now past
    // 0.25 s, keeps the 9 from joining it.
    late->ShowDamageNum(9);
    EXPECT_EQ(late->damage_text->text, "9");
    EXPECT_EQ(effect_->damage_text->text, "150");
}

TEST_F(ShowDamageEffectTest, TheShownNumberRisesAndFades) {
    ASSERT_NE(effect_, nullptr);
    TextMesh& label = *effect_->damage_text;
    // Read before the blow, so that the rise is measured from the label's resting height.
    const float startY = label.transform().localPosition().y;
    effect_->ShowDamageNum(50);
    Seconds(0.3);
    EXPECT_NEAR(label.color.a, 1, 1e-3f);
    // At 0.8 s the fade is about half done, near 0.5; the bound of 0.6 leaves room for frame
    // steps.
    Seconds(0.5);
    EXPECT_LT(label.color.a, 0.6f);
    EXPECT_GT(label.transform().localPosition().y, startY + 0.3f);
}

} // namespace
} // namespace korvath
