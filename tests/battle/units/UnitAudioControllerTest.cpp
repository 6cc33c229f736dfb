// Unit sounds: the variant tables at their edges, footstep voices held and given back.

#include <cmath>

#include <gtest/gtest.h>

#include "battle/units/UnitAudioController.h"
#include "platform/audio/AudioClip.h"
#include "shell/AudioPlayer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Audio = UnitAudioController;

// The next float after x. The 2 only gives the direction, and it lies above every draw the table
// uses, so 1 would work as well.
float Above(float x) { return std::nextafter(x, 2.0f); }

TEST(UnitAudioSounds, EachTableTakesTheFirstLineItsDrawReaches) {
    using Choose = std::string_view (*)(float);
    // The footstep function takes a second argument. These lambdas fix it and, as they capture
    // nothing, still convert to the plain function pointer that Choose names.
    Choose human = [](float r) { return Audio::FootStepSoundName(true, r); };
    Choose horse = [](float r) { return Audio::FootStepSoundName(false, r); };
    struct Case {
        Choose choose;
        float r;
        const char* name;
    };
    // A limit belongs to the line it closes: 0.1 still gives "swordshort1", and the very next
    // float gives "sword3". Each limit is therefore tried from both sides, which would expose a <
    // in place of a <=. For swords the lines end at 0.1, 0.2, 0.6 and 1.
    const Case cases[] = {
        {Audio::SwordSoundName, 0, "swordshort1"},     {Audio::SwordSoundName, 0.1f, "swordshort1"},
        {Audio::SwordSoundName, Above(0.1f), "sword3"}, {Audio::SwordSoundName, 0.2f, "sword3"},
        {Audio::SwordSoundName, Above(0.2f), "sword2"}, {Audio::SwordSoundName, 0.6f, "sword2"},
        {Audio::SwordSoundName, Above(0.6f), "sword1"}, {Audio::SwordSoundName, 1, "sword1"},
        {Audio::SpearSoundName, 0.85f, "spear1"},       {Audio::SpearSoundName, Above(0.85f), "spear2"},
        {Audio::SpearSoundName, 0.95f, "spear2"},       {Audio::SpearSoundName, Above(0.95f), "spear3"},
        {Audio::HorseDeniedSoundName, 0.33f, "horsedenied1"}, {Audio::HorseDeniedSoundName, Above(0.33f), "horsedenied2"},
        {Audio::HorseDeniedSoundName, 0.66f, "horsedenied2"}, {Audio::HorseDeniedSoundName, Above(0.66f), "horsedenied3"},
        {Audio::ArrowSoundName, 0.1f, "arrow1"},        {Audio::ArrowSoundName, Above(0.1f), "arrow1m"},
        {Audio::ArrowSoundName, 0.2f, "arrow1m"},       {Audio::ArrowSoundName, Above(0.2f), "arrow1h"},
        {Audio::ArrowSoundName, 0.3f, "arrow1h"},       {Audio::ArrowSoundName, Above(0.3f), "arrow2"},
        {Audio::ArrowSoundName, 0.6f, "arrow2"},        {Audio::ArrowSoundName, Above(0.6f), "arrow3"},
        {human, 0.4f, "walk1"},                         {human, Above(0.4f), "walk2"},
        {human, 0.6f, "walk2"},                         {human, Above(0.6f), "walk3"},
        {horse, 0.33f, "walkhorse1"},                   {horse, Above(0.33f), "walkhorse2"},
        {horse, 0.66f, "walkhorse2"},                   {horse, Above(0.66f), "walkhorse3"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.choose(c.r), c.name) << "r = " << c.r;
}

class UnitAudioControllerTest : public test::WorldTest {
protected:
    // An audio player with one footstep voice and every step variant, each ten seconds long.
    AudioPlayer& MakeAudioPlayer() {
        GameObject& o = GameObject::Create("AudioPlayer");
        o.SetActive(false);
        auto& audio = o.AddComponent<AudioPlayer>();
        audio.loadContentSounds = false;
        // A single voice makes two units compete for it. It has to be set while the object is
        // inactive, before the player starts up.
        audio.gameplayControlAudioMaxCount = 1;
        for (const char* name : {"walk1", "walk2", "walk3", "walkhorse1", "walkhorse2", "walkhorse3"}) {
            Sound s;
            s.name = name;
            s.clip = AudioClip::Create(name, 8000, std::vector<int16_t>(80000, 1000));
            s.audioClipType = Sound::AudioClipType::FootStep;
            audio.gameplay_FootStep.push_back(std::move(s));
        }
        o.SetActive(true);
        return audio;
    }
    // The audio controller stands alone here, with no stats and no model, so whatever happens
    // comes from its own calls.
    UnitAudioController& MakeUnit() { return GameObject::Create("Unit").AddComponent<UnitAudioController>(); }
};

TEST_F(UnitAudioControllerTest, AUnitHoldsOneFootstepVoiceUntilItStops) {
    AudioPlayer& audio = MakeAudioPlayer();
    // With only one voice in the pool, whatever either unit plays must go through this source.
    const Ref<AudioSource> voice = audio.Pool(Sound::AudioClipType::FootStep).at(0);
    UnitAudioController& a = MakeUnit();
    UnitAudioController& b = MakeUnit();

    a.PlayFootStepSound(true);
    EXPECT_TRUE(a.occupyingAudioSource);
    EXPECT_EQ(a.currentFootstepSound.rfind("walk", 0), 0u);
    EXPECT_EQ(voice->clip->name(), a.currentFootstepSound);
    // A copy, so a name changed by the next call would be noticed.
    const std::string held = a.currentFootstepSound;
    // Asks for hoof steps on purpose: if the held voice did not block the call, the name would
    // change to a "walkhorse" one.
    a.PlayFootStepSound(false);
    EXPECT_EQ(a.currentFootstepSound, held) << "nothing while it holds a voice";

    b.PlayFootStepSound(false);
    EXPECT_FALSE(b.occupyingAudioSource) << "the only voice is taken";
    // The name is drawn before a voice is sought, so it is set even though nothing plays. Only
    // occupyingAudioSource tells whether a step is sounding.
    EXPECT_EQ(b.currentFootstepSound.rfind("walkhorse", 0), 0u);

    a.StopFootStepSound();
    EXPECT_FALSE(a.occupyingAudioSource);
    EXPECT_FALSE(voice->isPlaying());
    // The failed attempt is not queued, so b has to ask again once the voice is free.
    b.PlayFootStepSound(false);
    EXPECT_TRUE(b.occupyingAudioSource);

    // Nobody calls StopFootStepSound here. Without the release on deactivation the only voice
    // would stay taken for good.
    b.gameObject().SetActive(false);
    EXPECT_FALSE(b.occupyingAudioSource);
    EXPECT_FALSE(voice->isPlaying()) << "a unit leaving the battle gives its voice back";
}

TEST_F(UnitAudioControllerTest, WithoutAnAudioPlayerNothingSoundsAndNothingFails) {
    // No MakeAudioPlayer call comes first, so each sound request has to cope with a missing
    // player.
    UnitAudioController& a = MakeUnit();
    a.PlaySwordSound();
    a.PlaySpearSound();
    a.PlayHorseDeniedSound();
    a.PlayArrowSound();
    a.PlaySkillSound();
    a.PlayFootStepSound(true);
    EXPECT_FALSE(a.occupyingAudioSource);
    // Stopping without holding a voice must do nothing. The empty log then shows that none of
    // these calls reported anything.
    a.StopFootStepSound();
    EXPECT_TRUE(log_.lines().empty());
}

} // namespace
} // namespace korvath
