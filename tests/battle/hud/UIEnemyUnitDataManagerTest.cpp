// The enemy information panel: one entry per enemy type from the game's
// tables, and the panel's toggle.

#include "battle/hud/UIEnemyUnitDataManager.h"

#include <gtest/gtest.h>

#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "data/content/ServerDataProcessor.h"
#include "data/tables/TableSet.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// The entries draw on the game's own content tables, so the expected skill texts below change
// whenever that content does.
class UIEnemyUnitDataManagerTest : public test::WorldTest {
protected:
    UIEnemyUnitDataManagerTest() {
        TableSet tables = LoadTables(std::filesystem::path(KORVATH_SOURCE_CONTENT_DIR) / "server_data");
        EXPECT_TRUE(tables.ok());
        // Publishing stores the tables in static data, which the destructor clears again for the
        // next test.
        ServerDataProcessor::PublishTables(tables);

        GameObject& hud = GameObject::Create("EnemyInfo");
        info_ = &hud.AddComponent<UIEnemyUnitDataManager>();
        GameObject& panel = GameObject::Create("EnemyInfoPanel", &hud.transform());
        panel.SetActive(false);
        info_->panel = &panel;
        // The entry list sits inside the hidden panel. Entries are therefore checked with
        // activeSelf, since they are not active in the hierarchy until the panel opens.
        info_->content = &GameObject::Create("Content", &panel.transform());

        // The template hangs under the HUD object and not under the content, so the child count in
        // the test covers created entries only.
        GameObject& entry = GameObject::Create("EnemyEntry", &hud.transform());
        entry.SetActive(false);
        UIEnemyUnitDataExpand& expand = entry.AddComponent<UIEnemyUnitDataExpand>();
        // These four references point into the template itself. Each created entry is expected to
        // show its own values without writing to them.
        expand.unit_Icon = &entry.AddComponent<Image>();
        expand.unit_Num = &GameObject::Create("Num", &entry.transform()).AddComponent<Text>();
        expand.unit_Level = &GameObject::Create("Level", &entry.transform()).AddComponent<Text>();
        expand.unit_Skill = &GameObject::Create("Skill", &entry.transform()).AddComponent<Text>();
        info_->unitData = &entry;
    }
    ~UIEnemyUnitDataManagerTest() override { ServerDataProcessor::ClearTables(); }

    UIEnemyUnitDataManager* info_ = nullptr;
};

TEST_F(UIEnemyUnitDataManagerTest, EachEnemyTypeGetsAnEntryInOrder) {
    // Each triple is unit id, level and number: {101, 5, 9} becomes icon "unit/101", "LV5" and
    // "X9".
    info_->InputEnemyDetails({{101, 5, 9}, {602, 12, 1}});
    Transform& content = info_->content->transform();
    // Has to hold before the loop fetches children 0 and 1.
    ASSERT_EQ(content.childCount(), 2u);

    struct Expected {
        const char* icon;
        const char* level;
        const char* num;
        const char* features;
    };
    const Expected expected[] = {
        {"unit/101", "LV5", "X9", "Cheap, steady front line"},
        {"unit/602", "LV12", "X1", "Meteor Strike"},
    };
    for (size_t i = 0; i < 2; ++i) {
        GameObject& entry = content.GetChild(i)->gameObject();
        EXPECT_TRUE(entry.activeSelf()) << i;
        const UIEnemyUnitDataExpand& e = *entry.GetComponent<UIEnemyUnitDataExpand>();
        EXPECT_EQ(e.unit_Icon->sprite, expected[i].icon);
        EXPECT_EQ(e.unit_Level->text, expected[i].level);
        EXPECT_EQ(e.unit_Num->text, expected[i].num);
        EXPECT_EQ(e.unit_Skill->text, expected[i].features);
    }
    // The template itself stays hidden and untouched.
    EXPECT_FALSE(info_->unitData->activeSelf());
    // The level text was never set on the template, so any text here would mean that an entry's
    // values were written into it.
    EXPECT_EQ(info_->unitData->GetComponent<UIEnemyUnitDataExpand>()->unit_Level->text, "");
}

// The panel starts closed, so the first press opens it and the second closes it. The flag and the
// object's state are checked together because they must not drift apart.
TEST_F(UIEnemyUnitDataManagerTest, TheButtonTogglesThePanel) {
    info_->OpenPanelButton();
    EXPECT_TRUE(info_->isActive);
    EXPECT_TRUE(info_->panel->activeSelf());
    info_->OpenPanelButton();
    EXPECT_FALSE(info_->isActive);
    EXPECT_FALSE(info_->panel->activeSelf());
}

} // namespace
} // namespace korvath
