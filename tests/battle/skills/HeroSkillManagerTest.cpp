// Hero skill cards: handing a free card to each placed hero, taking cards
// back one by one or all at once, and a card's restore from its saved key.

#include "battle/skills/HeroSkillManager.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/skills/HeroSkillCard.h"
#include "battle/support/BattleFixture.h"
#include "data/content/ServerDataProcessor.h"
#include "data/tables/TableSet.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace korvath {
namespace {

// Builds the PlayerPrefs key of card i as "SaveSkill" plus the card object's name, so CardKey(2)
// is "SaveSkillSkillCard2". The tail must stay equal to the object names the fixture gives its
// cards.
std::string CardKey(int i) { return "SaveSkillSkillCard" + std::to_string(i); }

// The HUD's three cards, hidden and free as the scene starts them.
class HeroSkillManagerTest : public test::BattleTest {
protected:
    HeroSkillManagerTest() {
        TableSet tables = LoadTables(std::filesystem::path(KORVATH_SOURCE_CONTENT_DIR) / "server_data");
        // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded here and
        // the setup still runs on.
        EXPECT_TRUE(tables.ok());
        ServerDataProcessor::PublishTables(tables);
        cards_ = &manager_->AddComponent<HeroSkillManager>();
        for (int i = 1; i <= 3; ++i) {
            GameObject& o = GameObject::Create("SkillCard" + std::to_string(i), &manager_->transform());
            // Inactive before the card component is added, so the card's first frame comes only
            // once an assignment or a test activates it, with its widgets already set.
            o.SetActive(false);
            HeroSkillCard& card = o.AddComponent<HeroSkillCard>();
            card.skillCard = &o.AddComponent<Image>();
            card.skillCard_BG = &GameObject::Create("BG", &o.transform()).AddComponent<Image>();
            card.skill_animation_BG = &GameObject::Create("AnimBG", &o.transform()).AddComponent<Image>();
            card.heroImage = &GameObject::Create("Hero", &o.transform()).AddComponent<Image>();
            // The sprite that all four images are expected to show again once the card is freed.
            card.emety = "card/empty";
            cards_->heroSkillCards.push_back(&card);
        }
    }
    // The tables are published through static calls and would outlive the fixture, so they are
    // cleared for the next test.
    ~HeroSkillManagerTest() override { ServerDataProcessor::ClearTables(); }

    // A placed hero squad: the squad object with the hero unit below it.
    GameObject& Hero(int32_t id) {
        GameObject& squad = GameObject::Create("Squad_" + std::to_string(id));
        test::TestUnit u = MakeUnit(UnitStat::unitType::Hero, UnitStat::Faction::Ally, {.unitID = id});
        // The unit hangs below the squad, and callers get the squad: that is what AssignSkillCard
        // takes and what a card's hero_unit is compared with.
        u.object->transform().SetParent(&squad.transform());
        return squad;
    }
    // Counts from 1 like the object names and saved keys, so Card(1) is heroSkillCards[0]; i must
    // be 1 to 3 here.
    HeroSkillCard& Card(int i) { return *cards_->heroSkillCards[size_t(i - 1)]; }

    HeroSkillManager* cards_ = nullptr;
};

TEST_F(HeroSkillManagerTest, EachHeroTakesTheFirstFreeCardUntilNoneIsLeft) {
    const int32_t ids[] = {601, 602, 603, 604};
    GameObject* heroes[4];
    for (int i = 0; i < 4; ++i) {
        heroes[i] = &Hero(ids[i]);
        cards_->AssignSkillCard(*heroes[i]);
    }
    // Four heroes were offered but only three cards exist, so the count stops at 3: it follows the
    // cards taken, not the calls made.
    EXPECT_EQ(flow_->heroNum, 3);
    for (int i = 1; i <= 3; ++i) {
        HeroSkillCard& card = Card(i);
        EXPECT_NE(card.hero_unit.get(), heroes[3]) << "the fourth hero gets no card";
        EXPECT_TRUE(card.haveSkill) << i;
        EXPECT_TRUE(card.gameObject().activeSelf()) << i;
        EXPECT_EQ(card.unit_ID, ids[i - 1]);
        EXPECT_EQ(card.hero_unit.get(), heroes[i - 1]);
        EXPECT_EQ(PlayerPrefs::GetInt(CardKey(i)), ids[i - 1]);
        const std::string icon = "unit/" + std::to_string(ids[i - 1]);
        EXPECT_EQ(card.skillCard->sprite, icon);
        EXPECT_EQ(card.skillCard_BG->sprite, icon);
        EXPECT_EQ(card.skill_animation_BG->sprite, icon);
        EXPECT_EQ(card.heroImage->sprite, "tri/" + std::to_string(ids[i - 1]));
    }
    // The card's first frame reads back what the assignment saved.
    Frames(1);
    EXPECT_EQ(Card(2).unit_ID, 602);
}

TEST_F(HeroSkillManagerTest, TakingAHeroBackFreesItsCardForTheNextHero) {
    for (int32_t id : {601, 602, 603}) cards_->AssignSkillCard(Hero(id));
    // Takes the hero's id, not a card number. Freeing the middle card leaves a gap between two
    // taken ones, which the end of the test fills.
    cards_->DeleteSkillCard(602);

    HeroSkillCard& freed = Card(2);
    EXPECT_EQ(flow_->heroNum, 2);
    EXPECT_FALSE(freed.haveSkill);
    EXPECT_EQ(freed.unit_ID, 0);
    EXPECT_FALSE(freed.hero_unit);
    EXPECT_FALSE(freed.gameObject().activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey(CardKey(2)));
    for (Image* image : {freed.skillCard.get(), freed.skillCard_BG.get(), freed.skill_animation_BG.get(),
                         freed.heroImage.get()})
        EXPECT_EQ(image->sprite, "card/empty");
    EXPECT_EQ(Card(1).unit_ID, 601);
    EXPECT_EQ(Card(3).unit_ID, 603);

    // Card 2 is the only free one, so hero 605 lands there and the count goes from 2 back to 3.
    cards_->AssignSkillCard(Hero(605));
    EXPECT_EQ(Card(2).unit_ID, 605);
    EXPECT_EQ(flow_->heroNum, 3);
}

// Only two of the three cards are taken, so the clearing also passes over a card that was free
// already, and the count must still end at exactly 0.
TEST_F(HeroSkillManagerTest, DeletingAllCardsFreesEveryCardAndTheCount) {
    for (int32_t id : {601, 602}) cards_->AssignSkillCard(Hero(id));
    cards_->DeleteAllSkillCard();
    EXPECT_EQ(flow_->heroNum, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(Card(i).haveSkill) << i;
        EXPECT_EQ(Card(i).unit_ID, 0) << i;
        EXPECT_FALSE(PlayerPrefs::HasKey(CardKey(i))) << i;
    }
}

TEST_F(HeroSkillManagerTest, ACardWithASavedKeyIsTakenOnItsFirstFrame) {
    // The key has to be saved before the first frame, because that is when a card reads it. Cards
    // 1 and 3 have no key and must stay free although they are active too.
    PlayerPrefs::SetInt(CardKey(2), 603);
    for (int i = 1; i <= 3; ++i) Card(i).gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(Card(1).haveSkill);
    EXPECT_TRUE(Card(2).haveSkill);
    EXPECT_EQ(Card(2).unit_ID, 603);
    EXPECT_FALSE(Card(3).haveSkill);

    // The taken card is skipped by the next hero.
    cards_->AssignSkillCard(Hero(601));
    // Card 1 went to 601 and card 2 is held by the restored 603, so 602 moves on to card 3.
    cards_->AssignSkillCard(Hero(602));
    EXPECT_EQ(Card(1).unit_ID, 601);
    EXPECT_EQ(Card(3).unit_ID, 602);
}

} // namespace
} // namespace korvath
