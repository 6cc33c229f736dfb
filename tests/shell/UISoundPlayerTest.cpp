/*
 * Checks which sound a UISoundPlayer asks for when the button or slider on the same object is
 * used. Input goes through UIDriver as real clicks and pointer moves, and the result is read from
 * the AudioPlayer: a one-shot raises the count on the shared source, while other effects run on
 * the sound's own voice. The AudioPlayer is looked up through its shared instance, so a test
 * without one must stay silent.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIDriver.h"
#include "shell/AudioPlayer.h"
#include "shell/UISoundPlayer.h"
#include "platform/ui/UITestFixture.h"

namespace korvath {
namespace {

using Effect = UISoundPlayer::eventTriggerSound;

class UISoundPlayerTest : public test::UITest {
protected:
    // The configured names are the ones the effects are expected to ask for; a name missing here
    // would show up as a warning in the log. The object stays inactive until the list is complete,
    // so every sound gets its voice.
    AudioPlayer& MakePlayer() {
        GameObject& object = GameObject::Create("AudioPlayer");
        object.SetActive(false);
        AudioPlayer& p = object.AddComponent<AudioPlayer>();
        p.loadContentSounds = false;
        for (const char* name : {"click", "buildingarchery", "buildingbarrack", "buildingstable", "buildingherotemple",
                                 "mainmenushopnav", "lootboxopen", "cardflip", "cardexpand", "buildingbase", "map"}) {
            Sound s;
            s.name = name;
            s.clip = AudioClip::Create(name, 1000, std::vector<int16_t>(3000, 100));
            p.sfxAudios.push_back(s);
        }
        object.SetActive(true);
        return p;
    }
    // The control is added before the sound player, so the sound player finds it on its object.
    // The sound is chosen after both exist, which means it has to be read at the moment of use.
    template <class Control>
    UISoundPlayer& MakeControl(const char* name, Effect sound) {
        Image& image = Panel(name, nullptr, {0, 0}, {300, 60});
        image.gameObject().AddComponent<Control>();
        auto& player = image.gameObject().AddComponent<UISoundPlayer>();
        player.componentSound = sound;
        return player;
    }
};

TEST_F(UISoundPlayerTest, AButtonPlaysItsSoundOnEveryClickAsTheSoundAsks) {
    AudioPlayer& audio = MakePlayer();
    struct Case {
        Effect sound;
        const char* name;
        bool oneShot;
    };
    const Case cases[] = {
        {Effect::buttonSound1, "click", true},
        {Effect::mainmenuBuildingArcher, "buildingarchery", false},
        {Effect::mainmenuBuildingBarrack, "buildingbarrack", false},
        {Effect::mainmenuBuildingStable, "buildingstable", false},
        {Effect::mainmenuBuildingTemple, "buildingherotemple", false},
        {Effect::mainmenuShopNav, "mainmenushopnav", false},
        {Effect::lootboxOpen, "lootboxopen", true},
        {Effect::cardFlip, "cardflip", true},
        {Effect::cardExpand, "cardexpand", false},
        {Effect::mainmenuBuildingBase, "buildingbase", false},
        {Effect::map, "map", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both kinds of playback are reset for each row. The one-shot count starts again from 0
        // after Stop, which is why 1 is expected every time and not a running total.
        audio.oneShotSource()->Stop();
        audio.StopsAllAudio();
        UISoundPlayer& control = MakeControl<Button>(c.name, c.sound);
        ASSERT_TRUE(UIDriver::Click(c.name));
        EXPECT_EQ(audio.oneShotSource()->oneShotCount(), c.oneShot ? 1u : 0u);
        EXPECT_EQ(audio.FindSound(c.name)->source->isPlaying(), !c.oneShot);
        // Only one-shots are clicked twice: they overlap, so the second click must raise the count
        // to 2.
        if (c.oneShot) {
            ASSERT_TRUE(UIDriver::Click(c.name));
            EXPECT_EQ(audio.oneShotSource()->oneShotCount(), 2u);
        }
        // All the panels share the same place and size, so the old control is switched off to keep
        // it from getting the next row's click.
        control.gameObject().SetActive(false);
    }
    EXPECT_TRUE(log_.lines().empty());
}

// Press and release each play the sound once, and the drag of 60 between them adds nothing: the
// count goes from 1 to 2.
TEST_F(UISoundPlayerTest, ASliderPlaysItsSoundWhenPressedAndWhenReleased) {
    AudioPlayer& audio = MakePlayer();
    MakeControl<Slider>("Volume", Effect::buttonSound1);
    auto center = UIDriver::CenterOf("Volume");
    ASSERT_TRUE(center);
    UIDriver::PointerDown(*center);
    EXPECT_EQ(audio.oneShotSource()->oneShotCount(), 1u);
    UIDriver::PointerMove(*center + glm::vec2(60, 0));
    UIDriver::PointerUp(*center + glm::vec2(60, 0));
    EXPECT_EQ(audio.oneShotSource()->oneShotCount(), 2u);
}

// Both ways in are tried without a player, a click on the button and a direct call, and neither
// may log anything.
TEST_F(UISoundPlayerTest, NothingPlaysWithoutAnAudioPlayer) {
    UISoundPlayer& control = MakeControl<Button>("Ok", Effect::buttonSound1);
    ASSERT_TRUE(UIDriver::Click("Ok"));
    control.PlaySound();
    EXPECT_TRUE(log_.lines().empty());
}

} // namespace
} // namespace korvath
