// The enemy information panel: one entry per enemy type from the game's
// tables, its portrait in the enemy's colours, the details a tap opens, and
// the panel's toggle.

#include "battle/hud/UIEnemyUnitDataManager.h"

#include <gtest/gtest.h>

#include "battle/hud/UIEnemyUnitDataExpand.h"
#include "battle/units/UnitMaterialController.h"
#include "data/content/ServerDataProcessor.h"
#include "data/tables/TableSet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Each test starts from the game's real tables and a small hand-built panel: a container for the
// entries, a hidden entry template and a hidden details template. The tests feed InputEnemyDetails
// a list of enemy types and then read the children it put under content, so the order and number
// of those children matter as much as their texts.
class UIEnemyUnitDataManagerTest : public test::WorldTest {
protected:
    UIEnemyUnitDataManagerTest() {
        UseContent(KORVATH_SOURCE_CONTENT_DIR);  // the unit models' templates
        // The tables come from the source content, so the expected names, feature texts and
        // colours below follow those data files and change with them. A failed load is reported
        // with EXPECT because gtest's fatal assertions cannot be used in a constructor.
        TableSet tables = LoadTables(std::filesystem::path(KORVATH_SOURCE_CONTENT_DIR) / "server_data");
        EXPECT_TRUE(tables.ok());
        ServerDataProcessor::PublishTables(tables);

        GameObject& hud = GameObject::Create("EnemyInfo");
        info_ = &hud.AddComponent<UIEnemyUnitDataManager>();
        GameObject& panel = GameObject::Create("EnemyInfoPanel", &hud.transform());
        // The panel starts hidden, which makes the first press of its button an opening one.
        // Content lies inside it, so entries are never active in the hierarchy here and the tests
        // read activeSelf instead.
        panel.SetActive(false);
        info_->panel = &panel;
        info_->content = &GameObject::Create("Content", &panel.transform());

        GameObject& entry = GameObject::Create("EnemyEntry", &hud.transform());
        // The template is inactive, so a copy of it has to be switched on before it can show.
        entry.SetActive(false);
        UIEnemyUnitDataExpand& expand = entry.AddComponent<UIEnemyUnitDataExpand>();
        expand.unit_Icon = &entry.AddComponent<Image>();
        expand.unit_Num = &GameObject::Create("Num", &entry.transform()).AddComponent<Text>();
        expand.unit_Level = &GameObject::Create("Level", &entry.transform()).AddComponent<Text>();
        expand.unit_Skill = &GameObject::Create("Skill", &entry.transform()).AddComponent<Text>();
        entry.AddComponent<Button>();
        info_->unitData = &entry;
        GameObject& details = GameObject::Create("EnemyDetails", &hud.transform());
        details.SetActive(false);
        GameObject::Create("Text", &details.transform()).AddComponent<Text>();
        info_->unitDetails = &details;
    }
    // The published tables are static and outlive the fixture, so they are cleared here to keep
    // them from reaching the next test.
    ~UIEnemyUnitDataManagerTest() override { ServerDataProcessor::ClearTables(); }

    UIEnemyUnitDataManager* info_ = nullptr;
};

TEST_F(UIEnemyUnitDataManagerTest, EachEnemyTypeGetsAnEntryInOrder) {
    // Without a details template content holds just the entries, so child i belongs to enemy i.
    // With one, as in the tap test, the same two enemies give four children.
    info_->unitDetails = nullptr;  // entries only
    // Each triple is unit id, level and count: {101, 5, 9} becomes the icon "unit/101", "LV5" and
    // "X9".
    info_->InputEnemyDetails({{101, 5, 9}, {602, 12, 1}});
    Transform& content = info_->content->transform();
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
    // The fixture never sets the template's level text, so an empty string shows that the values
    // went into the copies.
    EXPECT_EQ(info_->unitData->GetComponent<UIEnemyUnitDataExpand>()->unit_Level->text, "");
}

TEST_F(UIEnemyUnitDataManagerTest, PortraitsWearTheEnemyColoursOfTheUnitsModel) {
    info_->InputEnemyDetails({{101, 5, 9}, {602, 12, 1}});
    Transform& content = info_->content->transform();
    for (int32_t id : {101, 602}) {
        const std::optional<Material> enemy =
            UnitMaterialController::TemplateMaterial("Model_" + std::to_string(id), UnitMaterialController::kEnemyMaterial);
        ASSERT_TRUE(enemy) << id;
        EXPECT_EQ(enemy->name, "enemy");
        // The factor of two rules out a purple or grey that merely leans to red.
        EXPECT_GT(enemy->primary.r, 2 * enemy->primary.b) << "red, not the player's blue";
        bool found = false;
        // Details rows sit between the entries, so the portrait is looked up by its sprite, not by
        // position. Children without the entry component are skipped.
        for (Transform* child : content.children())
            if (auto* e = child->gameObject().GetComponent<UIEnemyUnitDataExpand>();
                e && e->unit_Icon->sprite == "unit/" + std::to_string(id)) {
                // Without this flag a missing entry would let the loop end with no colour compared
                // and the test would still pass.
                found = true;
                ASSERT_TRUE(e->unit_Icon->portraitColors) << id;
                EXPECT_EQ(e->unit_Icon->portraitColors->primary, enemy->primary) << id;
                EXPECT_EQ(e->unit_Icon->portraitColors->secondary, enemy->secondary) << id;
            }
        EXPECT_TRUE(found) << id;
    }
    // A material index or a model that does not exist gives an empty optional, not a default
    // material.
    EXPECT_FALSE(UnitMaterialController::TemplateMaterial("Model_101", 2)) << "no third material";
    EXPECT_FALSE(UnitMaterialController::TemplateMaterial("Model_999", 1)) << "no such model";
}

TEST_F(UIEnemyUnitDataManagerTest, ATappedEntryOpensItsDetailsBelowItAndClosesTheOthers) {
    info_->InputEnemyDetails({{101, 5, 9}, {602, 12, 1}});
    Transform& content = info_->content->transform();
    ASSERT_EQ(content.childCount(), 4u) << "each entry with its details after it";
    // The children run entry, details, entry, details, so the two entries are at 0 and 2.
    auto* first = content.GetChild(0)->gameObject().GetComponent<UIEnemyUnitDataExpand>();
    auto* second = content.GetChild(2)->gameObject().GetComponent<UIEnemyUnitDataExpand>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->details.get(), &content.GetChild(1)->gameObject());
    EXPECT_EQ(first->unit_Details->text, UIEnemyUnitDataManager::DetailsText(101, 5));
    // "Militia Blades" has 14 characters and the line break is the fifteenth, so this checks that
    // the name stands alone on the first line.
    EXPECT_EQ(UIEnemyUnitDataManager::DetailsText(101, 5).substr(0, 15), "Militia Blades\n");
    EXPECT_FALSE(first->expanded());

    // Through the entry's own button, as a tap gives it.
    first->gameObject().GetComponent<Button>()->onClick.Raise();
    EXPECT_TRUE(first->expanded());
    // One tap has two effects here: it opens the second entry and closes the first. The tap after
    // it hits an entry that is already open, which closes it and leaves both shut.
    second->gameObject().GetComponent<Button>()->onClick.Raise();
    EXPECT_FALSE(first->expanded());
    EXPECT_TRUE(second->expanded());
    second->gameObject().GetComponent<Button>()->onClick.Raise();
    EXPECT_FALSE(second->expanded());
}

TEST_F(UIEnemyUnitDataManagerTest, TheButtonTogglesThePanel) {
    info_->OpenPanelButton();
    EXPECT_TRUE(info_->isActive);
    EXPECT_TRUE(info_->panel->activeSelf());
    // The flag and the panel's visibility must move together, so both are checked after each
    // press.
    info_->OpenPanelButton();
    EXPECT_FALSE(info_->isActive);
    EXPECT_FALSE(info_->panel->activeSelf());
}

} // namespace
} // namespace korvath
