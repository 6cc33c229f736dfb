/*
 * Steps audio sources through simulated frames and checks when a voice counts as playing. Each
 * test gets its voices from the fixture, sets them up, starts them with Play or PlayOneShot, moves
 * time on with Frames and reads the state back. The expected frame counts are clip length over
 * pitch, rounded up to whole frames.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// A quiet clip of `seconds` at 1000 samples per second.
std::shared_ptr<const AudioClip> Clip(const char* name, double seconds) {
    return AudioClip::Create(name, 1000, std::vector<int16_t>(size_t(seconds * 1000), 100));
}

class AudioSourceTest : public test::WorldTest {
protected:
    AudioSource& Voice() { return GameObject::Create("Voice").AddComponent<AudioSource>(); }
};

// A voice plays its clip for the clip's length at its pitch, in real frames of 1/60 s;
// a loop keeps playing.
TEST_F(AudioSourceTest, AVoicePlaysForItsClipsLengthAtItsPitch) {
    struct Case {
        float pitch;
        bool loop;
        int framesPlaying;
    };
    // 0.26 s is 15.6 frames at pitch 1, so the voice ends in frame 16; pitch 2 gives 7.8 and 8,
    // pitch 0.5 gives 31.2 and 32. The loop's 200 frames span more than twelve passes.
    const Case cases[] = {{1.0f, false, 16}, {2.0f, false, 8}, {0.5f, false, 32}, {1.0f, true, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (c.loop ? " loop" : ""));
        AudioSource& voice = Voice();
        voice.clip = Clip("beep", 0.26);
        voice.pitch = c.pitch;
        voice.loop = c.loop;
        voice.Play();
        Frames(c.framesPlaying - 1);
        EXPECT_TRUE(voice.isPlaying());
        Frames(1);
        EXPECT_EQ(voice.isPlaying(), c.loop);
    }
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
    AudioSource& voice = Voice();
    voice.clip = Clip("beep", 0.26);
    voice.Play();
    Frames(10);
    voice.Play();
    EXPECT_FLOAT_EQ(voice.time(), 0);
    // This reaches 25 frames after the first Play, past its end at 16, so only a restart keeps the
    // voice playing here.
    Frames(15);
    EXPECT_TRUE(voice.isPlaying());
    Frames(1);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
    AudioSource& voice = Voice();
    voice.PlayOneShot(Clip("a", 0.26));
    Frames(8);
    voice.PlayOneShot(Clip("b", 0.26));
    EXPECT_EQ(voice.oneShotCount(), 2u);
    Frames(8);  // the first has ended
    EXPECT_EQ(voice.oneShotCount(), 1u);
    // No clip is set on this voice, so the one-shot alone makes it count as playing.
    EXPECT_TRUE(voice.isPlaying());
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(voice.oneShotCount(), 0u);
}

TEST_F(AudioSourceTest, AVoiceWithoutClipOrOnAnInactiveObjectStaysSilent) {
    AudioSource& empty = Voice();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());

    AudioSource& voice = Voice();
    voice.clip = Clip("beep", 1);
    voice.Play();
    // Deactivating the object ends the voice, and a Play while inactive is refused with a logged
    // message.
    voice.gameObject().SetActive(false);
    EXPECT_FALSE(voice.isPlaying());
    voice.Play();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_EQ(log_.Count("Can not play a disabled audio source"), 1);
}

TEST_F(AudioSourceTest, PlayingOpensTheWorldsSoundDeviceAndKeepsTheSameBookkeeping) {
    AudioSource& voice = Voice();
    voice.clip = Clip("beep", 0.26);
    voice.outputAudioMixerGroup = "Effects";
    voice.Play();
    EXPECT_TRUE(AudioDevice::Current().hasOutput());
    Frames(15);
    EXPECT_TRUE(voice.isPlaying());
    Frames(1);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(AudioSourceTest, AnUnknownMixerGroupIsReportedOnceAndPlaysThroughTheMaster) {
    AudioSource& voice = Voice();
    voice.clip = Clip("beep", 1);
    voice.outputAudioMixerGroup = "Choir";
    voice.Play();
    // The second Play meets the same unknown group and must add no second warning.
    voice.Play();
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains("\"Choir\""));
}

} // namespace
} // namespace korvath
