// Particle effects: emission, ageing, stopping, one-shots and compound effects.

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class ParticleSystemTest : public test::WorldTest {
protected:
    // A looping glow: 20 particles a second that live half a second.
    ParticleSystem& Glow(const char* name = "Glow", Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent);
        // The object stays inactive while it is set up, because activation starts an effect whose
        // playOnAwake is still at its default of true.
        o.SetActive(false);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.rateOverTime = 20;
        ps.startLifetime = 0.5f;
        o.SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, ParticlesAppearAtTheRateAndDieAfterTheirLifetime) {
    ParticleSystem& ps = Glow();
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    Seconds(0.25);
    // 20 a second for 0.25 s gives 5; the margin of one allows for where frame boundaries fall.
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    Seconds(1);
    // After 1.25 s births and deaths balance at 20 * 0.5 = 10, although about 25 have been emitted
    // by then.
    EXPECT_NEAR(ps.particleCount(), 10, 1) << "steady state: rate times lifetime";
    for (const auto& p : ps.particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, StopLetsParticlesAgeOutAndStopAndClearRemovesThem) {
    ParticleSystem& a = Glow("A");
    ParticleSystem& b = Glow("B");
    a.Play();
    b.Play();
    Seconds(0.5);
    a.Stop();
    b.StopAndClear();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_GT(a.particleCount(), 0);
    EXPECT_EQ(b.particleCount(), 0);
    // 0.6 s is longer than the 0.5 s lifetime, so even a particle born just before Stop is gone.
    Seconds(0.6);
    EXPECT_EQ(a.particleCount(), 0) << "no new particles after Stop";
}

TEST_F(ParticleSystemTest, AOneShotPlaysItsBurstAndEndsWhenItsLastParticleDies) {
    ParticleSystem& ps = Glow();
    ps.loop = false;
    ps.duration = 0.2f;
    // With no steady rate the burst is the sole source, which makes the exact counts below
    // possible.
    ps.rateOverTime = 0;
    ps.burstCount = 6;
    ps.Play();
    // No frame has run yet, so the burst must come out inside Play itself.
    EXPECT_EQ(ps.particleCount(), 6);
    // 0.3 s lies between the 0.2 s duration and the 0.5 s lifetime: emission is over but the burst
    // is still alive. The second wait reaches 0.6 s, past both.
    Seconds(0.3);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "its particles still live";
    Seconds(0.3);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayingAPlayingEffectDoesNotRestartIt) {
    ParticleSystem& ps = Glow();
    ps.Play();
    Seconds(0.4);
    // A restart would set the clock back to zero, so an unchanged time shows that the second Play
    // left the run alone.
    float before = ps.time();
    ps.Play();
    EXPECT_FLOAT_EQ(ps.time(), before);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEffectsInTheChildren) {
    ParticleSystem& root = Glow("Root");
    // Spark is a grandchild under a holder that has no effect of its own, so Play and Stop have to
    // search the whole subtree and not stop at direct children.
    ParticleSystem& spark = Glow("Spark", &GameObject::Create("Holder", &root.transform()).transform());
    root.Play();
    EXPECT_TRUE(spark.isPlaying());
    root.Stop();
    EXPECT_FALSE(spark.isPlaying());
    // Passing false starts this effect alone and leaves the children as they are.
    root.Play(false);
    EXPECT_FALSE(spark.isPlaying());
}

TEST_F(ParticleSystemTest, PlaysOnActivationRunsInGameTimeAndClearsWhenHidden) {
    GameObject& o = GameObject::Create("Dust");
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps.isPlaying());
    o.SetActive(true);
    EXPECT_TRUE(ps.isPlaying()) << "playOnAwake is on by default";
    Time::SetTimeScale(0);
    Seconds(1);
    // The effect has been playing since activation, so the time scale of 0 is all that keeps the
    // count at zero.
    EXPECT_EQ(ps.particleCount(), 0) << "a paused game emits nothing";
    Time::SetTimeScale(1);
    Seconds(0.5);
    EXPECT_GT(ps.particleCount(), 0);
    o.SetActive(false);
    // Checked without running a frame: deactivation drops the live particles at once and does not
    // let them age out.
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesKeepTheStartSpeedAndVerticalMultiplierTheyWereEmittedWith) {
    ParticleSystem& ps = Glow();
    ps.rateOverTime = 0;
    ps.loop = false;
    ps.burstCount = 1;
    ps.startSpeed = 8;
    ps.verticalVelocityMultiplier = 2.5f;
    ps.Play();
    // Changed after the burst is out. The particle still reads 8, so it holds its own copy of the
    // speed from the moment of emission.
    ps.startSpeed = 1;
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_FLOAT_EQ(ps.particles()[0].speed, 8);
    EXPECT_FLOAT_EQ(ps.particles()[0].verticalMultiplier, 2.5f);
}

} // namespace
} // namespace korvath
