/*
 * Drives the sound player in a test world and checks its voices, its list of playing names and the
 * log. Sounds take one of three routes: strikes, steps and deaths borrow a voice from the pool of
 * their kind, skills and one-shot effects share a single source, and ambience, music and other
 * effects play on a voice of their own and are listed in audioPlayingList. The first fixture
 * builds a player from short made-up clips; tests call it by sound name, let time pass and look
 * again. The second fixture loads the real sound files and measures them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/items/ItemObtainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "shell/AudioPlayer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Kind = Sound::AudioClipType;

// The clip holds 1000 samples for a second of sound, so 0.5 seconds gives 500 samples. They share
// one non-zero value, as these tests look at timing and volume and not at the waveform.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
    return AudioClip::Create(name, 1000, std::vector<int16_t>(size_t(seconds * 1000), 100));
}

// The default length of 2 seconds matters to the tests that wait: a sound that doesn't loop still
// plays after 1 second and has ended after 2.1. Changing it means checking those waits again.
Sound MakeSound(const std::string& name, Kind kind, float volume = 1, bool loop = false, double seconds = 2) {
    Sound s;
    s.name = name;
    s.clip = Clip(name, seconds);
    s.volume = volume;
    s.isLoop = loop;
    s.audioClipType = kind;
    return s;
}

// A player with a few sounds of every kind, configured in code.
class AudioPlayerTest : public test::WorldTest {
protected:
    // The object stays inactive until the lists are filled, so the player wakes with its sounds
    // and voice count in place. Tests use the voices right after this call, with no frame in
    // between. The reference stays good until the object is destroyed.
    AudioPlayer& MakePlayer(int32_t voices = 16) {
        GameObject& object = GameObject::Create("AudioPlayer");
        object.SetActive(false);
        AudioPlayer& p = object.AddComponent<AudioPlayer>();
        // With content loading off, the sounds below are the whole set, and names such as "nope"
        // are sure to be unknown.
        p.loadContentSounds = false;
        p.gameplayControlAudioMaxCount = voices;
        p.gameplay_Sword = {MakeSound("sword1", Kind::Sword, 0.5f)};
        p.gameplay_Spear = {MakeSound("spear1", Kind::Spear)};
        p.gameplay_Horse = {MakeSound("horsedenied1", Kind::Horse)};
        p.gameplay_Arrow = {MakeSound("arrow1", Kind::Arrow)};
        p.gameplay_Shield = {MakeSound("shield1", Kind::Shield)};
        p.gameplay_FootStep = {MakeSound("walk1", Kind::FootStep), MakeSound("walk2", Kind::FootStep)};
        p.gameplay_Die = {MakeSound("unitdie1", Kind::Die)};
        // Wind loops, so it never ends by itself: when a test finds it silent, a stop or a fade
        // did that.
        p.gameplay_Environment = {MakeSound("wind", Kind::Environment, 0.4f, true), MakeSound("horn", Kind::Environment)};
        p.gameplay_Skill = {MakeSound("skill1", Kind::Skill)};
        p.bgmAudios = {MakeSound("menu", Kind::BGM, 0.8f, true), MakeSound("shop", Kind::BGM, 0.6f, true),
                       MakeSound("battle", Kind::BGM, 1, true)};
        p.sfxAudios = {MakeSound("click", Kind::SFX, 0.7f, false, 0.5), MakeSound("map", Kind::SFX)};
        object.SetActive(true);
        return p;
    }
    // The name must be one of those set up in MakePlayer, as the lookup result is dereferenced
    // without a null check.
    static AudioSource& VoiceOf(AudioPlayer& p, std::string_view name) { return *p.FindSound(name)->source; }
    // Counts the voices of the kind's pool that are playing at this moment. Voices that belong to
    // a single sound are not in the pool and don't count.
    static int Busy(AudioPlayer& p, Kind kind) {
        const auto& pool = p.Pool(kind);
        return int(std::count_if(pool.begin(), pool.end(), [](const Ref<AudioSource>& v) { return v->isPlaying(); }));
    }
};

// Priority follows the list a sound sits in: 128 for the pooled kinds, 100 for skills, 80 for
// effects, 60 for ambience and music. The mixer group follows the list too, and a voice copies
// clip, volume and loop from its sound without starting to play.
TEST_F(AudioPlayerTest, EverySoundGetsItsOwnVoiceRoutedAndRankedByItsList) {
    AudioPlayer& p = MakePlayer(4);
    struct Case {
        const char* name;
        const char* group;
        int32_t priority;
    };
    const Case cases[] = {{"sword1", "Gameplay", 128}, {"walk1", "Gameplay", 128}, {"unitdie1", "Gameplay", 128},
                          {"wind", "Gameplay", 60},    {"skill1", "Gameplay", 100}, {"menu", "Music", 60},
                          {"click", "Effects", 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sound& s = *p.FindSound(c.name);
        const AudioSource& v = *s.source;
        EXPECT_EQ(v.clip, s.clip);
        EXPECT_EQ(v.volume, s.volume);
        EXPECT_EQ(v.loop, s.isLoop);
        EXPECT_EQ(v.outputAudioMixerGroup, c.group);
        EXPECT_EQ(v.priority, c.priority);
        EXPECT_EQ(v.spatialBlend, 0);
        EXPECT_FALSE(v.isPlaying());
    }
    for (Kind k : {Kind::Sword, Kind::Spear, Kind::Horse, Kind::Arrow, Kind::Shield, Kind::FootStep, Kind::Die}) {
        // The pool size comes from the voice count given to MakePlayer and not from the number of
        // sounds: footsteps have two sounds and still get 4 voices.
        ASSERT_EQ(p.Pool(k).size(), 4u) << Name(k);
        EXPECT_EQ(p.Pool(k)[0]->outputAudioMixerGroup, "Gameplay");
    }
    // Ambience plays on the sound's own voice, so its kind has no pool.
    EXPECT_TRUE(p.Pool(Kind::Environment).empty());
    EXPECT_EQ(p.oneShotSource()->outputAudioMixerGroup, "Effects");
    // The shared source stays at full volume and doesn't take the volume of a particular sound.
    EXPECT_EQ(p.oneShotSource()->volume, 1);
}

// The first player keeps the instance. The duplicate logs one line and its object must be gone a
// frame later, when Find no longer sees it.
TEST_F(AudioPlayerTest, ASecondPlayerDestroysItself) {
    AudioPlayer& first = MakePlayer();
    GameObject& second = GameObject::Create("AudioPlayer2");
    second.AddComponent<AudioPlayer>().loadContentSounds = false;
    Frames(1);
    EXPECT_EQ(AudioPlayer::instance.get(), &first);
    EXPECT_EQ(GameObject::Find("AudioPlayer2"), nullptr);
    EXPECT_EQ(log_.Count("AudioPlayer already exsists, destorying object!"), 1);
}

TEST_F(AudioPlayerTest, AFullPoolDropsTheSound) {
    AudioPlayer& p = MakePlayer();
    const std::pair<const char*, Kind> kinds[] = {{"sword1", Kind::Sword}, {"spear1", Kind::Spear},
                                                  {"horsedenied1", Kind::Horse}, {"arrow1", Kind::Arrow},
                                                  {"shield1", Kind::Shield}, {"unitdie1", Kind::Die}};
    for (auto [name, kind] : kinds) {
        SCOPED_TRACE(name);
        // One call more than the 16 voices: the last finds no free voice and is dropped without
        // cutting off a sound that is playing. The result is false even for the 16 that do play,
        // because strikes and deaths don't report whether they got a voice.
        for (int i = 0; i < 17; ++i) EXPECT_FALSE(p.PlayGamePlaySound(name));
        EXPECT_EQ(Busy(p, kind), 16);
    }
    // A pool voice sounds at the sound's own volume.
    EXPECT_EQ(p.Pool(Kind::Sword)[0]->volume, 0.5f);
    EXPECT_EQ(p.Pool(Kind::Sword)[0]->clip->name(), "sword1");
    // The clips last 2 seconds, so by now the 16 voices have run out and the pool can serve again.
    Seconds(2.1);
    EXPECT_EQ(Busy(p, Kind::Sword), 0);
    p.PlayGamePlaySound("sword1");
    EXPECT_EQ(Busy(p, Kind::Sword), 1);
}

// Footsteps differ from the other pooled kinds in two ways: the call returns true when a voice was
// free, and a stop by name reaches into the pool.
TEST_F(AudioPlayerTest, AFootstepReportsWhetherItGotAVoiceAndStopsTheFirstVoiceWithItsClip) {
    AudioPlayer& p = MakePlayer(3);
    const auto& pool = p.Pool(Kind::FootStep);
    // Voices are taken in pool order, so walk2 gets voice 0 and the two walk1 calls get voices 1
    // and 2. With 3 voices the fourth call finds none and returns false.
    EXPECT_TRUE(p.PlayGamePlaySound("walk2"));
    EXPECT_TRUE(p.PlayGamePlaySound("walk1"));
    EXPECT_TRUE(p.PlayGamePlaySound("walk1"));
    EXPECT_FALSE(p.PlayGamePlaySound("walk1"));

    p.StopGameplaySound("walk1");  // passes the walk2 voice, stops the first walk1 voice
    EXPECT_TRUE(pool[0]->isPlaying());
    EXPECT_FALSE(pool[1]->isPlaying());
    EXPECT_TRUE(pool[2]->isPlaying());
    // Voice 1 is the single free one after the stop, so the new step must land there.
    EXPECT_TRUE(p.PlayGamePlaySound("walk1"));
    EXPECT_TRUE(pool[1]->isPlaying());
}

// A stop by name works on ambience without a fade, while a strike that has begun plays to its end.
TEST_F(AudioPlayerTest, StoppingABattleSoundStopsAmbienceAtOnceAndLeavesStrikesAlone) {
    AudioPlayer& p = MakePlayer();
    p.PlayGamePlaySound("wind");
    p.PlayGamePlaySound("sword1");
    // After 1 second both sounds are still going, since wind loops and the sword clip lasts 2
    // seconds. What is silent further down was therefore stopped by the calls.
    Seconds(1);
    ASSERT_TRUE(VoiceOf(p, "wind").isPlaying());
    p.StopGameplaySound("wind");
    p.StopGameplaySound("sword1");
    // A music name and an unknown name are both ignored here, and neither may leave a line in the
    // log.
    p.StopGameplaySound("menu");
    p.StopGameplaySound("nothing");
    EXPECT_FALSE(VoiceOf(p, "wind").isPlaying());
    EXPECT_EQ(Busy(p, Kind::Sword), 1);
    EXPECT_TRUE(log_.lines().empty());
}

// One entry point serves the battle kinds and picks the route from the sound's kind. Its result is
// true just for a footstep that got a voice, so false here doesn't mean that nothing played.
TEST_F(AudioPlayerTest, BattleSoundsPlayByKind) {
    AudioPlayer& p = MakePlayer();
    EXPECT_FALSE(p.PlayGamePlaySound("skill1"));
    EXPECT_EQ(p.oneShotSource()->oneShotCount(), 1u);
    EXPECT_FALSE(p.PlayGamePlaySound("wind"));  // fades in on its own voice
    EXPECT_TRUE(VoiceOf(p, "wind").isPlaying());
    // No time has passed since the call, so the fade-in is still below the sound's own volume of
    // 0.4.
    EXPECT_LT(VoiceOf(p, "wind").volume, 0.4f);
    // Music and effects are not battle sounds.
    EXPECT_FALSE(p.PlayGamePlaySound("menu"));
    EXPECT_FALSE(p.PlayGamePlaySound("click"));
    EXPECT_FALSE(VoiceOf(p, "menu").isPlaying());
    EXPECT_FALSE(VoiceOf(p, "click").isPlaying());
    // The list names sounds on their own voices. The skill went out as a one-shot and so isn't in
    // it, and the refused music and click must not be added either.
    EXPECT_EQ(p.audioPlayingList, std::vector<std::string>{"wind"});
}

TEST_F(AudioPlayerTest, UnknownNamesWarnOrStaySilentAsEachOperationSays) {
    AudioPlayer& p = MakePlayer();
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing; the player comes
        // in as the argument.
        void (*call)(AudioPlayer&);
        const char* warning;  // "" for silence
    };
    const Case cases[] = {
        {[](AudioPlayer& a) { a.PlaySFX("nope"); }, "AudioPlayer does not have audio clip(name) to playOneShot: nope"},
        {[](AudioPlayer& a) { a.PlaySFX("nope", false); }, "AudioPlayer does not have audio clip(name) to play: nope"},
        {[](AudioPlayer& a) { a.StopSFX("nope"); }, "AudioPlayer does not have audio clip(name) to stop: nope"},
        {[](AudioPlayer& a) { EXPECT_FALSE(a.PlayGamePlaySound("nope")); }, ""},
        {[](AudioPlayer& a) { a.StopGameplaySound("nope"); }, ""},
    };
    for (const Case& c : cases) {
        // Clearing before each call lets a case ask for exactly one line, or none, without
        // counting what earlier cases logged.
        log_.Clear();
        c.call(p);
        if (*c.warning) {
            // ASSERT ends the test when the log is empty, so that the index below can't read past
            // its end.
            ASSERT_EQ(log_.lines().size(), 1u) << c.warning;
            EXPECT_EQ(log_.lines()[0], (LogLine{LogLevel::Warning, c.warning}));
        } else {
            EXPECT_TRUE(log_.lines().empty());
        }
    }
    // Music changes by name too: the miss shows when the fade-in comes.
    log_.Clear();
    // The name is taken as the current music without a lookup. The 1.2 seconds carry the change
    // past its half-second fade-out stage into the fade-in, where the missing sound is noticed.
    p.PlayBGM("nope");
    Seconds(1.2);
    EXPECT_EQ(log_.Count("AudioPlayer does not have audio clip(name) to Fade: nope (is fade in): True"), 1);
    EXPECT_EQ(p.currentBGM, "nope");
}

// By default an effect goes to the shared source, where repeats overlap and nothing is listed.
// With false it uses its own voice, which is listed, can be stopped by name and is not started
// twice.
TEST_F(AudioPlayerTest, EffectsPlayAsOneShotsOrOnTheirOwnVoiceOnce) {
    AudioPlayer& p = MakePlayer();
    p.PlaySFX("click");
    p.PlaySFX("click");
    EXPECT_EQ(p.oneShotSource()->oneShotCount(), 2u);
    EXPECT_FALSE(VoiceOf(p, "click").isPlaying());
    EXPECT_TRUE(p.audioPlayingList.empty());

    p.PlaySFX("map", false);
    Seconds(0.5);
    p.PlaySFX("map", false);  // already playing: not restarted
    // About half a second has been played by now. A restart by the second call would have put the
    // position back near 0.
    EXPECT_GT(VoiceOf(p, "map").time(), 0.4f);
    EXPECT_EQ(p.audioPlayingList, std::vector<std::string>{"map"});
    p.StopSFX("map");
    EXPECT_FALSE(VoiceOf(p, "map").isPlaying());
    EXPECT_TRUE(p.audioPlayingList.empty());
}

TEST_F(AudioPlayerTest, EveryRevealedItemSlotPlaysTheRevealSoundOnceWhileThePlayerExists) {
    AudioPlayer& p = MakePlayer();
    // A duplicate player must not leave a listener behind when it destroys itself, or a revealed
    // slot would sound twice.
    GameObject::Create("AudioPlayer2").AddComponent<AudioPlayer>().loadContentSounds = false;
    Frames(1);
    ItemObtainer::onSlotRevealed.Raise();
    ItemObtainer::onSlotRevealed.Raise();
    EXPECT_EQ(p.oneShotSource()->oneShotCount(), 2u) << "one sound per slot, none from the destroyed duplicate";
    EXPECT_FALSE(VoiceOf(p, ItemObtainer::kRevealSound).isPlaying()) << "a one-shot, not the sound's own voice";

    Destroy(p.gameObject());
    Frames(1);
    // The player has to unsubscribe when it is destroyed, since the event is static and outlives
    // it.
    EXPECT_EQ(ItemObtainer::onSlotRevealed.subscriberCount(), 0u);
    ItemObtainer::onSlotRevealed.Raise();  // nobody listens: nothing happens
}

// A change of music has two stages in a row: half a second for fading out the old sound, then the
// fade-in of the new one. The first stage takes its time even when no music is playing.
TEST_F(AudioPlayerTest, MusicCrossFadesInGameTime) {
    AudioPlayer& p = MakePlayer();
    AudioSource& menu = VoiceOf(p, "menu");
    AudioSource& shop = VoiceOf(p, "shop");
    p.PlayBGM("menu");
    // At 0.45 seconds the change is still in its first stage. The next wait reaches 0.65, where
    // menu plays below its 0.8, and the one after reaches 1.25, where the fade-in is over.
    Seconds(0.45);  // nothing to fade out first
    EXPECT_FALSE(menu.isPlaying());
    Seconds(0.2);
    EXPECT_TRUE(menu.isPlaying());
    EXPECT_LT(menu.volume, 0.8f);
    Seconds(0.6);
    EXPECT_EQ(menu.volume, 0.8f);
    EXPECT_EQ(p.currentBGM, "menu");
    EXPECT_FALSE(p.isChangingBGM);

    p.PlayBGM("shop");
    Seconds(0.25);
    // Going from 1 to 0 in half a second gives 0.5 after 0.25 seconds. The tolerance leaves room
    // for the size of a frame's step.
    EXPECT_NEAR(menu.volume, 0.5f, 0.1f);  // from full volume down, whatever the sound's own volume
    EXPECT_FALSE(shop.isPlaying());
    Seconds(0.35);
    EXPECT_FALSE(menu.isPlaying());
    // Once stopped, the voice gets back the sound's own volume, so the next play doesn't begin
    // from the silent end of the fade.
    EXPECT_EQ(menu.volume, 0.8f);
    EXPECT_TRUE(shop.isPlaying());
    Seconds(0.6);
    EXPECT_EQ(shop.volume, 0.6f);
    // The faded-out music has left the list, and the new one is in it.
    EXPECT_EQ(p.audioPlayingList, std::vector<std::string>{"shop"});
    EXPECT_TRUE(log_.lines().empty());
}

// Music changes count scaled game time. At time scale 0 a fade keeps its volume and stays
// unfinished, then goes on from there when time runs again.
TEST_F(AudioPlayerTest, MusicChangesPauseWhileTheGameIsPaused) {
    AudioPlayer& p = MakePlayer();
    AudioSource& menu = VoiceOf(p, "menu");
    p.PlayBGM("menu");
    // Chosen to land inside the fade-in, just after the half-second first stage, so that there is
    // a partial volume to freeze.
    Seconds(0.6);
    ASSERT_TRUE(menu.isPlaying());
    Time::SetTimeScale(0);
    float frozen = menu.volume;
    Seconds(3);
    EXPECT_EQ(menu.volume, frozen);
    EXPECT_TRUE(p.isChangingBGM);
    Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_EQ(menu.volume, 0.8f);
    EXPECT_FALSE(p.isChangingBGM);
}

TEST_F(AudioPlayerTest, TheLastRequestBeforeTheFadeInWinsAndTheCurrentMusicIsNotRestarted) {
    AudioPlayer& p = MakePlayer();
    p.PlayBGM("menu");
    Seconds(0.2);
    p.PlayBGM("battle");
    Seconds(1.5);
    EXPECT_EQ(p.currentBGM, "battle");
    EXPECT_TRUE(VoiceOf(p, "battle").isPlaying());
    EXPECT_FALSE(VoiceOf(p, "menu").isPlaying());

    float t = VoiceOf(p, "battle").time();
    // Asking for the music that is already current starts no change: the voice keeps its position
    // and its full volume.
    p.PlayBGM("battle");
    EXPECT_FALSE(p.isChangingBGM);
    Frames(1);
    EXPECT_GT(VoiceOf(p, "battle").time(), t);
    EXPECT_EQ(VoiceOf(p, "battle").volume, 1.0f);
}

TEST_F(AudioPlayerTest, StopBGMFadesTheMusicOut) {
    AudioPlayer& p = MakePlayer();
    p.PlayBGM("menu");
    Seconds(1.2);
    p.StopBGM();
    // The name is emptied at once, while the sound itself needs the half-second fade to fall
    // silent.
    EXPECT_EQ(p.currentBGM, "");
    Seconds(0.6);
    EXPECT_FALSE(VoiceOf(p, "menu").isPlaying());
    p.StopBGM();  // nothing playing: nothing to fade
    EXPECT_TRUE(log_.lines().empty());
}

// A second request for a sound on its own voice never starts a second fade. It logs a line while
// the first fade is running and is silent once the sound simply plays.
TEST_F(AudioPlayerTest, AFadeForASoundAlreadyPlayingOrFadingIsRefused) {
    AudioPlayer& p = MakePlayer();
    p.PlayGamePlaySound("wind");
    p.PlayGamePlaySound("wind");  // still fading in
    EXPECT_EQ(log_.Count("AudioPlayer is Fading audio(name): wind (is fade in): True"), 1);
    Seconds(1);
    log_.Clear();
    p.PlayGamePlaySound("wind");  // playing: nothing, and no word about it
    EXPECT_TRUE(log_.lines().empty());
    // The refused requests must leave the volume alone: the first fade ended at wind's own 0.4.
    EXPECT_EQ(VoiceOf(p, "wind").volume, 0.4f);
}

TEST_F(AudioPlayerTest, AllSoundsOnTheirOwnVoicesStopOrFadeTogether) {
    AudioPlayer& p = MakePlayer();
    p.PlayGamePlaySound("wind");
    p.PlaySFX("map", false);
    Seconds(1);
    p.FadesAllAudio();
    // The wait falls inside the half-second fade, so wind must still sound; the next one goes past
    // its end.
    Seconds(0.3);
    EXPECT_TRUE(VoiceOf(p, "wind").isPlaying());
    Seconds(0.3);
    EXPECT_FALSE(VoiceOf(p, "wind").isPlaying());
    // Map has played for about 1.6 of its 2 seconds here, so it was the fade that silenced it and
    // not the end of the clip.
    EXPECT_FALSE(VoiceOf(p, "map").isPlaying());
    EXPECT_TRUE(p.audioPlayingList.empty());

    p.PlayGamePlaySound("wind");
    p.PlaySFX("map", false);
    // Wind has only just begun to fade in. The stop takes effect at once and empties the list
    // without waiting for a frame.
    p.StopsAllAudio();
    EXPECT_FALSE(VoiceOf(p, "wind").isPlaying());
    EXPECT_FALSE(VoiceOf(p, "map").isPlaying());
    EXPECT_TRUE(p.audioPlayingList.empty());
}

// The game's own sounds, from the content package.
class AudioPlayerContentTest : public test::WorldTest {
protected:
    AudioPlayerContentTest() {
        namespace fs = std::filesystem;
        // A package of just the sound files, read without a catalog.
        fs::copy(fs::path(KORVATH_SOURCE_CONTENT_DIR) / "sounds", package_.path() / "sounds");
        // The base class has already built a world. It is dropped before a new one is made with
        // the package as its content folder.
        world_.reset();
        WorldOptions options;
        options.dataDir = data_.path();
        options.contentDir = package_.path();
        world_ = std::make_unique<World>(options);
    }
    // As a member of the derived class, the folder exists before the constructor body copies files
    // into it, and it is removed before the base class's world_ is destroyed.
    test::TempFolder package_;
};

// The wanted names are a lower bound: further sounds in the content don't fail the test, but a
// missing name or a wrong kind does.
TEST_F(AudioPlayerContentTest, EverySoundTheGameAsksForIsConfiguredWithItsKind) {
    AudioPlayer& p = GameObject::Create("AudioPlayer").AddComponent<AudioPlayer>();
    const std::pair<Kind, std::vector<const char*>> wanted[] = {
        {Kind::Sword, {"swordshort1", "sword1", "sword2", "sword3"}},
        {Kind::Spear, {"spear1", "spear2", "spear3"}},
        {Kind::Horse, {"horsedenied1", "horsedenied2", "horsedenied3"}},
        {Kind::Arrow, {"arrow1", "arrow1m", "arrow1h", "arrow2", "arrow3"}},
        {Kind::Shield, {"shield1", "shield2"}},
        {Kind::FootStep, {"walk1", "walk2", "walk3", "walkhorse1", "walkhorse2", "walkhorse3"}},
        {Kind::Die, {"unitdie1", "unitdie2"}},
        {Kind::Environment, {"horn", "crowd", "ambientwind"}},
        {Kind::Skill, {"skill1"}},
        {Kind::BGM, {"mainmenu1", "mainmenu2", "mainmenushop", "mainmenubuilding", "event1", "battle1", "battle2"}},
        {Kind::SFX, {"click", "cardflip", "cardstackonce", "cardstack", "cardssr", "cardexpand", "levelup", "lootboxresult",
                     "lootboxopen", "coin", "battlewin", "battlewin2", "battlelose", "buildingarchery", "buildingbarrack",
                     "buildingstable", "buildingherotemple", "mainmenushopnav", "buildingbase", "map"}},
    };
    for (const auto& [kind, names] : wanted)
        for (const char* name : names) {
            const Sound* s = p.FindSound(name);
            ASSERT_NE(s, nullptr) << name;
            EXPECT_EQ(s->audioClipType, kind) << name;
            // Music loops, and ambientwind is the one other name here that does. The crowd and the
            // horn play once.
            EXPECT_EQ(s->isLoop, kind == Kind::BGM || std::string_view(name) == "ambientwind") << name;
        }
    // Loading the package must not log a single warning or error, even for sounds that aren't in
    // the table.
    EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0);
}

TEST_F(AudioPlayerContentTest, EverySoundIsAudibleCleanAndOfAFittingLength) {
    AudioPlayer& p = GameObject::Create("AudioPlayer").AddComponent<AudioPlayer>();
    const std::vector<Sound>* lists[] = {&p.gameplay_Sword, &p.gameplay_Spear, &p.gameplay_Horse, &p.gameplay_Arrow,
                                         &p.gameplay_Shield, &p.gameplay_FootStep, &p.gameplay_Die,
                                         &p.gameplay_Environment, &p.gameplay_Skill, &p.bgmAudios, &p.sfxAudios};
    for (const auto* list : lists)
        for (const Sound& s : *list) {
            SCOPED_TRACE(s.name);
            const auto& samples = s.clip->data();
            ASSERT_EQ(samples.size(), s.clip->samples());
            // Music loops for a while; everything else is short.
            if (s.audioClipType == Kind::BGM) EXPECT_GE(s.clip->length(), 10.0f);
            else EXPECT_LE(s.clip->length(), s.isLoop ? 10.0f : 7.0f);
            int peak = 0;
            double loudest = 0, window = 0;
            // A clip shorter than the window is measured as a whole. An empty clip would give 0
            // divided by 0 at the end, and the comparison with that fails the test.
            const size_t span = std::min<size_t>(samples.size(), 441);  // 20 ms
            for (size_t i = 0; i < samples.size(); ++i) {
                peak = std::max(peak, std::abs(int(samples[i])));
                // Keeps a running sum of squares over the last span samples, so the pass stays
                // linear. With a span of 2, the samples 1, 2, 3, 4 give 1, 5, 13, 25, and loudest
                // ends at 25.
                window += double(samples[i]) * samples[i];
                if (i >= span) window -= double(samples[i - span]) * samples[i - span];
                loudest = std::max(loudest, window);
            }
            EXPECT_LE(peak, 26215);  // 0.8 of full scale: never clipped
            // The root mean square of the loudest window, not of the whole clip, so silence before
            // or after a short sound doesn't count against it.
            EXPECT_GT(std::sqrt(loudest / double(span)), 3000.0);
        }
}

} // namespace
} // namespace korvath
