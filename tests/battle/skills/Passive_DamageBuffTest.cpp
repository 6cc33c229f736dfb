// The extra skill blow: once per physics step that sees the blow, its two
// damage forms, and the shared percent roll.

#include "battle/skills/Passive_DamageBuff.h"

#include <gtest/gtest.h>

#include "battle/skills/OnHitFixture.h"
#include "platform/random/Random.h"

namespace korvath {
namespace {

// Counts the physics steps of the world.
class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class Passive_DamageBuffTest : public test::OnHitTest {
protected:
    // Attack 100 against defense 20; the carrier's counter multiplier 2.
    Passive_DamageBuff& Armed(float probability, bool useOnceTime) {
        auto& p = Pair<Passive_DamageBuff>(1, {.attack = 100}, {.lives = 10000, .defense = 20});
        p.value = 50;
        p.probability = probability;
        p.useOnceTime = useOnceTime;
        Arm();
        carrier_.stat->counterBuff = 2;
        counter_ = &carrier_.object->AddComponent<StepCounter>();
        return p;
    }
    float Lost() const { return 10000 - target_.stat->lives; }

    StepCounter* counter_ = nullptr;
};

TEST_F(Passive_DamageBuffTest, EveryPhysicsStepThatSeesTheBlowDealsAShareOfAttackPastDefense) {
    Armed(100, false);
    Frames(6);
    const int steps = counter_->steps;
    ASSERT_GE(steps, 2);
    EXPECT_FLOAT_EQ(Lost(), steps * (100 - 20) * 0.5f * 2);

    carrier_.ai->hit = false;
    Frames(6);
    EXPECT_FLOAT_EQ(Lost(), steps * 80.0f) << "no blow, no skill damage";
}

TEST_F(Passive_DamageBuffTest, TheOnceFormHitsOnceInTheCarriersLifeWithAShareOfAttack) {
    Armed(0, true);  // the chance plays no part
    Frames(6);
    EXPECT_FLOAT_EQ(Lost(), 100 * 0.5f * 2);
    carrier_.ai->hit = false;
    Frames(1);
    carrier_.ai->hit = true;
    Frames(6);
    EXPECT_FLOAT_EQ(Lost(), 100.0f);
}

TEST_F(Passive_DamageBuffTest, EachStepRollsTheChanceAgainstAWholeNumberFrom0To98) {
    Armed(30, false);
    Random::InitState(77);
    Frames(120);
    const int steps = counter_->steps;
    Random::InitState(77);
    int fired = 0;
    for (int i = 0; i < steps; ++i) fired += 30 > Random::Range(0, 99) ? 1 : 0;
    ASSERT_GT(fired, 0);
    ASSERT_LT(fired, steps);
    EXPECT_FLOAT_EQ(Lost(), fired * 80.0f);
}

} // namespace
} // namespace korvath
