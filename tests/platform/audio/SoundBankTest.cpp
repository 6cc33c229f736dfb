#include <gtest/gtest.h>


#include "platform/audio/SoundBank.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using test::WriteFile;

// The first test expects 4410 samples from this text, so its timing can't be changed alone.
const std::string kTone = R"({"layers": [{"wave": "sine", "freq": 440, "length": 0.1, "env": {"release": 0.1}}]})";

TEST(SoundBankTest, APackagesSoundsLoadInFileOrderAndABadSoundIsReportedWithItsPlace) {
    test::TempFolder package;
    WriteFile(package.path() / "sounds/b_effects.json",
              std::string(R"({"list": "sfxAudios", "sounds": [
                  {"name": "beep", "volume": 0.5, "pitch": 1.5, "synth": )") + kTone + R"(},
                  {"name": "buzz", "synth": {"layers": [{"wave": "buzz"}]}},
                  {"name": "loud", "volume": 2, "synth": )" + kTone + R"(}]})");
    // Written second but named to sort first, so "hum" at index 0 proves file order and not
    // creation order.
    WriteFile(package.path() / "sounds/a_music.json",
              std::string(R"({"list": "bgmAudios", "sounds": [{"name": "hum", "loop": true, "synth": )") + kTone + "}]}");
    WriteFile(package.path() / "sounds/c_broken.json", "{ not json");

    LogCapture log;
    WorldOptions options;
    options.contentDir = package.path();
    World world(options);
    const auto& sounds = SoundBank::Current().sounds();
    // Of four readable sounds "buzz" and "loud" are refused; with the malformed file that gives
    // the three errors counted below.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].name, "hum");
    EXPECT_EQ(sounds[0].list, "bgmAudios");
    EXPECT_TRUE(sounds[0].loop);
    EXPECT_EQ(sounds[1].name, "beep");
    EXPECT_FLOAT_EQ(sounds[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(sounds[1].pitch, 1.5f);
    EXPECT_EQ(sounds[1].clip->name(), "beep");
    EXPECT_EQ(sounds[1].clip->samples(), 4410u);
    EXPECT_EQ(SoundBank::Current().Find("loud"), nullptr);

    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("sounds/b_effects.json: sounds[1] (\"buzz\"): synth.layers[0].wave: unknown wave"));
    EXPECT_TRUE(log.Contains("sounds/b_effects.json: sounds[2] (\"loud\"): volume: expected a number from 0 to 1"));
    EXPECT_TRUE(log.Contains("sounds/c_broken.json: malformed"));
    EXPECT_EQ(SoundBank::Check(package.path()).size(), 3u);
}

TEST(SoundBankTest, ANameIsTakenByItsFirstSound) {
    std::vector<SoundBank::Entry> sounds;
    std::vector<SoundBank::Fault> faults;
    const std::string file = std::string(R"({"list": "sfxAudios", "sounds": [{"name": "beep", "synth": )") + kTone +
                             R"(}, {"name": "beep", "volume": 0.1, "synth": )" + kTone + "}]}";
    SoundBank::Read("sounds/x.json", file, sounds, faults);
    ASSERT_EQ(sounds.size(), 1u);
    // The first "beep" sets no volume and gets 1; a value of 0.1 would mean the second had
    // replaced it.
    EXPECT_FLOAT_EQ(sounds[0].volume, 1.0f);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].cause, "sounds[1] (\"beep\"): the name is taken already");
}

TEST(SoundBankTest, TheSameSoundInTwoWorldsIsRenderedOnce) {
    test::TempFolder package;
    WriteFile(package.path() / "sounds/s.json",
              std::string(R"({"list": "sfxAudios", "sounds": [{"name": "beep", "synth": )") + kTone + "}]}");
    WorldOptions options;
    options.contentDir = package.path();
    // Holding the clip keeps its memory in use after the first world ends, so an equal pointer
    // can't be a new clip at a reused address.
    std::shared_ptr<const AudioClip> first;
    {
        World world(options);
        first = SoundBank::Current().Find("beep")->clip;
    }
    World world(options);
    EXPECT_EQ(SoundBank::Current().Find("beep")->clip, first);
}

} // namespace
} // namespace korvath
