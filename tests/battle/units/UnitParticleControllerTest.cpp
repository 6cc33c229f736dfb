// Effects on a unit by kind: made once per kind, then only played and stopped.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "battle/units/UnitList.h"
#include "battle/units/UnitParticleController.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/fx/ParticleSystem.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Kind = UnitList::EffectType;

// Fixture with a registered effect list and one unit. The controller finds templates through that
// list, so the manager is set up and woken before a test plays anything; Stun and DeadEffect are
// the two kinds it can make.
class UnitParticleControllerTest : public test::WorldTest {
protected:
    UnitParticleControllerTest() {
        PrefabLibrary::Current().AddFolder(std::filesystem::path(KORVATH_TEST_DATA) / "effects");
        GameObject& manager = GameObject::Create("GameManager");
        manager.SetActive(false);
        manager.AddComponent<UnitList>().passiveEffectList = {{Kind::Stun, "Stun"}, {Kind::DeadEffect, "DeadEffect"}};
        manager.SetActive(true);

        unit_ = &GameObject::Create("Unit");
        unit_->transform().SetPosition({3, 0, 4});
        // The unit is moved and turned so that an effect left at the origin, or one that took over
        // the unit's rotation, would be noticed.
        unit_->transform().SetEulerAngles({0, 90, 0});
        particles_ = &unit_->AddComponent<UnitParticleController>();
    }
    ParticleSystem* Effect(Kind kind) {
        // Uses find, not operator[], so that asking for a kind never adds an entry to the
        // dictionary under test.
        auto it = particles_->particleDict.find(kind);
        return it == particles_->particleDict.end() ? nullptr : it->second.get();
    }

    GameObject* unit_;
    UnitParticleController* particles_;
};

TEST_F(UnitParticleControllerTest, AKindIsMadeOnceOnFirstUseAtTheUnitUnrotatedAndReused) {
    particles_->StopParticle(Kind::Stun);
    EXPECT_EQ(unit_->transform().childCount(), 0) << "stopping an unloaded kind makes nothing";

    particles_->PlayParticle(Kind::Stun);
    particles_->PlayParticle(Kind::Stun);
    particles_->TimerParticle(Kind::Stun, 1);
    particles_->PlayParticle(Kind::DeadEffect);
    // Three calls for Stun and one for DeadEffect leave two children, one for each kind.
    ASSERT_EQ(unit_->transform().childCount(), 2);

    ParticleSystem* stun = Effect(Kind::Stun);
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(stun->isPlaying());
    EXPECT_EQ(&stun->transform(), unit_->transform().GetChild(0));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(stun->transform().position(), glm::vec3(3, 0, 4), 1e-5f)));
    // A quaternion and its negative are the same rotation, hence the absolute value. Had the
    // effect inherited the unit's 90 degree turn, the result would be about 0.71.
    EXPECT_NEAR(std::abs(glm::dot(stun->transform().rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-5f);
    particles_->StopParticle(Kind::Stun);
    EXPECT_FALSE(stun->isPlaying());
}

TEST_F(UnitParticleControllerTest, ADirectionTurnsTheEffectToLookAlongIt) {
    // The direction is not of unit length and is given in world space: the effect faces -x even
    // though its parent is turned by 90 degrees.
    particles_->PlayParticle(Kind::Stun, glm::vec3(-2, 0, 0));
    ParticleSystem* stun = Effect(Kind::Stun);
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(stun->transform().forward(), glm::vec3(-1, 0, 0), 1e-5f)));
}

TEST_F(UnitParticleControllerTest, OverlappingTimersStopTheKindWhenTheFirstEnds) {
    particles_->TimerParticle(Kind::Stun, 1);
    Seconds(0.5);
    particles_->TimerParticle(Kind::Stun, 1);
    ParticleSystem* stun = Effect(Kind::Stun);
    ASSERT_NE(stun, nullptr);
    // The first timer ends at 1 s and the second at 1.5 s. The checks fall at 0.9 s and 1.1 s, so
    // the effect stops while the second timer still has 0.4 s to run.
    Seconds(0.4);
    EXPECT_TRUE(stun->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(stun->isPlaying()) << "the first timer ended";
    EXPECT_EQ(unit_->transform().childCount(), 1);
}

TEST_F(UnitParticleControllerTest, AKindWithoutTemplateLogsOnceForTheUnitAndMakesNothing) {
    // Healing is not in the fixture's list. The three calls go through different entry points yet
    // share one log line, so the failed load is remembered for the unit, and without leaving an
    // empty entry in particleDict.
    particles_->PlayParticle(Kind::Healing);
    particles_->TimerParticle(Kind::Healing, 1);
    particles_->PlayParticle(Kind::Healing, glm::vec3(1, 0, 0));
    EXPECT_EQ(unit_->transform().childCount(), 0);
    EXPECT_EQ(log_.Count("Healing"), 1);
    EXPECT_TRUE(particles_->particleDict.empty());
}

} // namespace
} // namespace korvath
