// Deployment tips: a random tip of the unit type with a random common tip,
// and the fixed or random tips of the daily and event levels.

#include "battle/hud/UITipManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

using Type = UnitStat::unitType;

// Builds a tip manager with two child labels, asks it for tips by unit type or by level name, and
// reads the labels back. Expected texts are looked up in the manager's own lists, so the wording
// can change without breaking a case. Random picks are checked by drawing 40 times and collecting
// what turns up. Inputs that must leave the labels alone are checked by writing a marker text
// first.
class UITipManagerTest : public test::WorldTest {
protected:
    UITipManagerTest() {
        GameObject& o = GameObject::Create("Tips");
        tips_ = &o.AddComponent<UITipManager>();
        tips_->tips_text = &GameObject::Create("Tip1", &o.transform()).AddComponent<Text>();
        tips_->tips_text2 = &GameObject::Create("Tip2", &o.transform()).AddComponent<Text>();
    }

    static bool In(const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    const std::string& First() const { return tips_->tips_text->text; }
    const std::string& Second() const { return tips_->tips_text2->text; }
    // Puts a known text in both labels, so that a call that writes nothing can be told from one
    // that happens to write the same tip again.
    void Mark() {
        tips_->tips_text->text = "unchanged";
        tips_->tips_text2->text = "unchanged";
    }

    UITipManager* tips_ = nullptr;
};

TEST_F(UITipManagerTest, EveryTipListHasTwoTextsByDefault) {
    for (const auto* list : {&tips_->common_text, &tips_->swordsman_text, &tips_->spearman_text, &tips_->rider_text,
                             &tips_->archer_text, &tips_->shield_text, &tips_->hero_text, &tips_->dailyCoin_text,
                             &tips_->dailyEXP_text, &tips_->event_text}) {
        ASSERT_EQ(list->size(), 2u);
        // The draw counts in the next cases rely on this: two equal entries would collapse to one
        // in a set and its size could never reach 2.
        EXPECT_NE((*list)[0], (*list)[1]);
        for (const std::string& t : *list) EXPECT_FALSE(t.empty());
    }
}

TEST_F(UITipManagerTest, AUnitTypeShowsOneOfItsTipsAndACommonTip) {
    const std::pair<Type, const std::vector<std::string>*> cases[] = {
        {Type::Swordsman, &tips_->swordsman_text}, {Type::Spearman, &tips_->spearman_text},
        {Type::Rider, &tips_->rider_text},         {Type::Archer, &tips_->archer_text},
        {Type::Shield, &tips_->shield_text},       {Type::Hero, &tips_->hero_text},
    };
    for (const auto& [type, list] : cases) {
        // Both entries of both lists turn up over a few draws.
        std::set<std::string> firsts, seconds;
        // With two equally likely entries, 40 draws that all give the same one have a chance of 2
        // * 0.5^40, about 2 in 10^12, so the size checks do not fail by bad luck.
        for (int i = 0; i < 40; ++i) {
            tips_->ReadTipData(type);
            ASSERT_TRUE(In(*list, First())) << int(type) << ": " << First();
            ASSERT_TRUE(In(tips_->common_text, Second())) << int(type) << ": " << Second();
            firsts.insert(First());
            seconds.insert(Second());
        }
        EXPECT_EQ(firsts.size(), 2u) << int(type);
        EXPECT_EQ(seconds.size(), 2u) << int(type);
    }
}

TEST_F(UITipManagerTest, OtherUnitTypesShowNothingNew) {
    for (Type type : {Type::Siege, Type::Building, Type::NPC, Type::DailyObject}) {
        Mark();
        tips_->ReadTipData(type);
        EXPECT_EQ(First(), "unchanged") << int(type);
        EXPECT_EQ(Second(), "unchanged") << int(type);
    }
}

TEST_F(UITipManagerTest, DailyLevelsShowBothOfTheirTipsAndEventsRandomOnes) {
    tips_->ReadEventTipData("DailyCoin");
    EXPECT_EQ(First(), tips_->dailyCoin_text[0]);
    EXPECT_EQ(Second(), tips_->dailyCoin_text[1]);
    tips_->ReadEventTipData("DailyEXP");
    EXPECT_EQ(First(), tips_->dailyEXP_text[0]);
    EXPECT_EQ(Second(), tips_->dailyEXP_text[1]);

    // Independent draws: the two labels sometimes agree and sometimes not.
    bool same = false, different = false;
    // Two fair picks from two texts agree in about half of the rounds, so both flags are as good
    // as certain to be set after 40.
    for (int i = 0; i < 40; ++i) {
        tips_->ReadEventTipData("Event");
        ASSERT_TRUE(In(tips_->event_text, First()));
        ASSERT_TRUE(In(tips_->event_text, Second()));
        (First() == Second() ? same : different) = true;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(different);

    // The level name has to match in full and in case: "dailycoin" differs from "DailyCoin" only
    // by its capitals and still changes nothing, as does the empty name.
    for (const char* mode : {"Main", "Random", "dailycoin", ""}) {
        Mark();
        tips_->ReadEventTipData(mode);
        EXPECT_EQ(First(), "unchanged") << mode;
        EXPECT_EQ(Second(), "unchanged") << mode;
    }
}

} // namespace
} // namespace korvath
