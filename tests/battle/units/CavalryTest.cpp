// The opening charge of melee units and the simpler rider charge: who stops a
// rider, who is thrown and hurt, what gets counted, which contacts show an
// impact, and when a charge starts and ends.

#include "battle/units/Cavalry.h"
#include "battle/units/SprintImpactEffect.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/support/BattleFixture.h"
#include "data/items/DefinitionManager.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;
using Faction = UnitStat::Faction;
using Anim = UnitAnimationController::AnimationName;

// A knock-back of magnitude m along +z leaves the body (mass 1) moving at
// 0.5 · 8 · m · 100 forward.
constexpr float kThrowPerMagnitude = 400;

// Checks charges by placing a rider or foot soldier and a target in separate lanes, handing the
// target's hit collider to the charge component at the carrier's front, and reading lives,
// tallies, log and body speed afterwards. Because the lanes keep units apart, contacts come from
// the test's own calls unless a test moves the units together. The usual order is: build the
// units, run one frame so that they initialise and the charge arms, set battleStarted, then make
// the contact. A contact made before battleStarted is set has no effect.
class ChargeTest : public test::BattleTest {
protected:
    // A unit floating free of everything and out of the sides' lists, so that
    // only a throw moves it and nobody walks anywhere. Each stands in its own lane.
    test::TestUnit Unit(Type type, Faction side, test::UnitSetup setup = {}) {
        // Advances before use, so the first unit stands at x = 20, the second at 40, and so on.
        // After a call lane_ still holds the lane of the unit just made, which the Cavalry test
        // relies on to reposition its rider.
        lane_ += 20;
        test::TestUnit u = MakeUnit(type, side, setup, {lane_, 10, 0}, false);
        // Without gravity and drag a thrown body keeps the speed the throw gave it, so ThrowSpeed
        // can be read some frames later and still match the impulse.
        u.body->useGravity = false;
        u.body->drag = 0;
        return u;
    }

    // The collider through which hits find a unit, retagged where a case asks.
    Collider& HitCollider(const test::TestUnit& u, const char* tag = "Unit") {
        // Changes the tag on the hit box's own child object; the side tag on the unit's root stays
        // as it was.
        u.hitBox->gameObject().tag = tag;
        return *u.hitBox;
    }

    // The trigger volume at a unit's front carrying the charge component.
    template <class Charge> Charge& Front(const test::TestUnit& u) {
        GameObject& front = GameObject::Create("Front", &u.object->transform());
        // Units face +z, so one metre along local z puts the volume ahead of the carrier.
        front.transform().SetLocalPosition({0, 0, 1});
        front.AddComponent<BoxCollider>().isTrigger = true;
        return front.AddComponent<Charge>();
    }

    // A looping effect that waits to be played, under its own location object.
    ParticleSystem& Effect(GameObject& parent, const char* name) {
        GameObject& location = GameObject::Create(name, &parent.transform());
        // The object stays inactive until playOnAwake is cleared; otherwise the effect could wake
        // with the flag still set and already be playing before the charge starts it.
        location.SetActive(false);
        ParticleSystem& effect = location.AddComponent<ParticleSystem>();
        effect.playOnAwake = false;
        location.SetActive(true);
        return effect;
    }

    // Holds plain pointers into scene objects, so copies of it refer to the same rider and stay
    // usable as long as those objects live.
    struct Sprinter {
        test::TestUnit unit;
        SprintImpactEffect* charge;
        ParticleSystem* sprint;
        ParticleSystem* impact;
    };
    // Wires the two location objects, not the particle systems on them, into the charge. Call it
    // before the frame that arms the charge, so that both are in place by then.
    Sprinter MakeSprinter(Type type, Faction side, test::UnitSetup setup = {}) {
        Sprinter s{Unit(type, side, setup), nullptr, nullptr, nullptr};
        s.charge = &Front<SprintImpactEffect>(s.unit);
        s.sprint = &Effect(s.charge->gameObject(), "SprintPS");
        s.impact = &Effect(s.charge->gameObject(), "ImpactPS");
        s.charge->sprintPSLocation = &s.sprint->gameObject();
        s.charge->impactPSLocation = &s.impact->gameObject();
        return s;
    }

    // Forward speed of a thrown unit a few frames after the contact (0: not thrown).
    static float ThrowSpeed(const test::TestUnit& u) { return u.body->velocity().z; }

    float lane_ = 0;
};

// --- SprintImpactEffect ---------------------------------------------------

TEST_F(ChargeTest, ASpearmanStopsTheRiderAndIsPushedBackALittle) {
    // Both rows cost the rider 1.5 · 20 · 0.5 = 15 lives, leaving 85, so even a spearman who has
    // just died still hurts it. The push and the block count need a living one: 0.3 · 400 = 120
    // forward speed and one block, against zero for both.
    struct Case {
        const char* what;
        bool spearmanDead;
        float throwSpeed;
        int32_t blocks;
    };
    const Case cases[] = {
        {"a standing spearman", false, 0.3f * kThrowPerMagnitude, 1},
        {"a spearman who has just died", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tally lives on the shared manager object, so it is cleared to let each row expect
        // its own count.
        tally_->spearmanBlock = 0;
        Sprinter rider = MakeSprinter(Type::Rider, Faction::Ally, {.lives = 100, .attack = 40});
        test::TestUnit spearman = Unit(Type::Spearman, Faction::Enemy, {.lives = 100, .attack = 20});
        Collider& hit = HitCollider(spearman);
        Frames(1);
        spearman.stat->skillSpearBlockBuff = 1.5f;
        // Set directly on the stat, so the spearman counts as dead while its lives still read 100.
        spearman.stat->dead = c.spearmanDead;
        rule_->battleStarted = true;

        rider.charge->OnTriggerEnter(hit);
        EXPECT_FLOAT_EQ(rider.unit.stat->lives, 85) << "1.5 · 20 · 0.5, whatever the rider's attack";
        EXPECT_FLOAT_EQ(spearman.stat->lives, 100);
        EXPECT_EQ(tally_->spearmanBlock, c.blocks);
        EXPECT_EQ(tally_->riderDash, 0);
        EXPECT_TRUE(log_.Contains("/DamageType: Skill"));
        Frames(4);
        // The tolerance is one percent of the expected speed, 1.2 for 120; the added 0.001 keeps a
        // little room when the expected speed is 0.
        EXPECT_NEAR(ThrowSpeed(spearman), c.throwSpeed, 0.01f * c.throwSpeed + 1e-3f);

        // The block shortens the grace to 0.1 seconds (the 4 frames above included).
        EXPECT_TRUE(rider.unit.stat->rushing);
        Seconds(0.05);
        EXPECT_FALSE(rider.unit.stat->rushing);
        EXPECT_FALSE(rider.charge->sprinting);
        rule_->battleStarted = false;
    }
}

// All pairs are built first and share the same waits. Each contact uses a rider of its own, since
// a contact ends the charge. A hurt target loses 40 · 0.5 · 1.2 = 24 lives and flies off at 3 ·
// 400 = 1200; the other types lose nothing and stay put, though the rider still plays its attack.
// Spearmen are left out because they stop the rider instead, as the test above covers.
TEST_F(ChargeTest, ARiderThrowsAndHurtsWhatItChargesByTargetType) {
    struct Case {
        Type target;
        bool hurt;  // thrown, hurt and counted as a dash
    };
    const Case cases[] = {
        {Type::Swordsman, true}, {Type::Archer, true},    {Type::Shield, true},       {Type::Hero, true},
        {Type::Siege, true},     {Type::Rider, false},    {Type::Building, false},    {Type::DailyObject, false},
    };
    struct Pair {
        Sprinter rider;
        test::TestUnit target;
        Collider* hit;
    };
    std::vector<Pair> pairs;
    for (const Case& c : cases) {
        Sprinter rider = MakeSprinter(Type::Rider, Faction::Ally, {.attack = 40});
        test::TestUnit target = Unit(c.target, Faction::Enemy, {.lives = 100});
        pairs.push_back({rider, target, &HitCollider(target)});
    }
    Frames(1);
    rule_->battleStarted = true;
    // A running total, since the tally is not reset between pairs: it must rise on the rows marked
    // hurt and hold still on the others, ending at 5.
    int32_t dashes = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(Name(cases[i].target));
        pairs[i].rider.unit.stat->skillRiderRushBuff = 1.2f;
        const float before = pairs[i].target.stat->lives;
        pairs[i].rider.charge->OnTriggerEnter(*pairs[i].hit);
        if (cases[i].hurt) ++dashes;
        EXPECT_EQ(tally_->riderDash, dashes);
        EXPECT_FLOAT_EQ(before - pairs[i].target.stat->lives, cases[i].hurt ? 24 : 0) << "40 · 0.5 · 1.2";
        EXPECT_EQ(pairs[i].target.stat->onlyOnceRiderRush, cases[i].hurt);
        EXPECT_EQ(pairs[i].rider.unit.animation->currentAnimation, Anim::Attack);
    }
    EXPECT_EQ(log_.Count("Hit:24"), dashes);
    EXPECT_EQ(tally_->spearmanBlock, 0);
    Frames(4);
    for (size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(Name(cases[i].target));
        const float expected = cases[i].hurt ? 3 * kThrowPerMagnitude : 0;
        EXPECT_NEAR(ThrowSpeed(pairs[i].target), expected, 0.01f * expected + 1e-3f);
        EXPECT_TRUE(pairs[i].rider.unit.stat->rushing) << "within the grace time";
    }
    // Every contact, a blow or not, ends the charge 0.3 seconds later.
    Seconds(0.25);
    // The 4 frames above plus 0.25 seconds take the riders past the 0.3 second grace.
    for (const Pair& p : pairs) EXPECT_FALSE(p.rider.unit.stat->rushing);
}

// The first charge throws the swordsman and the second does not, yet each takes 40 · 0.5 = 20
// lives, so 100 falls to 60 and both count as dashes.
TEST_F(ChargeTest, AUnitIsThrownByChargesOnceButTakesEveryBlow) {
    Sprinter first = MakeSprinter(Type::Rider, Faction::Enemy, {.attack = 40});
    Sprinter second = MakeSprinter(Type::Rider, Faction::Enemy, {.attack = 40});
    test::TestUnit swordsman = Unit(Type::Swordsman, Faction::Ally, {.lives = 100});
    Collider& hit = HitCollider(swordsman);
    UnitHitBox& hitBox = *swordsman.object->GetComponent<UnitHitBox>();
    Frames(1);
    rule_->battleStarted = true;

    first.charge->OnTriggerEnter(hit);
    EXPECT_TRUE(hitBox.isKnockingBack);
    // Lets the first knock-back finish, so that a new one would be visible. The second rider is
    // still charging by then, because a charge without contact runs for about ten seconds of
    // battle.
    Seconds(3);  // up again
    ASSERT_FALSE(hitBox.isKnockingBack);

    second.charge->OnTriggerEnter(hit);
    EXPECT_FALSE(hitBox.isKnockingBack);
    EXPECT_FLOAT_EQ(swordsman.stat->lives, 60);
    EXPECT_EQ(tally_->riderDash, 2);
}

// The blow of 40 · 0.5 = 20 takes exactly the 20 lives the target has, so reaching zero is already
// death. The kill still counts as a dash.
TEST_F(ChargeTest, AChargeBlowThatKillsIsARiderRushHit) {
    Sprinter rider = MakeSprinter(Type::Rider, Faction::Ally, {.attack = 40});
    test::TestUnit swordsman = Unit(Type::Swordsman, Faction::Enemy, {.lives = 20});
    Collider& hit = HitCollider(swordsman);
    Frames(1);
    rule_->battleStarted = true;
    rider.charge->OnTriggerEnter(hit);
    EXPECT_TRUE(swordsman.stat->dead);
    EXPECT_TRUE(log_.Contains("/DamageType: RiderRush"));
    EXPECT_EQ(tally_->riderDash, 1);
}

// Each rejected row breaks one condition and keeps the others: the side, the tag or the started
// battle. A counted contact takes 40 · 0.5 = 20 lives; a rejected one must also leave the charge
// running.
TEST_F(ChargeTest, OnlyEnemyHitCollidersDuringTheBattleCount) {
    struct Case {
        const char* what;
        Faction targetSide;
        const char* tag;
        bool battleStarted;
        bool chargeOn;
    };
    const Case cases[] = {
        {"an enemy", Faction::Enemy, "Unit", true, true},
        {"a unit of its own side", Faction::Ally, "Unit", true, false},
        {"a collider not tagged Unit", Faction::Enemy, "Enemy", true, false},
        {"before the battle", Faction::Enemy, "Unit", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprinter rider = MakeSprinter(Type::Rider, Faction::Ally, {.attack = 40});
        test::TestUnit target = Unit(Type::Swordsman, c.targetSide, {.lives = 100});
        Collider& hit = HitCollider(target, c.tag);
        Frames(1);
        rule_->battleStarted = c.battleStarted;
        // The tally carries over from earlier rows, so the check compares the difference.
        const int32_t dashes = tally_->riderDash;
        rider.charge->OnTriggerEnter(hit);
        const bool counted = c.targetSide == Faction::Enemy && std::string(c.tag) == "Unit" && c.battleStarted;
        EXPECT_EQ(tally_->riderDash - dashes, counted ? 1 : 0);
        EXPECT_FLOAT_EQ(target.stat->lives, counted ? 80 : 100);
        // Past the 0.3 second grace but far short of the ten seconds after which a charge ends by
        // itself, so whether the rider still rushes depends on the contact alone.
        Seconds(0.4);
        EXPECT_EQ(rider.unit.stat->rushing, !counted) << "only a counted contact ends the charge";
        rule_->battleStarted = false;
    }

    // A collider with no unit above it, and an ended charge, change nothing.
    GameObject& rock = GameObject::Create("Rock");
    // Carries the right tag, so the contact is turned down for having no unit above it and not for
    // its tag.
    rock.tag = "Unit";
    Collider& stone = rock.AddComponent<BoxCollider>();
    Sprinter rider = MakeSprinter(Type::Rider, Faction::Ally, {.attack = 40});
    test::TestUnit target = Unit(Type::Swordsman, Faction::Enemy, {.lives = 100});
    Collider& hit = HitCollider(target);
    Frames(1);
    rule_->battleStarted = true;
    rider.charge->OnTriggerEnter(stone);
    Seconds(0.4);
    ASSERT_TRUE(rider.unit.stat->rushing);
    // This contact lands the one blow, 100 to 80, and starts the grace. The same contact after the
    // charge has ended must change nothing, or the lives would read 60.
    rider.charge->OnTriggerEnter(hit);
    Seconds(0.4);
    ASSERT_FALSE(rider.charge->sprinting);
    rider.charge->OnTriggerEnter(hit);
    EXPECT_FLOAT_EQ(target.stat->lives, 80);
}

// In these rows swordsmen and shields show an impact on foot targets but not on riders, spearmen
// show one on riders and buildings too, and archers, heroes and riders show none. The attack
// animation plays in every row. A spearman running into a rider is not a block, so that tally
// stays at zero.
TEST_F(ChargeTest, InfantryChargesShowAnImpactByTheirTypeAndTheTargets) {
    struct Case {
        Type carrier;
        Type target;
        bool impact;
    };
    const Case cases[] = {
        {Type::Swordsman, Type::Swordsman, true}, {Type::Swordsman, Type::Rider, false},
        {Type::Shield, Type::Archer, true},       {Type::Shield, Type::Rider, false},
        {Type::Spearman, Type::Rider, true},      {Type::Spearman, Type::Building, true},
        {Type::Archer, Type::Swordsman, false},   {Type::Hero, Type::Swordsman, false},
        {Type::Rider, Type::Swordsman, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.carrier)) + " on " + std::string(Name(c.target)));
        Sprinter carrier = MakeSprinter(c.carrier, Faction::Ally, {.lives = 100, .attack = 40});
        test::TestUnit target = Unit(c.target, Faction::Enemy, {.lives = 100, .attack = 20});
        Collider& hit = HitCollider(target);
        Frames(1);
        rule_->battleStarted = true;
        carrier.charge->OnTriggerEnter(hit);
        EXPECT_EQ(carrier.impact->isPlaying(), c.impact);
        EXPECT_EQ(carrier.unit.animation->currentAnimation, Anim::Attack);
        // A rider's contact does cost the swordsman lives, so the check for unhurt units leaves
        // that row out.
        if (c.carrier != Type::Rider) {
            EXPECT_FLOAT_EQ(target.stat->lives, 100) << "only riders deal a charge blow";
            EXPECT_FLOAT_EQ(carrier.unit.stat->lives, 100);
        }
        Seconds(0.35);
        EXPECT_FALSE(carrier.unit.stat->rushing);
        rule_->battleStarted = false;
    }
    EXPECT_EQ(tally_->spearmanBlock, 0);
}

TEST_F(ChargeTest, AChargeWithoutContactShowsAfterTwoSecondsAndEndsAfterTen) {
    Sprinter rider = MakeSprinter(Type::Rider, Faction::Ally);
    Frames(1);
    EXPECT_TRUE(rider.unit.stat->rushing) << "armed from the first frame";
    // Longer than the two seconds after which the effect appears, so it would already be playing
    // here if the clock ran before the battle.
    Seconds(5);  // deployment does not count
    EXPECT_FALSE(rider.sprint->isPlaying());
    rule_->battleStarted = true;

    struct Step {
        double after;  // seconds since the previous step
        bool effect;
        bool rushing;
    };
    // Each step is added to the one before, so the checks fall at 1.9, 2.1, 9.9 and 10.1 seconds
    // of battle, just either side of the two and ten second marks.
    const Step steps[] = {{1.9, false, true}, {0.2, true, true}, {7.8, true, true}, {0.2, false, false}};
    double at = 0;
    for (const Step& s : steps) {
        at += s.after;
        SCOPED_TRACE(at);
        Seconds(s.after);
        EXPECT_EQ(rider.sprint->isPlaying(), s.effect);
        EXPECT_EQ(rider.unit.stat->rushing, s.rushing);
        EXPECT_EQ(rider.charge->sprinting, s.rushing);
    }
    EXPECT_EQ(rider.sprint->particleCount(), 0) << "cleared, not left to fade";
}

TEST_F(ChargeTest, TheChargeVolumeTakesTheSkillLayer) {
    // The definition holds a layer mask while an object takes a layer number, so bit 9 must come
    // out as layer 9. The manager is made before the rider so that it exists when the charge
    // starts up.
    GameObject::Create("Definitions").AddComponent<DefinitionManager>().layerMask_gameplaySkill = 1 << 9;
    Sprinter rider = MakeSprinter(Type::Rider, Faction::Ally);
    Frames(1);
    EXPECT_EQ(rider.charge->gameObject().layer(), 9);
}

// Here the physics step reports the contact instead of a direct call. The target is moved out of
// its own lane to 1.5 metres ahead of the rider, where its hit box meets the front volume.
TEST_F(ChargeTest, AContactComesThroughTheFrontTrigger) {
    Sprinter rider = MakeSprinter(Type::Rider, Faction::Ally, {.attack = 40});
    test::TestUnit target = Unit(Type::Swordsman, Faction::Enemy, {.lives = 100});
    target.object->transform().SetPosition(rider.unit.object->transform().position() + glm::vec3(0, 0, 1.5f));
    HitCollider(target);
    Frames(1);
    EXPECT_EQ(tally_->riderDash, 0) << "no charge before the battle";
    rule_->battleStarted = true;
    // Entering again needs leaving first: start the battle with the two apart.
    target.object->transform().SetPosition(target.object->transform().position() + glm::vec3(0, 0, 5));
    // Gives the physics time to notice that the two have parted, so that moving the target back
    // counts as a new entry.
    Frames(2);
    target.object->transform().SetPosition(target.object->transform().position() - glm::vec3(0, 0, 5));
    Frames(2);
    EXPECT_EQ(tally_->riderDash, 1);
    EXPECT_FLOAT_EQ(target.stat->lives, 80);
}

// --- Cavalry --------------------------------------------------------------

class CavalryTest : public ChargeTest {
protected:
    // The effect is a plain object that the charge switches on and off, so the tests read
    // activeSelf instead of a playing particle system.
    struct Horseman {
        test::TestUnit unit;
        Cavalry* charge;
        GameObject* effect;
    };
    Horseman MakeHorseman(test::UnitSetup setup = {}) {
        Horseman h{Unit(Type::Rider, Faction::Ally, setup), nullptr, nullptr};
        h.charge = &Front<Cavalry>(h.unit);
        h.effect = &GameObject::Create("SprintEffect", &h.charge->transform());
        // Starts switched off, so finding it active later means the charge, or the test itself,
        // turned it on.
        h.effect->SetActive(false);
        h.charge->sprintEffect = h.effect;
        return h;
    }
};

// A spearman costs the rider half of both attacks, 40 · 0.5 + 20 · 0.5 = 30, and is neither hurt
// nor thrown. Riders and buildings end the sprint and its effect on contact, while rushing still
// lasts out the 0.1 second grace. The remaining targets lose 40 · 0.5 = 20 and fly at 2 · 400 =
// 800, including DailyObject, which the other charge leaves alone.
TEST_F(CavalryTest, ACavalryChargeByTargetType) {
    struct Case {
        Type target;
        float riderLives;
        float targetLoss;
        float throwSpeed;
        bool endsAtOnce;
    };
    // Rider attack 40 at agent speed 10 (magnitude 2); targets attack 20.
    const Case cases[] = {
        {Type::Spearman, 70, 0, 0, false},
        {Type::Rider, 100, 0, 0, true},
        {Type::Building, 100, 0, 0, true},
        {Type::Swordsman, 100, 20, 2 * kThrowPerMagnitude, false},
        {Type::DailyObject, 100, 20, 2 * kThrowPerMagnitude, false},
    };
    Ground(500);  // the lanes run out to 200 metres
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.target));
        Horseman rider = MakeHorseman({.lives = 100, .attack = 40});
        // Unit places its units 10 metres up, so the rider is set down on the walkable ground
        // before its agent is enabled. This must come before the target is made, because that call
        // moves lane_ on.
        rider.unit.object->transform().SetPosition({lane_, 0, 0});
        test::TestUnit target = Unit(c.target, Faction::Enemy, {.lives = 100, .attack = 20});
        Collider& hit = HitCollider(target);
        Frames(1);
        rule_->battleStarted = true;
        // The effect would otherwise appear about a second into the battle, so it is switched on
        // by hand to let the checks see it go off.
        rider.effect->SetActive(true);
        rider.unit.agent->SetEnabled(true);
        // The throw follows the agent's speed, so it has to be moving at 10 when the contact comes
        // to give the expected magnitude of 2.
        rider.unit.agent->SetVelocity({0, 0, 10});

        const float before = target.stat->lives;
        rider.charge->OnTriggerEnter(hit);
        EXPECT_FLOAT_EQ(rider.unit.stat->lives, c.riderLives) << "40 · 0.5 + 20 · 0.5";
        EXPECT_FLOAT_EQ(before - target.stat->lives, c.targetLoss);
        EXPECT_EQ(rider.charge->sprint, !c.endsAtOnce);
        EXPECT_EQ(rider.effect->activeSelf(), !c.endsAtOnce);
        Seconds(0.05);
        EXPECT_TRUE(rider.unit.stat->rushing);
        Frames(4);  // 0.1 seconds after the contact have passed
        EXPECT_NEAR(ThrowSpeed(target), c.throwSpeed, 0.01f * c.throwSpeed + 1e-3f);
        EXPECT_FALSE(rider.unit.stat->rushing);
        EXPECT_FALSE(rider.charge->sprint);
        EXPECT_FALSE(rider.effect->activeSelf());
        rule_->battleStarted = false;
    }
    EXPECT_EQ(log_.Count("Block"), 1);
    EXPECT_EQ(log_.Count("in"), 2);
    EXPECT_EQ(tally_->riderDash + tally_->spearmanBlock, 0) << "this charge counts nothing";
}

// Checks 0.1 seconds before and after the expected end. The rider that never fights is still
// rushing at 10.9 seconds and has stopped by 11.1; the one fighting from 3 seconds is rushing at
// 3.9 and has stopped by 4.1. The effect comes on between 0.9 and 1.1 seconds.
TEST_F(CavalryTest, ACavalryChargeLastsUntilTheRiderHasFoughtForASecond) {
    struct Case {
        const char* what;
        double fightsAt;  // seconds after battle start; < 0 never
        double endsAt;
    };
    const Case cases[] = {
        {"a rider that never fights", -1, 11},
        {"a rider that fights from 3 seconds", 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Horseman rider = MakeHorseman();
        Frames(1);
        EXPECT_TRUE(rider.unit.stat->rushing) << "armed from the first frame";
        Seconds(2);  // deployment does not count
        EXPECT_TRUE(rider.unit.stat->rushing);
        EXPECT_FALSE(rider.effect->activeSelf());

        rule_->battleStarted = true;
        Seconds(0.9);
        EXPECT_FALSE(rider.effect->activeSelf());
        Seconds(0.2);
        EXPECT_TRUE(rider.effect->activeSelf());
        // Battle time so far, 0.9 + 0.2; the waits below subtract it so that the table can give
        // times from the start of the battle.
        double at = 1.1;
        if (c.fightsAt >= 0) {
            Seconds(c.fightsAt - at);
            at = c.fightsAt;
            rider.unit.nav->isFighting = true;  // its agent is off: nothing resets the flag
        }
        Seconds(c.endsAt - 0.1 - at);
        EXPECT_TRUE(rider.unit.stat->rushing);
        Seconds(0.2);
        EXPECT_FALSE(rider.unit.stat->rushing);
        EXPECT_FALSE(rider.charge->sprint);
        EXPECT_FALSE(rider.effect->activeSelf());
        rule_->battleStarted = false;
    }
}

} // namespace
} // namespace korvath
