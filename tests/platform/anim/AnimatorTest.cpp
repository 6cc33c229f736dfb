/*
 * Drives a small state machine frame by frame and checks both the current state and what its
 * tracks do to the objects. Parameters set by a test are read by the transitions on the next
 * frame; the entered state then plays its keyframes onto the bar, its image and the child "Glow".
 * Time comes from the simulated world, so results that depend on frame steps are compared with a
 * tolerance.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Mode = AnimatorCondition::Mode;
using Type = AnimatorParameterType;

// A loot-box bar: Expanded (bool) folds it, "Jump" (trigger) plays a one-second jump that returns by exit time.
class AnimatorTest : public test::WorldTest {
protected:
    // "Expanded" starts at 1, which keeps the bar in Open until a test clears it. Tracks with an
    // empty path animate the bar itself, and "Glow" names its child.
    AnimatorTest() {
        RectTransform& bar = RectTransform::Create("Bar");
        image_ = &bar.gameObject().AddComponent<Image>();
        RectTransform::Create("Glow", &bar.transform());
        animator_ = &bar.gameObject().AddComponent<Animator>();
        Animator& a = *animator_;
        a.parameters = {{"Expanded", Type::Bool, 1}, {"Jump", Type::Trigger, 0}, {"Speed", Type::Float, 0}};
        a.states = {
            {"Open", 1, 1, true, {}},
            {"Folded", 0.5f, 1, false,
             {{"", AnimationTrack::Property::Position, {{0, {0, 0, 0}}, {0.5f, {0, -200, 0}}}},
              {"Glow", AnimationTrack::Property::Active, {{0, {1, 0, 0}}, {0.25f, {0, 0, 0}}}}}},
            {"Jump", 1, 1, false,
             {{"", AnimationTrack::Property::Scale, {{0, {1, 1, 1}}, {0.5f, {2, 2, 1}}, {1, {1, 1, 1}}}},
              {"", AnimationTrack::Property::Alpha, {{0, {1, 0, 0}}, {1, {0, 0, 0}}}}}},
        };
        // The first transition names no source state, and the tests take it from Open. The last
        // has no condition and waits for exit time 1, the end of the jump.
        a.transitions = {
            {"", "Jump", {{"Jump", Mode::If, 0}}, false, 1, true},
            {"Open", "Folded", {{"Expanded", Mode::IfNot, 0}}, false, 1, true},
            {"Folded", "Open", {{"Expanded", Mode::If, 0}}, false, 1, true},
            {"Jump", "Open", {}, true, 1, true},
        };
        // Comes last, as it starts a state by name from the list just assigned.
        a.Play("Open");
    }
    std::string State() const { return animator_->GetCurrentAnimatorStateInfo().name; }
    Animator* animator_ = nullptr;
    Image* image_ = nullptr;
};

TEST_F(AnimatorTest, BoolsMoveBetweenStatesAndTracksAnimateTheirObjects) {
    Frames(1);
    EXPECT_EQ(State(), "Open");
    animator_->SetBool("Expanded", false);
    Frames(1);
    EXPECT_EQ(State(), "Folded");
    // 0.3 s is past the key at 0.25 s that switches Glow off, but before the fold ends at 0.5 s.
    Seconds(0.3);
    EXPECT_FALSE(animator_->transform().Find("Glow")->gameObject().activeSelf());
    // 0.6 s in total exceeds the 0.5 s length. Folded does not loop, so the bar stays at its last
    // key.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(animator_->GetComponent<RectTransform>()->anchoredPosition.y, -200);  // held at the end
    EXPECT_GE(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 1);
    animator_->SetBool("Expanded", true);
    Frames(1);
    EXPECT_EQ(State(), "Open");
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByItsTransitionAndExitTimeEndsTheState) {
    animator_->SetTrigger("Jump");
    // Setting a trigger changes no state by itself; it waits until a frame takes the transition
    // and clears it.
    EXPECT_TRUE(animator_->IsTriggerSet("Jump"));
    Frames(1);
    EXPECT_EQ(State(), "Jump");
    EXPECT_FALSE(animator_->IsTriggerSet("Jump"));
    // Halfway through the jump the scale is at its peak key of 2 and alpha has fallen from 1 to
    // 0.5.
    Seconds(0.5);
    AnimatorStateInfo info = animator_->GetCurrentAnimatorStateInfo();
    EXPECT_NEAR(info.normalizedTime, 0.5, 0.02);
    EXPECT_NEAR(animator_->transform().localScale().x, 2, 0.05);
    EXPECT_NEAR(image_->color.a, 0.5, 0.02);
    // 1.1 s in total passes the exit time, so the state returns to Open without any parameter.
    Seconds(0.6);
    EXPECT_EQ(State(), "Open");
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndTimeScaleZeroStopsIt) {
    animator_->speed = 2;
    animator_->SetTrigger("Jump");
    // Enters Jump first, so that the timing below covers the jump alone.
    Frames(1);
    // 0.25 s at speed 2 is 0.5 s of a one-second state. Each frame covers twice the usual
    // distance, hence the wider tolerance.
    Seconds(0.25);
    EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalizedTime, 0.5, 0.04);
    Time::SetTimeScale(0);
    float before = animator_->GetCurrentAnimatorStateInfo().normalizedTime;
    // Frames still pass, but with time scale 0 they add no playback time.
    Seconds(1);
    EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalizedTime, before);
}

// An undeclared name such as "Move" is still recorded on each call, while its log line appears
// once. The history keeps call order: Jump, Speed, Move, Move.
TEST_F(AnimatorTest, HistoryTellsTestsWhatWasSetAndUndeclaredNamesAreLoggedOnce) {
    animator_->SetTrigger("Jump");
    animator_->SetFloat("Speed", 0.5f);
    animator_->SetTrigger("Move");
    animator_->SetTrigger("Move");
    EXPECT_TRUE(animator_->WasSet("Jump"));
    EXPECT_EQ(animator_->TimesSet("Move"), 2);
    EXPECT_FALSE(animator_->WasSet("Expanded"));
    ASSERT_EQ(animator_->history().size(), 4u);
    EXPECT_EQ(animator_->history()[1].type, Type::Float);
    EXPECT_FLOAT_EQ(animator_->history()[1].value, 0.5f);
    EXPECT_EQ(log_.Count("Animator: no parameter \"Move\" on Bar"), 1);
}

TEST_F(AnimatorTest, ReactivatingStartsOverFromTheDefaultState) {
    animator_->SetBool("Expanded", false);
    Frames(2);
    ASSERT_EQ(State(), "Folded");
    animator_->gameObject().SetActive(false);
    animator_->gameObject().SetActive(true);
    EXPECT_EQ(State(), "Open");
    // Reactivating also restores the parameter's default of 1; left at false, it would fold the
    // bar again on the next frame.
    EXPECT_TRUE(animator_->GetBool("Expanded"));

    animator_->keepAnimatorStateOnDisable = true;
    // The reset above set this back to true, so it must be cleared again to reach Folded.
    animator_->SetBool("Expanded", false);
    Frames(2);
    animator_->gameObject().SetActive(false);
    animator_->gameObject().SetActive(true);
    EXPECT_EQ(State(), "Folded");
}

} // namespace
} // namespace korvath
