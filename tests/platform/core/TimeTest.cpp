// Fixed steps and clocks under time scales.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

struct StepCounter : Behaviour {
    int fixedSteps = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        // Stored here because deltaTime gives the fixed step inside FixedUpdate, while outside it
        // gives the length of the frame.
        fixedDelta = Time::deltaTime();
    }
};

class TimeTest : public test::WorldTest, public ::testing::WithParamInterface<float> {};

TEST_P(TimeTest, FixedStepsFollowGameTime) {
    const float scale = GetParam();
    auto& counter = GameObject::Create("C").AddComponent<StepCounter>();
    Time::SetTimeScale(scale);
    Seconds(1.0);
    // One second holds 50 steps of 0.02 s, so scale 0.5 gives 25 and scale 2 gives 100. Adding 0.5
    // rounds before the cast cuts off.
    EXPECT_EQ(counter.fixedSteps, int(50 * scale + 0.5f)) << "0.02 s steps in one real second at scale " << scale;
    EXPECT_NEAR(Time::time(), scale * 1.0f, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4);
    EXPECT_EQ(Time::frameCount(), 60u);
    // At scale 0 no step runs and fixedDelta keeps its initial 0.
    if (scale > 0) {
        EXPECT_FLOAT_EQ(counter.fixedDelta, 0.02f) << "deltaTime inside FixedUpdate is the step";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeTest, ::testing::Values(0.0f, 0.5f, 1.0f, 2.0f));

TEST(TimeClamp, ALongStallCountsAsTheMaximumFrame) {
    // Declared before the world, so the folder is removed after the world has shut down.
    test::TempFolder folder;
    World world(WorldOptions{folder.path(), {}, 1});
    auto& counter = GameObject::Create("C").AddComponent<StepCounter>();
    world.Step(5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    // The small addition keeps a quotient such as 4.99999 from being cut to 4.
    EXPECT_EQ(counter.fixedSteps, int(Time::maximumDeltaTime() / 0.02f + 1e-4f));
    // The unscaled delta is not clamped.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
}

} // namespace
} // namespace korvath
