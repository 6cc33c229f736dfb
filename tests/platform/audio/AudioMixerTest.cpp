/*
 * Checks how levels in decibels become the gain of a mixer group. A group's own level is
 * multiplied by those of its parents up to the master, and levels are changed through named
 * parameters.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class AudioMixerTest : public test::WorldTest {};

TEST_F(AudioMixerTest, AGroupSoundsAtItsOwnLevelTimesEveryLevelAboveIt) {
    AudioMixer& mixer = AudioMixer::Current();
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1);
    // -6.0206 dB is a factor of 0.5, so Music gets 0.5 * 0.5 = 0.25, while Effects has just the
    // master's 0.5.
    ASSERT_TRUE(mixer.SetFloat("volumeMaster", -6.0206f));
    ASSERT_TRUE(mixer.SetFloat("volumeBGM", -6.0206f));
    EXPECT_NEAR(mixer.GroupGain("Master"), 0.5, 1e-4);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.25, 1e-4);
    EXPECT_NEAR(mixer.GroupGain("Effects"), 0.5, 1e-4);
    // "" and unknown groups are the master.
    EXPECT_NEAR(mixer.GroupGain(""), 0.5, 1e-4);
    EXPECT_NEAR(mixer.GroupGain("Choir"), 0.5, 1e-4);

    // -144 dB gives a gain of exactly 0, yet reads back unchanged.
    ASSERT_TRUE(mixer.SetFloat("volumeGameplay", -144));
    EXPECT_EQ(mixer.GroupGain("Gameplay"), 0);
    float db = 0;
    ASSERT_TRUE(mixer.GetFloat("volumeGameplay", db));
    EXPECT_EQ(db, -144);
}

TEST_F(AudioMixerTest, OnlyExposedParametersCanBeSet) {
    AudioMixer& mixer = AudioMixer::Current();
    float db = 1;
    EXPECT_FALSE(mixer.SetFloat("volumeChoir", -3));
    EXPECT_FALSE(mixer.GetFloat("volumeChoir", db));
    EXPECT_FALSE(mixer.SetFloat("", -3));
    // A failed read leaves the caller's value untouched.
    EXPECT_EQ(db, 1);
    EXPECT_TRUE(mixer.AddGroup("Voices", "Effects", "volumeVoices"));
    // Refused because the name is taken; "Drums" is refused because its parent does not exist.
    EXPECT_FALSE(mixer.AddGroup("Voices", "Master", ""));
    EXPECT_FALSE(mixer.AddGroup("Drums", "Band", ""));
    EXPECT_TRUE(mixer.SetFloat("volumeSFX", -6.0206f));
    EXPECT_TRUE(mixer.SetFloat("volumeVoices", -6.0206f));
    EXPECT_NEAR(mixer.GroupGain("Voices"), 0.25, 1e-4);
}

} // namespace
} // namespace korvath
