// Hero skill cards in battle: the cooldown display, the automatic cast one
// hero at a time, the area card's drag and drop onto the battle ground, and
// the grey card of a dead hero.

#include "battle/skills/HeroSkillCard.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/skills/Hero.h"
#include "battle/skills/HeroSkillManager.h"
#include "battle/support/BattleFixture.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korvath {
namespace {

using Faction = UnitStat::Faction;

// Counts physics steps, so a test can step exactly one at a time.
class StepCounter : public Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// Two cards with the widgets the card drives, and player heroes placed on them.
class HeroSkillCardTest : public test::BattleTest {
protected:
    HeroSkillCardTest() {
        counter_ = &GameObject::Create("Steps").AddComponent<StepCounter>();
        skills_ = &manager_->AddComponent<HeroSkillManager>();
        for (int i = 1; i <= 2; ++i) {
            GameObject& o = GameObject::Create("SkillCard" + std::to_string(i), &manager_->transform());
            o.SetActive(false);
            HeroSkillCard& card = o.AddComponent<HeroSkillCard>();
            card.skillCard = &o.AddComponent<Image>();
            card.slider = &GameObject::Create("Bar", &o.transform()).AddComponent<Slider>();
            card.slider->gameObject().SetActive(false);  // as the HUD builds it
            card.timer_text = &GameObject::Create("Text", &o.transform()).AddComponent<Text>();
            card.heroHP = &GameObject::Create("Lives", &o.transform()).AddComponent<Slider>();
            skills_->heroSkillCards.push_back(&card);
        }
    }

    // A placed hero squad with a ready skill whose first cooldown has passed.
    Hero& PlaceHero(int32_t id, Hero::castMethod method = Hero::castMethod::FullMap) {
        GameObject& squad = GameObject::Create("Squad_" + std::to_string(id));
        test::TestUnit u = MakeUnit(UnitStat::unitType::Hero, Faction::Ally, {.unitID = id});
        u.object->transform().SetParent(&squad.transform());
        Hero& hero = u.object->AddComponent<Hero>();
        hero.skillCD = 10;
        hero.skillStartCD = 5;
        hero.skillshotType = method;
        hero.gameStartSkillCD = true;
        hero.notCoolDown = true;
        skills_->AssignSkillCard(squad);
        return hero;
    }

    HeroSkillCard& Card(int i) { return *skills_->heroSkillCards[size_t(i - 1)]; }

    void RunBattle() { rule_->battleStarted = true; }

    // One physics step, alone in its frame.
    void FixedStep() {
        const int target = counter_->steps + 1;
        while (counter_->steps < target) world().Step(Time::fixedDeltaTime() / 2);
    }

    StepCounter* counter_ = nullptr;
    HeroSkillManager* skills_ = nullptr;
};

TEST_F(HeroSkillCardTest, ATimeShowsWithOneDecimal) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : {Case{4.46f, "4.5"}, Case{4.44f, "4.4"}, Case{0, "0.0"}, Case{10, "10.0"}, Case{0.96f, "1.0"}})
        EXPECT_EQ(HeroSkillCard::TimerText(c.seconds), c.text) << c.seconds;

    // Before the battle, once the start is pressed, the card shows the first cooldown.
    PlaceHero(601).skillStartCD = 4.46f;
    flow_->startBtnPressed = true;
    FixedStep();
    EXPECT_EQ(Card(1).timer_text->text, "4.5");
    EXPECT_FLOAT_EQ(Card(1).slider->maxValue, 4.46f);
    EXPECT_FLOAT_EQ(Card(1).slider->value(), 4.46f);
}

TEST_F(HeroSkillCardTest, AutoSkillCastsOneHeroAtATime) {
    PlayerPrefs::SetInt("AutoSkill", 1);
    Hero& first = PlaceHero(601);
    Hero& second = PlaceHero(602);
    test::TestUnit foe = MakeUnit(UnitStat::unitType::Swordsman, Faction::Enemy, {}, {3, 0, 7});
    first.unitStat->currentTarget = foe.object;
    RunBattle();

    FixedStep();
    EXPECT_FALSE(first.notCoolDown);
    EXPECT_EQ(first.skillTransform, glm::vec3(3, 0, 7)) << "aimed at its target";
    EXPECT_TRUE(skills_->someOneUsingSkill);
    EXPECT_TRUE(second.notCoolDown) << "the second waits for the first half second of the first cast";
    EXPECT_EQ(tally_->heroUseSkill, 1);
    EXPECT_FLOAT_EQ(Card(1).slider->maxValue, 10);

    Seconds(0.4);
    EXPECT_TRUE(second.notCoolDown);
    Seconds(0.2);
    EXPECT_FALSE(second.notCoolDown);
    EXPECT_EQ(tally_->heroUseSkill, 2);
}

TEST_F(HeroSkillCardTest, WithoutAutoSkillNoCardCastsByItself) {
    Hero& hero = PlaceHero(601);
    RunBattle();
    Seconds(1);
    EXPECT_TRUE(hero.notCoolDown);
    EXPECT_EQ(tally_->heroUseSkill, 0);
}

// The bar stays hidden while the cast plays on the card and shows the time
// left from the 73rd physics step after the cast.
TEST_F(HeroSkillCardTest, TheCooldownBarShowsFromThe73rdStepAfterACast) {
    PlayerPrefs::SetInt("AutoSkill", 1);
    PlaceHero(601);
    RunBattle();
    FixedStep();  // casts; its countdown starts in the same step
    ASSERT_EQ(tally_->heroUseSkill, 1);
    Slider& bar = *Card(1).slider;
    for (int step = 2; step <= 72; ++step) {
        FixedStep();
        ASSERT_FALSE(bar.gameObject().activeSelf()) << step;
    }
    FixedStep();
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_NEAR(bar.value(), 10 - 73 * Time::fixedDeltaTime(), 1e-3);
    EXPECT_EQ(Card(1).timer_text->text, HeroSkillCard::TimerText(Card(1).timer));
}

TEST_F(HeroSkillCardTest, ADeadHerosCardStaysGreyAndNeverCasts) {
    PlayerPrefs::SetInt("AutoSkill", 1);
    Hero& hero = PlaceHero(601);
    hero.gameStartSkillCD = hero.notCoolDown = false;
    RunBattle();
    FixedStep();
    ASSERT_GT(Card(1).timer, 0) << "the first cooldown runs";

    hero.unitStat->TakeDamage(1e6f, 1, 1, false, UnitStat::DamageType::Swordsman);
    FixedStep();
    HeroSkillCard& card = Card(1);
    EXPECT_TRUE(card.isDead);
    EXPECT_EQ(card.skillCard->color, HeroSkillCard::kGrey);
    EXPECT_EQ(card.timer, 0);
    EXPECT_FALSE(card.slider->gameObject().activeSelf());
    EXPECT_FALSE(card.timer_text->gameObject().activeSelf());

    // The cooldown ends while the body still lies there.
    hero.notCoolDown = true;
    card.Drog();
    Seconds(1);
    EXPECT_EQ(tally_->heroUseSkill, 0);
    EXPECT_EQ(card.skillCard->color, HeroSkillCard::kGrey);
    EXPECT_EQ(card.timer, 0);
}

// An area card seen from a camera straight above: the battle ground on the
// left, a strip of untagged ground on the right.
class AreaCardTest : public HeroSkillCardTest {
protected:
    AreaCardTest() {
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 30, 0});
        eye.transform().SetEulerAngles({90, 0, 0});
        camera_ = &eye.AddComponent<Camera>();
        Box("Battle ground", {-10, -0.1f, 0});
        Box("Untagged", {10, -0.1f, 0});

        const nlohmann::json marker = {{"name", "SkillPointMarker"}};
        PrefabLibrary::Current().Add("Test_SkillPoint", Prefab::Parse(marker, "test marker"));
        hero_ = &PlaceHero(601, Hero::castMethod::Area);
        hero_->skillPoint.key = "Test_SkillPoint";
        RunBattle();
        Frames(1);
    }

    void Box(const std::string& tag, glm::vec3 at) {
        GameObject& ground = GameObject::Create(tag);
        ground.tag = tag;
        ground.SetLayer(8);
        ground.transform().SetPosition(at);
        ground.AddComponent<BoxCollider>().size = {20, 0.2f, 40};
    }

    void PointAt(glm::vec3 world) { Input::PostMouseMove(glm::vec2(camera_->WorldToScreenPoint(world))); Frames(1); }

    Camera* camera_ = nullptr;
    Hero* hero_ = nullptr;
};

TEST_F(AreaCardTest, ADropOffTheBattleGroundCastsNothingAndKeepsTheMarker) {
    HeroSkillCard& card = Card(1);
    int casts = 0;
    skills_->skillCast.Subscribe([&] { ++casts; });
    PointAt({-6, 0, 2});
    card.Drag();
    ASSERT_TRUE(card.skillPoint) << "the marker follows the finger over the battle ground";
    EXPECT_NEAR(card.skillPoint->transform().position().x, -6, 1e-3);
    EXPECT_EQ(card.skillCard->color, HeroSkillCard::kAiming);

    PointAt({6, 0, 2});
    card.Drag();
    card.Drog();
    EXPECT_EQ(tally_->heroUseSkill, 0);
    EXPECT_EQ(casts, 0);
    EXPECT_TRUE(hero_->notCoolDown);
    ASSERT_TRUE(card.skillPoint) << "the marker waits for the next drop";
    EXPECT_NEAR(card.skillPoint->transform().position().x, -6, 1e-3) << "it does not follow off the ground";
    EXPECT_EQ(card.skillCard->color, HeroSkillCard::kWhite);

    // The next drop on the ground casts at the marker and clears it.
    PointAt({-4, 0, -3});
    card.Drog();
    EXPECT_EQ(tally_->heroUseSkill, 1);
    EXPECT_EQ(casts, 1) << "the card tells the battle camera";
    EXPECT_FALSE(hero_->notCoolDown);
    EXPECT_NEAR(hero_->skillTransform.x, -6, 1e-3) << "the cast goes where the marker stood";
    Frames(1);
    EXPECT_FALSE(card.skillPoint);
    EXPECT_NEAR(card.timer, 10, 2 * Time::fixedDeltaTime()) << "the cooldown runs from the cast";
}

TEST_F(AreaCardTest, TheMarkerFollowsOverADeploymentTileOnTheBattleGround) {
    GameObject& tile = GameObject::Create("Tile");
    tile.SetLayer(11);
    tile.transform().SetPosition({-6, 0.05f, 2});
    tile.AddComponent<BoxCollider>().size = {2, 0.1f, 2};
    HeroSkillCard& card = Card(1);
    PointAt({-6, 0, 2});
    card.Drag();
    ASSERT_TRUE(card.skillPoint) << "the ray looks through the tile to the ground";
    EXPECT_NEAR(card.skillPoint->transform().position().x, -6, 0.05);
    EXPECT_NEAR(card.skillPoint->transform().position().y, 0, 1e-3) << "on the ground under the tile";
    card.Drog();
    EXPECT_EQ(tally_->heroUseSkill, 1);
}

TEST_F(AreaCardTest, NoMarkerIsMadeWhileTheSkillCoolsDown) {
    HeroSkillCard& card = Card(1);
    card.timer = 3;
    PointAt({-6, 0, 2});
    card.Drag();
    EXPECT_FALSE(card.skillPoint);
    card.Drog();
    EXPECT_EQ(tally_->heroUseSkill, 0);
}

} // namespace
} // namespace korvath
