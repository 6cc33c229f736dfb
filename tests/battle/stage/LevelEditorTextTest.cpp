// The stage layout text parser: which cells are read, how empties and
// carriage returns count, and that each fault names its line and cause.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/stage/LevelEditor.h"

namespace korvath {
namespace {

using StageText = LevelEditor::StageText;

// A valid text shaped as the content's stage texts are: an empty grid, the
// rule and limit lines, empty bans and tile map, no overrides.
std::vector<std::string> BaseText() {
    // The index in this vector is the line number the parser reports, so tests edit a line by its
    // number.
    std::vector<std::string> lines;
    for (int v = 0; v < 18; ++v) lines.push_back("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    lines.push_back("");
    lines.push_back("rule,,,,,,,eliminate,,,,,,,,");
    lines.push_back("maxCost,,,,,,,15");
    lines.push_back("enemyLevel,,,,,,,3");
    lines.push_back("map,,,,,,,Map_a");
    lines.push_back("gameMode,,,,,,,main");
    lines.push_back("bgm,,,,,,,bgm_battle");
    lines.push_back("chest,,,,,,,");
    lines.push_back("bonusCoin,,,,,,,");
    lines.push_back("bonusExp,,,,,,,");
    lines.push_back("unitLimit,,,");
    lines.push_back("banUnitID,,,");
    lines.push_back("banCategory,,,");
    lines.push_back("banRarity,,,");
    for (int i = 32; i <= 38; ++i) lines.push_back("");
    return lines;
}

// The check is not fatal: after a parse error the caller still gets the partly filled result and
// its own checks run too. The 1 is just a stage number for the message.
StageText ParseOk(const std::vector<std::string>& lines) {
    StageText out;
    auto error = StageText::Parse(lines, out);
    EXPECT_FALSE(error.has_value()) << (error ? error->Message(1) : "");
    return out;
}

TEST(LevelEditorText, GridCellsThatHoldNoUnit) {
    auto lines = BaseText();
    lines[0] = "0,,101,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\r";   // empty, "0" and a lone carriage return
    lines[5] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,202\r";  // a unit with the line's carriage return
    lines[17] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,999";  // cells past 17 are not read
    const StageText s = ParseOk(lines);
    // Starts as all zeros, so comparing whole grids also proves that the empty cells read as 0 and
    // the 999 went nowhere.
    LevelEditor::Grid expected{};
    expected[0][2] = 101;
    expected[5][17] = 202;
    EXPECT_EQ(s.unitArray, expected);
}

TEST(LevelEditorText, RuleLimitsAndOptionalCells) {
    struct Case {
        std::function<void(std::vector<std::string>&)> edit;
        std::function<void(const StageText&)> check;
    };
    // Each case edits a fresh valid text and then checks the fields its edit touches. The first
    // one edits nothing and fixes the defaults.
    const Case cases[] = {
        {[](auto&) {},
         [](const StageText& s) {
             EXPECT_EQ(s.gamerule, "eliminate");
             EXPECT_EQ(s.maxCost, 15);
             EXPECT_EQ(s.unitBaseLevel, 3);
             EXPECT_EQ(s.map, "Map_a");
             EXPECT_EQ(s.gameMode, "main");
             EXPECT_EQ(s.bgm_sound, "bgm_battle");
             // An empty chest cell gives -1, whereas empty bonus and limit cells give 0.
             EXPECT_EQ(s.chest_id, -1);
             EXPECT_EQ(s.bonus_coin, 0);
             EXPECT_EQ(s.bonus_EXP, 0);
             EXPECT_EQ(s.banUnitCount, 0);
             EXPECT_EQ(s.time, 0);
             EXPECT_TRUE(s.allyFloorArry.empty());
             EXPECT_TRUE(s.overrides.empty());
         }},
        {[](auto& l) {
             l[25] = "chest,,,,,,,201\r";
             // Spaces around a number are accepted. The line below shows that cells after the
             // value are ignored.
             l[26] = "bonusCoin,,,,,,, 300 ";
             l[27] = "bonusExp,,,,,,,40,extra";
             l[28] = "unitLimit,,,12";
             l[22] = "map,,,,,,,Map_forest\r";
         },
         [](const StageText& s) {
             EXPECT_EQ(s.chest_id, 201);
             EXPECT_EQ(s.bonus_coin, 300);
             EXPECT_EQ(s.bonus_EXP, 40);
             EXPECT_EQ(s.banUnitCount, 12);
             EXPECT_EQ(s.map, "Map_forest");
         }},
        {[](auto& l) { l[19] = "rule,,,,,,,timer,,,,,Hero,,,90"; },
         [](const StageText& s) {
             // Counted from 0, the rule is in cell 7, the target in cell 12 and the time in cell
             // 15. Both optional cells are filled here, so the rule alone decides which one is
             // read.
             EXPECT_EQ(s.gamerule, "timer");
             EXPECT_EQ(s.time, 90);
             EXPECT_EQ(s.target, "");  // read only under "killTarget"
         }},
        {[](auto& l) { l[19] = "rule,,,,,,,killTarget,,,,,Hero,,,90"; },
         [](const StageText& s) {
             EXPECT_EQ(s.target, "Hero");
             EXPECT_EQ(s.time, 0);  // read only under "timer"
         }},
        // Under "eliminate" the short rule line is enough.
        {[](auto& l) { l[19] = "rule,,,,,,,eliminate"; }, [](const StageText& s) { EXPECT_EQ(s.gamerule, "eliminate"); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        auto lines = BaseText();
        cases[i].edit(lines);
        cases[i].check(ParseOk(lines));
    }
}

TEST(LevelEditorText, BanLinesReadCellsThreeToNMinusFour) {
    auto lines = BaseText();
    // A line of N cells gives a list of N - 3 entries, of which only those from cells 3 to N - 4
    // are filled. With 10 cells that is 7 entries, the last three left at 0.
    lines[29] = "banUnitID,,,101,,103,104,105,106,107";  // 10 cells: 3 to 6 read
    // Names are turned to lower case, and an empty cell keeps its place in the list as an empty
    // string.
    lines[30] = "banCategory,,,Rider,Hero,,X,Archer,Siege,Shield";
    lines[31] = "banRarity,,,Legend\r";  // 4 cells: one entry, never read
    const StageText s = ParseOk(lines);
    EXPECT_EQ(s.banUnitID, (std::vector<int32_t>{101, 0, 103, 104, 0, 0, 0}));
    EXPECT_EQ(s.banUnitCategoryName, (std::vector<std::string>{"rider", "hero", "", "x", "", "", ""}));
    EXPECT_EQ(s.banUnitRarityName, (std::vector<std::string>{""}));

    // The content's "banUnitID,,," bans nothing.
    const StageText empty = ParseOk(BaseText());
    // Four cells leave room for one entry but none to read, so the list holds a single 0 instead
    // of being empty.
    EXPECT_EQ(empty.banUnitID, (std::vector<int32_t>{0}));
}

TEST(LevelEditorText, TileMapSkipsEmptiesAndTheLastCellOfEachLine) {
    auto lines = BaseText();
    lines[33] = "o,x,,o,x";    // the final "x" bans nothing
    lines[34] = "x,o,o";       // so the next tile is this "x"
    lines[35] = "o";           // a single cell is the last cell
    // The last cell is the lone carriage return, so all five tiles before it count.
    lines[38] = "o,o,x,o,o,\r";
    lines.push_back("x,x,x");    // line 39: not part of the map
    const StageText s = ParseOk(lines);
    EXPECT_EQ(s.allyFloorArry, (std::vector<std::string>{"o", "x", "o", "x", "o", "o", "o", "x", "o", "o"}));
}

TEST(LevelEditorText, OverrideLinesInOrderSkippingEmptyUnitCells) {
    auto lines = BaseText();
    lines.push_back("");  // line 39 is not read
    // The cells from 3 on are unit, level, and the factors for lives, attack, defence, attack
    // speed and move speed.
    lines.push_back("override,,,101,5,1.20,1.10,1.00,0.90,1.5");
    lines.push_back("note,,,");                             // cell 3 empty: no override
    lines.push_back("override,,,101,7,2.0,1,1,1,1\r");
    lines.push_back("");                                    // what a final line feed leaves
    const StageText s = ParseOk(lines);
    ASSERT_EQ(s.overrides.size(), 2u);
    EXPECT_EQ(s.overrides[0], (LevelEditor::UnitOverride{40, 101, 5, 1.2f, 1.1f, 1.0f, 0.9f, 1.5f}));
    EXPECT_EQ(s.overrides[1], (LevelEditor::UnitOverride{42, 101, 7, 2.0f, 1, 1, 1, 1}));
}

TEST(LevelEditorText, EachFaultIsReportedWithItsLineAndCause) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        int32_t line;
        const char* cause;  // part of the cause
    };
    const Case cases[] = {
        {"no text", [](auto& l) { l.clear(); }, -1, "no stage text"},
        {"short text", [](auto& l) { l.resize(30); }, 30, "30 lines"},
        {"short grid line", [](auto& l) { l[6] = "0,0,0"; }, 6, "3 cells, at least 18"},
        {"grid cell", [](auto& l) { l[3] = "0,0,abc,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"; }, 3, "cell 2: unit \"abc\""},
        {"short rule line", [](auto& l) { l[19] = "rule,,,"; }, 19, "at least 8"},
        {"timer without time cell", [](auto& l) { l[19] = "rule,,,,,,,timer,,,"; }, 19, "under \"timer\""},
        {"timer time", [](auto& l) { l[19] = "rule,,,,,,,timer,,,,,,,,9x"; }, 19, "time \"9x\" is not a number"},
        {"killTarget without target cell", [](auto& l) { l[19] = "rule,,,,,,,killTarget"; }, 19, "under \"killTarget\""},
        {"maxCost", [](auto& l) { l[20] = "maxCost,,,,,,,abc"; }, 20, "maxCost \"abc\" is not a number"},
        {"unitBaseLevel empty", [](auto& l) { l[21] = "enemyLevel,,,,,,,\r"; }, 21, "unitBaseLevel \"\" is not a number"},
        {"short map line", [](auto& l) { l[22] = "map,Map_a"; }, 22, "at least 8"},
        {"chest", [](auto& l) { l[25] = "chest,,,,,,,box"; }, 25, "chest_id \"box\""},
        {"bonus coin", [](auto& l) { l[26] = "bonusCoin,,,,,,,1.5"; }, 26, "bonus_coin \"1.5\""},
        {"unit limit", [](auto& l) { l[28] = "unitLimit,,,many"; }, 28, "banUnitCount \"many\""},
        {"short unit limit line", [](auto& l) { l[28] = "unitLimit"; }, 28, "at least 4"},
        {"ban id", [](auto& l) { l[29] = "banUnitID,,,10a,,,,,,"; }, 29, "banUnitID \"10a\""},
        {"short ban line", [](auto& l) { l[30] = "banCategory"; }, 30, "at least 3"},
        {"short override", [](auto& l) { l.resize(40); l.push_back("override,,,101,5,1.2"); }, 40, "6 cells, at least 10"},
        {"override unit", [](auto& l) { l.resize(40); l.push_back("o,,,1x1,5,1,1,1,1,1"); }, 40, "unit \"1x1\""},
        {"override level", [](auto& l) { l.resize(40); l.push_back("o,,,101,,1,1,1,1,1"); }, 40, "level \"\""},
        {"override multiplier",
         [](auto& l) { l.resize(41); l.push_back("o,,,101,5,1,1,1,1,1"); l.push_back("o,,,101,5,1,1,x,1,1"); }, 42,
         "defence multiplier \"x\""},
        {"short line after 40", [](auto& l) { l.resize(40); l.push_back("o,,"); }, 40, "3 cells, at least 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = BaseText();
        c.edit(lines);
        StageText out;
        auto error = StageText::Parse(lines, out);
        // Fatal, because the next lines read through the optional.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->line, c.line);
        // Looks for a part of the cause, so the wording around it may change without breaking the
        // case.
        EXPECT_NE(error->cause.find(c.cause), std::string::npos) << error->cause;
    }
}

TEST(LevelEditorText, MessageNamesStageLineAndCause) {
    EXPECT_EQ((LevelEditor::StageTextError{20, "maxCost \"abc\" is not a number"}.Message(-24)),
              "Stage -24: line 20: maxCost \"abc\" is not a number");
    // A negative line number drops the "line" part from the message.
    EXPECT_EQ((LevelEditor::StageTextError{-1, "no stage text"}.Message(61)), "Stage 61: no stage text");
}

} // namespace
} // namespace korvath
