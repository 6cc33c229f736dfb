// Unit model clips: playback in game time at the player's speed, the time
// into the clip that poses the model, unknown names.

#include <gtest/gtest.h>

#include "platform/anim/ModelAnimationPlayer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// "run" is a 2 s loop and "sweepfall" a 1 s one-shot. No default clip is set, so nothing plays
// until a test calls Play.
class ModelAnimationPlayerTest : public test::WorldTest {
protected:
    ModelAnimationPlayerTest() {
        player_ = &GameObject::Create("Model_101").AddComponent<ModelAnimationPlayer>();
        player_->clips = {{"run", 2, true}, {"sweepfall", 1, false}};
    }
    ModelAnimationPlayer* player_;
};

// The value is seconds times speed divided by clip length: 1.5 s of "run" at speed 2 gives 3 / 2 =
// 1.5. A one-shot stops at 1 however long it is left.
TEST_F(ModelAnimationPlayerTest, NormalizedTimeFollowsGameTimeTimesSpeed) {
    struct Case {
        const char* clip;
        float speed;
        double seconds;
        float normalized;
    };
    const Case cases[] = {
        {"run", 1, 0.5, 0.25f},
        {"run", 2, 1.5, 1.5f},         // a loop counts on past 1
        {"sweepfall", 0.5f, 1, 0.5f},
        {"sweepfall", 1, 3, 1.0f},     // a one-shot holds its end
    };
    for (const Case& c : cases) {
        player_->speed = c.speed;
        // The rows share one player, and Play sets the time back to zero for each of them.
        player_->Play(c.clip);
        Seconds(c.seconds);
        EXPECT_NEAR(player_->normalizedTime(), c.normalized, 0.02f) << c.clip << " at speed " << c.speed;
    }
    // Relies on the last row having run "sweepfall" past its end.
    EXPECT_FALSE(player_->isPlaying()) << "the finished one-shot";
}

// Here the time is in seconds within the clip, so a loop wraps: 2.5 s of "run" leaves 0.5 s, and
// 1.5 s at speed 2 is 3 s, which leaves 1 s.
TEST_F(ModelAnimationPlayerTest, ClipTimeWrapsALoopAndHoldsAOneShotAtItsEnd) {
    EXPECT_EQ(player_->clipTime(), 0) << "before any clip";
    struct Case {
        const char* clip;
        float speed;
        double seconds;
        float clipTime;
    };
    const Case cases[] = {
        {"run", 1, 0.5, 0.5f},
        {"run", 1, 2.5, 0.5f},        // the 2 s loop wrapped once
        {"run", 2, 1.5, 1.0f},        // 3 s of clip time
        {"sweepfall", 1, 0.25, 0.25f},
        {"sweepfall", 1, 3, 1.0f},    // held at its 1 s end
    };
    for (const Case& c : cases) {
        player_->speed = c.speed;
        player_->Play(c.clip);
        Seconds(c.seconds);
        EXPECT_NEAR(player_->clipTime(), c.clipTime, 0.05f) << c.clip << " after " << c.seconds << " s";
    }
}

// A refused clip does not raise the play count, and repeating the same unknown name adds no second
// warning.
TEST_F(ModelAnimationPlayerTest, AnUnknownClipKeepsTheCurrentOneAndWarnsOnce) {
    player_->Play("run");
    player_->Play("attack");
    player_->Play("attack");
    EXPECT_EQ(player_->currentClip(), "run");
    EXPECT_EQ(player_->playCount(), 1u);
    EXPECT_EQ(log_.Count("ModelAnimationPlayer: no clip \"attack\" on Model_101"), 1);
}

TEST_F(ModelAnimationPlayerTest, PlayRestartsTheClipAndADisabledPlayerStands) {
    player_->Play("run");
    Seconds(0.5);
    player_->Play("run");
    // Playing the current clip again rewinds it at once, before any frame has passed.
    EXPECT_EQ(player_->normalizedTime(), 0);
    EXPECT_EQ(player_->playCount(), 2u);
    player_->SetEnabled(false);
    // Disabled, the player ignores passing time and stays at the start.
    Seconds(0.5);
    EXPECT_EQ(player_->normalizedTime(), 0);
}

TEST_F(ModelAnimationPlayerTest, TheDefaultClipStartsWhenTheModelWakes) {
    GameObject& o = GameObject::Create("Model_102");
    // Kept inactive while the clips and the default name are filled in, because the default clip
    // is started on waking.
    o.SetActive(false);
    auto& p = o.AddComponent<ModelAnimationPlayer>();
    p.clips = {{"idle", 1, true}};
    p.defaultClip = "idle";
    o.SetActive(true);
    EXPECT_EQ(p.currentClip(), "idle");
}

} // namespace
} // namespace korvath
