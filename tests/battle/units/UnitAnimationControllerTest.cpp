// Animation requests: clips and their speed, the attack and swing routines,
// interruptions, death, and the step and swing sounds they start.

#include <gtest/gtest.h>

#include "battle/units/UnitAnimationController.h"
#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/fx/ParticleSystem.h"
#include "shell/AudioPlayer.h"
#include "battle/support/BattleFixture.h"

namespace korvath {
namespace {

using Anim = UnitAnimationController::AnimationName;
using Type = UnitStat::unitType;

// Tests run against a real AudioPlayer filled with made-up sounds, so a sound shows up as a busy
// voice in its pools. The player is built in the constructor and is there before any unit.
class UnitAnimationControllerTest : public test::BattleTest {
protected:
    // Plain pointers to components that belong to the game objects; nothing here frees them.
    struct Unit {
        UnitStat* stat;
        UnitAudioController* audio;
        UnitAnimationController* animation;
        ModelAnimationPlayer* player;
        ParticleSystem* swing;
        std::string_view clip() const { return player->currentClip(); }
    };

    UnitAnimationControllerTest() {
        GameObject& o = GameObject::Create("AudioPlayer");
        // Kept inactive until loading is switched off and the lists are filled, so the player
        // starts up with exactly these sounds.
        o.SetActive(false);
        audio_ = &o.AddComponent<AudioPlayer>();
        audio_->loadContentSounds = false;
        auto add = [](std::vector<Sound>& list, Sound::AudioClipType kind, std::initializer_list<const char*> names) {
            for (const char* name : names) {
                Sound s;
                s.name = name;
                // 80000 samples at 8000 per second. They outlast the tests' waits, so a voice once
                // started is still playing when Busy counts it.
                s.clip = AudioClip::Create(name, 8000, std::vector<int16_t>(80000, 1000));  // ten seconds
                s.audioClipType = kind;
                list.push_back(std::move(s));
            }
        };
        add(audio_->gameplay_Sword, Sound::AudioClipType::Sword, {"swordshort1", "sword1", "sword2", "sword3"});
        add(audio_->gameplay_Spear, Sound::AudioClipType::Spear, {"spear1", "spear2", "spear3"});
        add(audio_->gameplay_FootStep, Sound::AudioClipType::FootStep,
            {"walk1", "walk2", "walk3", "walkhorse1", "walkhorse2", "walkhorse3"});
        o.SetActive(true);
    }

    // A unit with a model that has every clip and a swing effect, its pace and delay fixed.
    Unit MakeUnit(Type type = Type::Swordsman, float speedValue = 1, float delay = 0.2f) {
        GameObject& o = GameObject::Create("Unit");
        // Inactive while the parts are added, so that they do not start up on a half-built unit.
        o.SetActive(false);
        Unit u{};
        u.stat = &o.AddComponent<UnitStat>();
        u.stat->myType = type;
        u.stat->unitFaction = UnitStat::Faction::Enemy;
        u.audio = &o.AddComponent<UnitAudioController>();
        auto& components = o.AddComponent<UnitComponents>();
        GameObject& model = GameObject::Create("Model", &o.transform());
        u.player = &model.AddComponent<ModelAnimationPlayer>();
        u.player->clips = {{"idle"}, {"run"}, {"attack"}, {"sweepfall", 1, false}, {"hoursegetup"},
                           {"gettingup", 1, false}, {"win"}, {"as", 1, false}};
        u.swing = &GameObject::Create("AttackEffect", &model.transform()).AddComponent<ParticleSystem>();
        // The effect must not start by itself or loop, or particles would prove nothing about a
        // swing.
        u.swing->playOnAwake = false;
        u.swing->loop = false;
        u.animation = &model.AddComponent<UnitAnimationController>();
        u.animation->attackEffect = u.swing;
        o.SetActive(true);
        components.unitStat = u.stat;
        components.unitAudioController = u.audio;
        components.unitAnimationController = u.animation;
        // AssignAnimator draws a random pace and delay, so the fixed values must be written after
        // it or they would be overwritten.
        u.animation->AssignAnimator();
        u.animation->speedValue = speedValue;
        u.animation->animationDelayValue = delay;
        Frames(1);
        return u;
    }

    // With sounds of ten seconds this equals the number of sounds started since the pool was last
    // silenced, as long as the pool has a free voice for each.
    int Busy(Sound::AudioClipType kind) const {
        int n = 0;
        for (const auto& voice : audio_->Pool(kind)) n += voice->isPlaying() ? 1 : 0;
        return n;
    }

    AudioPlayer* audio_ = nullptr;
};

TEST_F(UnitAnimationControllerTest, AssigningTheModelDrawsPaceAndDelayAndPlaysIdle) {
    GameObject& o = GameObject::Create("Model");
    // There is no unit behind this model: assigning needs only a player on the same object. The
    // pace and delay are random, so only their limits can be checked.
    o.AddComponent<ModelAnimationPlayer>().clips = {{"idle"}};
    auto& animation = o.AddComponent<UnitAnimationController>();
    animation.AssignAnimator();
    EXPECT_EQ(animation.animationPlayer->currentClip(), "idle");
    EXPECT_GE(animation.speedValue, 0.75f);
    EXPECT_LE(animation.speedValue, 1.25f);
    EXPECT_GE(animation.animationDelayValue, 0.0f);
    EXPECT_LE(animation.animationDelayValue, 0.3f);
}

TEST_F(UnitAnimationControllerTest, AttackPlaysAtThePaceOverTheAttackIntervalAndRunAtThePace) {
    struct Case {
        float speedValue, attackSpeed, attackClipSpeed;
    };
    // The clip speed is speedValue / attackSpeed: 1.2 / 2 = 0.6 and 1 / 0.5 = 2. A longer attack
    // interval thus slows the clip.
    const Case cases[] = {{1.2f, 2, 0.6f}, {1, 0.5f, 2}, {0.9f, 1, 0.9f}};
    for (const Case& c : cases) {
        Unit u = MakeUnit(Type::Swordsman, c.speedValue);
        u.stat->attackSpeed = c.attackSpeed;
        u.animation->PlayAnimation(Anim::Attack);
        // Holds right after the request, although the attack clip itself waits for the unit's
        // delay of 0.2 s.
        EXPECT_FLOAT_EQ(u.player->speed, c.attackClipSpeed) << c.speedValue << " / " << c.attackSpeed;
        EXPECT_EQ(u.animation->currentAnimation, Anim::Attack);
        u.animation->PlayAnimation(Anim::Running);
        EXPECT_FLOAT_EQ(u.player->speed, c.speedValue);
        EXPECT_EQ(u.clip(), "run");
    }
}

TEST_F(UnitAnimationControllerTest, AttackWhileAttackingStartsNoSecondRoutineButStillStopsTheFootstep) {
    Unit u = MakeUnit();
    rule_->battleStarted = true;
    u.animation->PlayAnimation(Anim::Running);
    ASSERT_TRUE(u.audio->occupyingAudioSource);
    u.animation->PlayAnimation(Anim::Attack);
    EXPECT_FALSE(u.audio->occupyingAudioSource);
    EXPECT_EQ(u.clip(), "run") << "the attack clip waits for the unit's delay";
    // Longer than the delay of 0.2 s, so the clip has changed before the plays are counted.
    Seconds(0.3);
    EXPECT_EQ(u.clip(), "attack");
    const uint32_t plays = u.player->playCount();

    // The step is started directly on the audio controller, because a running request would end
    // the attack under test.
    u.audio->PlayFootStepSound(true);
    ASSERT_TRUE(u.audio->occupyingAudioSource);
    u.animation->PlayAnimation(Anim::Attack);
    EXPECT_FALSE(u.audio->occupyingAudioSource);
    Seconds(0.5);
    EXPECT_EQ(u.player->playCount(), plays) << "no second attack routine";
    EXPECT_TRUE(u.animation->isAttackEffectPlaying) << "the swing goes on";
}

TEST_F(UnitAnimationControllerTest, StunAndNoStunLeaveTheRecordedAnimation) {
    // Both kinds of earlier request are tried, because NoStun shows the run clip in either case,
    // even when the record says Attack.
    for (Anim before : {Anim::Running, Anim::Attack}) {
        Unit u = MakeUnit();
        u.animation->PlayAnimation(before);
        u.animation->PlayAnimation(Anim::Stun);
        EXPECT_EQ(u.clip(), "idle");
        EXPECT_FLOAT_EQ(u.player->speed, 1);
        u.animation->PlayAnimation(Anim::NoStun);
        EXPECT_EQ(u.clip(), "run");
        EXPECT_EQ(u.animation->currentAnimation, before);
        // Stun and NoStun did not touch the record, so this request counts as a repeat of the
        // earlier one.
        u.animation->PlayAnimation(before);
        EXPECT_EQ(u.clip(), "run") << "a repeated request changes nothing";
    }
}

TEST_F(UnitAnimationControllerTest, SwingsFollowThePaceWithTheWeaponSoundOfTheUnitType) {
    struct Case {
        Type type;
        int swords, spears;
    };
    // Pace 0.5 s: swings at the start, 0.5 s and 1 s.
    const Case cases[] = {{Type::Swordsman, 3, 0}, {Type::Shield, 3, 0}, {Type::Spearman, 0, 3}, {Type::Archer, 0, 0}};
    rule_->battleStarted = true;
    for (const Case& c : cases) {
        // The last case's sounds would still be playing and would be added to this case's count.
        for (const auto& voice : audio_->Pool(Sound::AudioClipType::Sword)) voice->Stop();
        for (const auto& voice : audio_->Pool(Sound::AudioClipType::Spear)) voice->Stop();
        Unit u = MakeUnit(c.type, 0.5f, 0);
        u.animation->PlayAnimation(Anim::Attack);
        // Lies between the third swing at 1 s and a fourth at 1.5 s, so the count of three does
        // not depend on a single frame.
        Seconds(1.2);
        EXPECT_TRUE(u.animation->isAttackEffectPlaying);
        EXPECT_EQ(Busy(Sound::AudioClipType::Sword), c.swords) << Name(c.type);
        EXPECT_EQ(Busy(Sound::AudioClipType::Spear), c.spears) << Name(c.type);
        // Either sign will do, because the effect may have finished emitting while its particles
        // are still alive, or may be playing without any yet.
        EXPECT_GT(u.swing->particleCount() + int(u.swing->isPlaying()), 0) << "the swing effect played";
        // Also stops this unit's swing routine, so it cannot start sounds during the next case.
        u.animation->PlayAnimation(Anim::Running);
        EXPECT_FALSE(u.animation->isAttackEffectPlaying);
    }
}

// The same pace and delay as in the swing test, where 1 s is enough for at least two swings. Only
// the battle flag differs, and it holds back the swings but not the clip.
TEST_F(UnitAnimationControllerTest, NoSwingBeforeTheBattleStarts) {
    Unit u = MakeUnit(Type::Swordsman, 0.5f, 0);
    u.animation->PlayAnimation(Anim::Attack);
    Seconds(1);
    EXPECT_EQ(u.clip(), "attack");
    EXPECT_FALSE(u.animation->isAttackEffectPlaying);
    EXPECT_EQ(Busy(Sound::AudioClipType::Sword), 0);
}

TEST_F(UnitAnimationControllerTest, RunningInBattleStartsHumanOrHoofStepsAndOtherRequestsStopThem) {
    struct Case {
        Type type;
        const char* prefix;
    };
    for (Case c : {Case{Type::Swordsman, "walk"}, Case{Type::Rider, "walkhorse"}}) {
        rule_->battleStarted = false;
        Unit u = MakeUnit(c.type);
        u.animation->PlayAnimation(Anim::Running);
        EXPECT_FALSE(u.audio->occupyingAudioSource) << "no steps before the battle";
        rule_->battleStarted = true;
        // The unit is already running, so this is a repeated request. It must still start the
        // steps, or units sent running before the battle would stay silent.
        u.animation->PlayAnimation(Anim::Running);
        ASSERT_TRUE(u.audio->occupyingAudioSource);
        EXPECT_EQ(u.audio->currentFootstepSound.rfind(c.prefix, 0), 0u) << u.audio->currentFootstepSound;
        // The prefix check alone is too weak for the swordsman, since "walkhorse1" also begins
        // with "walk".
        EXPECT_EQ(u.audio->currentFootstepSound.find("horse") != std::string::npos, c.type == Type::Rider);
        u.animation->PlayAnimation(Anim::Defeated);
        EXPECT_FALSE(u.audio->occupyingAudioSource);
        EXPECT_EQ(u.clip(), "idle");
    }
}

TEST_F(UnitAnimationControllerTest, DelayedClipsFollowTheirRequests) {
    // after is the time from the request until later replaces atOnce.
    struct Case {
        Anim before, request;
        const char* atOnce;
        double after;
        const char* later;
    };
    // Delay 0.2: victory waits 0.6 s, the attack restarted by a cast 0.2 s more.
    const Case cases[] = {
        {Anim::Running, Anim::GetUp, "gettingup", 2.5, "run"},
        {Anim::Running, Anim::UseSkill, "as", 1, "run"},
        {Anim::Attack, Anim::UseSkill, "as", 1.2, "attack"},
        {Anim::Running, Anim::Victory, "run", 0.6, "win"},
    };
    for (const Case& c : cases) {
        Unit u = MakeUnit();
        u.animation->PlayAnimation(c.before);
        // Lets an attack get past its delay of 0.2 s, so the cast interrupts a clip that is really
        // playing.
        Seconds(0.5);
        u.animation->PlayAnimation(c.request);
        EXPECT_EQ(u.clip(), c.atOnce);
        // The clip is checked 0.1 s before and 0.1 s after the expected change. For a cast during
        // an attack, 1 s of cast plus the delay of 0.2 s gives 1.2, so the checks fall at 1.1 and
        // 1.3 s.
        Seconds(c.after - 0.1);
        EXPECT_EQ(u.clip(), c.atOnce) << c.later << " too early";
        Seconds(0.2);
        EXPECT_EQ(u.clip(), c.later);
    }
}

TEST_F(UnitAnimationControllerTest, DeathIsFinalAndAFallenUnitDoesNotFallAgain) {
    // A unit that has already fallen is showing "sweepfall", so its death must not start the clip
    // again. The log line and the event must come in both cases.
    for (bool fallenFirst : {false, true}) {
        Unit u = MakeUnit();
        int died = 0;
        u.animation->unitDieEvent.Subscribe([&] { ++died; });
        if (fallenFirst) {
            u.animation->PlayAnimation(Anim::Fall);
            EXPECT_TRUE(u.animation->isSweepFall);
        }
        const uint32_t plays = u.player->playCount();
        // Cleared after the possible fall, so the line counted below can only come from the death.
        log_.Clear();
        u.animation->PlayAnimation(Anim::Die);
        EXPECT_TRUE(u.animation->isDying);
        EXPECT_EQ(u.clip(), "sweepfall");
        EXPECT_EQ(u.player->playCount(), plays + (fallenFirst ? 0 : 1));
        EXPECT_EQ(log_.Count("dead"), 1);
        EXPECT_EQ(died, 1);
        // Once isDying is set, both another animation and a second death are turned away.
        // Otherwise the event would reach its listeners twice.
        u.animation->PlayAnimation(Anim::Running);
        u.animation->PlayAnimation(Anim::Die);
        EXPECT_EQ(u.clip(), "sweepfall");
        EXPECT_EQ(died, 1);
        EXPECT_NE(u.animation->currentAnimation, Anim::Running);
    }
}

TEST_F(UnitAnimationControllerTest, ADailyTargetNeverAnimates) {
    Unit u = MakeUnit(Type::DailyObject);
    // The mark that a death leaves on other units is set here from the start. The later Die
    // request is therefore refused like a repeated one, with no event and no log line.
    EXPECT_TRUE(u.animation->isDying);
    int died = 0;
    u.animation->unitDieEvent.Subscribe([&] { ++died; });
    log_.Clear();
    u.animation->PlayAnimation(Anim::Die);
    u.animation->PlayAnimation(Anim::Running);
    EXPECT_EQ(died, 0);
    EXPECT_EQ(log_.Count("dead"), 0);
    EXPECT_EQ(u.clip(), "idle");
}

TEST_F(UnitAnimationControllerTest, TheBlockSetsTheSpeedDirectlyAndRecordsItsTriggers) {
    Unit u = MakeUnit(Type::Rider, 1.2f);
    u.stat->attackSpeed = 2;
    u.animation->PlayAnimation(Anim::Attack);
    // Replaces the attack's clip speed of 1.2 / 2 = 0.6. No frame runs before the check, so the
    // new speed must reach the model at once when the trigger is set.
    u.animation->speed = 1;
    u.animation->SetTrigger("Block");
    EXPECT_FLOAT_EQ(u.player->speed, 1);
    u.animation->speed = 0.5f;
    // This time no trigger follows the write, so the frame has to carry the speed over to the
    // model.
    Frames(1);
    EXPECT_FLOAT_EQ(u.player->speed, 0.5f) << "a speed set directly reaches the model by the end of the frame";
    u.animation->SetTrigger("BlockEnd");
    EXPECT_EQ(u.animation->triggers(), (std::vector<std::string>{"Block", "BlockEnd"}));
}

} // namespace
} // namespace korvath
