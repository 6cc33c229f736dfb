/*
 * Drives the volume manager through its public controls and reads the result back from the mixer
 * in decibels. Volumes from 0 to 1 become 20 * log10(volume), with -144 standing for silence.
 * Settings pass from one run to the next through the preferences, which the manager writes as the
 * game ends and a new one reads at its start.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/AudioMixerManager.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class AudioMixerManagerTest : public test::WorldTest {
protected:
    AudioMixerManager& MakeManager() {
        auto& m = GameObject::Create("AudioMixerManager").AddComponent<AudioMixerManager>();
        Frames(1);  // the mixer is set on the first frame
        return m;
    }
    static float Db(const char* parameter) {
        // Starts at a value no test expects, so an unknown parameter cannot pass for a real level.
        float db = 99;
        EXPECT_TRUE(AudioMixer::Current().GetFloat(parameter, db)) << parameter;
        return db;
    }
    // Ends the game (the manager writes the preferences) and starts it again on the same data folder.
    void Restart() {
        // The old world must end before the new one opens the same folder, so that its preferences
        // are there to read. References to the old manager are invalid afterwards, and the new
        // world has none until MakeManager() runs.
        world_.reset();
        WorldOptions options;
        options.dataDir = data_.path();
        world_ = std::make_unique<World>(options);
    }
};

TEST_F(AudioMixerManagerTest, VolumesAreSentInDecibels) {
    AudioMixerManager& m = MakeManager();
    // Half volume is 20 * log10(0.5) = -6.0206. Zero has no logarithm and gets the floor of -144;
    // 1.7 and -0.3 are clamped to 1 and 0 first.
    const std::pair<float, float> cases[] = {{1.0f, 0.0f},  {0.5f, -6.0206f}, {0.1f, -20.0f},
                                             {0.0f, -144.0f}, {1.7f, 0.0f},    {-0.3f, -144.0f}};
    for (auto [volume, db] : cases) {
        m.ChangeBGMVolume(volume);
        EXPECT_NEAR(Db("volumeBGM"), db, 1e-3) << volume;
    }
    // Left from the last case, -0.3.
    EXPECT_EQ(m.volumeBGM, 0.0f);  // clamped
}

TEST_F(AudioMixerManagerTest, EachControlMovesItsOwnParameterAndAToggleMutesWhateverTheVolume) {
    AudioMixerManager& m = MakeManager();
    struct Case {
        void (AudioMixerManager::*change)(float);
        void (AudioMixerManager::*toggle)(bool);
        const char* parameter;
    };
    const Case cases[] = {
        {&AudioMixerManager::ChangeMasterVolume, &AudioMixerManager::ToggleMaster, "volumeMaster"},
        {&AudioMixerManager::ChangeGameplayVolume, &AudioMixerManager::ToggleGameplay, "volumeGameplay"},
        {&AudioMixerManager::ChangeBGMVolume, &AudioMixerManager::ToggleBGM, "volumeBGM"},
        {&AudioMixerManager::ChangeSFXVolume, &AudioMixerManager::ToggleSFX, "volumeSFX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        (m.*c.change)(0.5f);
        // The other three must read 0 dB; this holds because each round ends by putting its own
        // volume back to 1.
        for (const Case& other : cases)
            EXPECT_NEAR(Db(other.parameter), &other == &c ? -6.0206f : 0.0f, 1e-3) << other.parameter;
        (m.*c.toggle)(false);
        EXPECT_EQ(Db(c.parameter), -144.0f);
        (m.*c.change)(0.8f);
        // A change while muted is remembered but not heard; switching the group on again brings
        // out 0.8, which is -1.9382 dB.
        EXPECT_EQ(Db(c.parameter), -144.0f);
        (m.*c.toggle)(true);
        EXPECT_NEAR(Db(c.parameter), -1.9382f, 1e-3);
        (m.*c.change)(1.0f);
    }
}

TEST_F(AudioMixerManagerTest, AFirstStartPlaysAtFullVolumeWithEveryGroupOn) {
    AudioMixerManager& m = MakeManager();
    for (const char* p : {"volumeMaster", "volumeGameplay", "volumeBGM", "volumeSFX"}) EXPECT_EQ(Db(p), 0.0f) << p;
    EXPECT_EQ(m.volumeMaster, 1.0f);
    EXPECT_TRUE(m.toggleGameplay);
}

TEST_F(AudioMixerManagerTest, SettingsAreKeptAcrossARestart) {
    AudioMixerManager& m = MakeManager();
    m.ChangeMasterVolume(0.25f);
    m.ChangeSFXVolume(0.5f);
    m.ToggleBGM(false);
    Restart();
    // No manager exists in the new world yet, so these values can only come from the one that
    // ended.
    EXPECT_EQ(PlayerPrefs::GetFloat("volumeMaster"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("toggleBGM"), 0);
    // Never changed in this test, yet stored: untouched settings are written too.
    EXPECT_EQ(PlayerPrefs::GetInt("toggleSFX"), 1);

    // Has to be set before the manager is made, since it reads the preferences when it starts.
    PlayerPrefs::SetInt("toggleGameplay", 2);  // anything but 1 is off
    AudioMixerManager& again = MakeManager();
    EXPECT_EQ(again.volumeMaster, 0.25f);
    EXPECT_EQ(again.volumeSFX, 0.5f);
    // Switching a group off leaves its stored volume alone, although the mixer gets -144 for it
    // below.
    EXPECT_EQ(again.volumeGameplay, 1.0f);
    EXPECT_FALSE(again.toggleBGM);
    EXPECT_FALSE(again.toggleGameplay);
    EXPECT_TRUE(again.toggleMaster);
    EXPECT_NEAR(Db("volumeMaster"), -12.0412f, 1e-3);
    EXPECT_EQ(Db("volumeBGM"), -144.0f);
    EXPECT_EQ(Db("volumeGameplay"), -144.0f);
}

TEST_F(AudioMixerManagerTest, ASecondManagerDestroysItselfWithoutTouchingTheSettings) {
    AudioMixerManager& m = MakeManager();
    m.ChangeBGMVolume(0.5f);
    GameObject::Create("AudioMixerManager2").AddComponent<AudioMixerManager>();
    Frames(1);
    // The text has to match the logged message letter for letter, spelling included.
    EXPECT_EQ(log_.Count("AudioManager already exsists, destorying object!"), 1);
    EXPECT_EQ(AudioMixerManager::instance.get(), &m);
    EXPECT_NEAR(Db("volumeBGM"), -6.0206f, 1e-3);
    EXPECT_FALSE(PlayerPrefs::HasKey("volumeBGM"));  // written only when the game ends
}

} // namespace
} // namespace korvath
