// The rule icons and their information panel: selecting, switching and
// closing, and the rule texts by icon number.

#include "battle/hud/UIGameRuleButton.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/hud/UIManager.h"
#include "battle/stage/LevelEditor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// The fixture builds just what a rule icon touches: the HUD with its information panel and two
// texts, and a stage that supplies the time limit. Tests create icons through Icon(), tap them and
// read the result through the three small readers. What carries over between taps is the panel's
// visibility, its texts and each icon's isOn.
class UIGameRuleButtonTest : public test::WorldTest {
protected:
    UIGameRuleButtonTest() {
        GameObject& manager = GameObject::Create("GameManager");
        hud_ = &manager.AddComponent<UIManager>();
        GameObject& panel = GameObject::Create("GameRuleInfoPanel");
        panel.SetActive(false);
        hud_->gameRuleInfoPanel = &panel;
        hud_->gameRuleInfoName = &GameObject::Create("Name", &panel.transform()).AddComponent<Text>();
        hud_->gameRuleInfoText = &GameObject::Create("Text", &panel.transform()).AddComponent<Text>();
        // The stage's time limit, without stage setup running.
        GameObject& stage = GameObject::Create("Stage");
        stage.SetActive(false);
        LevelEditor::instance = &stage.AddComponent<LevelEditor>();
        // This number appears in the time limit rule's text as "WITHIN 120 SECONDS".
        LevelEditor::instance->time = 120;
    }

    // Builds a complete icon and adds it to the HUD's list. Each call makes a new object, so
    // asking twice for one number gives two separate icons.
    UIGameRuleButton& Icon(int number) {
        GameObject& o = GameObject::Create("GameRuleIcon" + std::to_string(number));
        UIGameRuleButton& icon = o.AddComponent<UIGameRuleButton>();
        icon.gameRule_BG = &o.AddComponent<Image>();
        icon.gameRule_icon = &GameObject::Create("Icon", &o.transform()).AddComponent<Image>();
        // The order matters: the first background is the resting one, the second marks the
        // selected icon.
        icon.gameRuleBG_sprite = {"rule/bg", "rule/bg_selected"};
        // A sprite's position in the list is its rule number, so icon 3 must end up with "rule/3".
        for (int i = 0; i < UIGameRuleButton::kRuleIconCount; ++i)
            icon.gameRule_sprite.push_back("rule/" + std::to_string(i));
        // The number is applied after the sprite list is filled, since the icon's picture is
        // chosen from that list.
        icon.GameRuleIcon(number);
        // This list is where the HUD holds its icons together. The switching test needs a tap on
        // one icon to reset another.
        hud_->gameRuleInfo_ButtonList.push_back(&icon);
        return icon;
    }

    bool PanelShown() const { return hud_->gameRuleInfoPanel->activeSelf(); }
    const std::string& Name() const { return hud_->gameRuleInfoName->text; }
    const std::string& Body() const { return hud_->gameRuleInfoText->text; }

    UIManager* hud_ = nullptr;
};

TEST_F(UIGameRuleButtonTest, GameRuleIconShowsTheIconOfItsNumber) {
    UIGameRuleButton& icon = Icon(3);
    EXPECT_EQ(icon.gameRuleName, 3);
    EXPECT_EQ(icon.gameRule_icon->sprite, "rule/3");
}

TEST_F(UIGameRuleButtonTest, TappingSelectsSwitchesAndClosesThePanel) {
    UIGameRuleButton& killTarget = Icon(0);
    UIGameRuleButton& eliminate = Icon(3);

    // The three taps walk through the whole cycle: from closed to rule 0, from rule 0 to rule 3
    // with the panel staying open, and from rule 3 back to closed.
    killTarget.IconInfromation_ButtonDown();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Name(), "ASSASSINATION");
    EXPECT_EQ(Body(), "ELIMINATE ALL KEY TARGETS");
    EXPECT_TRUE(killTarget.isOn);
    EXPECT_EQ(killTarget.gameRule_BG->sprite, "rule/bg_selected");

    // Another icon takes the panel over.
    eliminate.IconInfromation_ButtonDown();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Name(), "ELIMINATION");
    EXPECT_EQ(Body(), "DESTROY ALL ENEMIES");
    EXPECT_FALSE(killTarget.isOn);
    EXPECT_EQ(killTarget.gameRule_BG->sprite, "rule/bg");
    EXPECT_TRUE(eliminate.isOn);
    EXPECT_EQ(eliminate.gameRule_BG->sprite, "rule/bg_selected");

    // The selected icon again closes it.
    eliminate.IconInfromation_ButtonDown();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(eliminate.isOn);
    EXPECT_EQ(eliminate.gameRule_BG->sprite, "rule/bg");
}

TEST_F(UIGameRuleButtonTest, EveryRuleHasItsTextsUpperCased) {
    struct Case {
        int icon;
        const char* name;
        const char* text;
    };
    // Rules 0 and 3 are missing here because the tapping test already checks their texts.
    const Case cases[] = {
        {1, "TIME LIMIT", "WIN THE BATTLE WITHIN 120 SECONDS"},
        {2, "LIMITATIONS", "SOME UNITS IN YOUR ARMY WILL BE UNAVAILABLE"},
        {4, "FOG-OF-WAR", "ENEMIES ARE RANDOM."},
        {5, "EXPLORATION", "ALL GATHERED RESOURCES WILL BE EXCHANGED INTO GOLD"},
        {6, "TRAINING(MELEE)", "ALL DAMAGE DEALT WILL BE TURNED INTO EXPERIENCE. MELEE WILL DO EXTRA DAMAGE"},
        {7, "TRAINING(ARCHER)", "ALL DAMAGE DEALT WILL BE TURNED INTO EXPERIENCE. ARCHERS WILL DO EXTRA DAMAGE"},
    };
    for (const Case& c : cases) {
        // The icons of earlier rounds stay listed and the last one stays selected. From the second
        // round on each tap is therefore a switch between icons, and since the icon is new it
        // never closes the panel.
        UIGameRuleButton& icon = Icon(c.icon);
        icon.IconInfromation_ButtonDown();
        EXPECT_EQ(Name(), c.name) << c.icon;
        EXPECT_EQ(Body(), c.text) << c.icon;
    }
}

TEST_F(UIGameRuleButtonTest, AnUnknownIconOpensThePanelWithTheTextsItHad) {
    // Rule 3 is opened first so that the panel holds known texts. Number 9 then takes the
    // selection over but brings no name of its own, so "ELIMINATION" must still be there.
    Icon(3).IconInfromation_ButtonDown();
    UIGameRuleButton& unknown = Icon(9);
    unknown.IconInfromation_ButtonDown();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(unknown.isOn);
    EXPECT_EQ(Name(), "ELIMINATION");
}

} // namespace
} // namespace korvath
