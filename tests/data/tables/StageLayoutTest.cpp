// The stage layout text: which cells the reader takes, how empties and
// carriage returns count, that every fault comes back with its line and the
// reading goes on past it, and that the writer's text reads back unchanged.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "data/tables/StageLayout.h"
#include "platform/text/TextCells.h"

namespace korvath {
namespace {

using Kind = StageLayoutFault::Kind;

// A valid text shaped as the content's stage texts are: an empty grid, the
// rule and limit lines, empty bans and tile map, no overrides.
std::vector<std::string> BaseText() {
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
    // The unit limit and the ban lines start their values at cell 3 instead of 7, hence three
    // commas.
    lines.push_back("unitLimit,,,");
    lines.push_back("banUnitID,,,");
    lines.push_back("banCategory,,,");
    lines.push_back("banRarity,,,");
    for (int i = 32; i <= 38; ++i) lines.push_back("");
    return lines;
}

// The lines of a text, as the stage table splits it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // Each piece is copied into a string of its own, because the text may be a temporary, as when
    // the result of Write is passed straight in, and views into it would dangle.
    for (std::string_view line : SplitCells(text, '\n')) lines.emplace_back(line);
    return lines;
}

// For texts that stage setup must accept. It looks at Refusal and not at the fault list, so a text
// whose faults are all marked readPast still passes. The check is an EXPECT because an ASSERT
// cannot be used in a function that returns a value; after a failure the layout is still returned
// and the caller's checks run on it.
StageLayout ParseOk(const std::vector<std::string>& lines) {
    StageLayout::Parsed parsed = StageLayout::Parse(lines);
    const StageLayoutFault* refusal = parsed.Refusal();
    // The streamed message is evaluated only when the check fails, so the null pointer of the good
    // case is not followed.
    EXPECT_EQ(refusal, nullptr) << refusal->Message(1);
    return parsed.layout;
}

TEST(StageLayoutTest, GridCellsThatHoldNoUnit) {
    auto lines = BaseText();
    lines[0] = "0,,101,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\r";   // empty, "0" and a lone carriage return
    lines[5] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,202\r";  // a unit with the line's carriage return
    lines[17] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,999";  // cells past 17 are not read
    const StageLayout s = ParseOk(lines);
    // The braces set every cell to 0, so comparing the whole grid also proves that nothing landed
    // in a cell other than the two set below.
    StageLayout::Grid expected{};
    expected[0][2] = 101;
    expected[5][17] = 202;
    EXPECT_EQ(s.unitArray, expected);
}

TEST(StageLayoutTest, RuleLimitsAndOptionalCells) {
    // Each case changes a fresh base text and then checks the layout parsed from it. The first
    // case changes nothing and so pins what the base text itself gives, including -1 for an empty
    // chest cell and 0 for empty bonus cells.
    struct Case {
        std::function<void(std::vector<std::string>&)> edit;
        std::function<void(const StageLayout&)> check;
    };
    const Case cases[] = {
        {[](auto&) {},
         [](const StageLayout& s) {
             EXPECT_EQ(s.gamerule, "eliminate");
             EXPECT_EQ(s.maxCost, 15);
             EXPECT_EQ(s.unitBaseLevel, 3);
             EXPECT_EQ(s.map, "Map_a");
             EXPECT_EQ(s.gameMode, "main");
             EXPECT_EQ(s.bgm_sound, "bgm_battle");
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
             // Spaces around a number are dropped, and so is a carriage return at the end of the
             // line; the "extra" cell below lies past cell 7 and is ignored.
             l[26] = "bonusCoin,,,,,,, 300 ";
             l[27] = "bonusExp,,,,,,,40,extra";
             l[28] = "unitLimit,,,12";
             l[22] = "map,,,,,,,Map_forest\r";
         },
         [](const StageLayout& s) {
             EXPECT_EQ(s.chest_id, 201);
             EXPECT_EQ(s.bonus_coin, 300);
             EXPECT_EQ(s.bonus_EXP, 40);
             EXPECT_EQ(s.banUnitCount, 12);
             EXPECT_EQ(s.map, "Map_forest");
         }},
        {[](auto& l) { l[19] = "rule,,,,,,,timer,,,,,Hero,,,90"; },
         [](const StageLayout& s) {
             EXPECT_EQ(s.gamerule, "timer");
             EXPECT_EQ(s.time, 90);
             EXPECT_EQ(s.target, "");  // read only under "killTarget"
         }},
        {[](auto& l) { l[19] = "rule,,,,,,,killTarget,,,,,Hero,,,90"; },
         [](const StageLayout& s) {
             EXPECT_EQ(s.target, "Hero");
             EXPECT_EQ(s.time, 0);  // read only under "timer"
         }},
        // Under "eliminate" the short rule line is enough.
        {[](auto& l) { l[19] = "rule,,,,,,,eliminate"; }, [](const StageLayout& s) { EXPECT_EQ(s.gamerule, "eliminate"); }},
    };
    // The cases have no names, so the trace gives the index of the one that failed.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        auto lines = BaseText();
        cases[i].edit(lines);
        cases[i].check(ParseOk(lines));
    }
}

TEST(StageLayoutTest, BanLinesReadCellsThreeToNMinusFour) {
    auto lines = BaseText();
    // With n = 10 cells the list gets n - 3 = 7 entries, but only cells 3 to n - 4 = 6 are filled
    // in: 101, the empty cell as 0, 103 and 104. The last three entries stay 0, although the line
    // holds 105, 106 and 107 there.
    lines[29] = "banUnitID,,,101,,103,104,105,106,107";  // 10 cells: 3 to 6 read
    // The same count holds for names, which are also turned to lower case: "Rider" becomes
    // "rider". Unread entries stay empty strings.
    lines[30] = "banCategory,,,Rider,Hero,,X,Archer,Siege,Shield";
    lines[31] = "banRarity,,,Legend\r";  // 4 cells: one entry, never read
    const StageLayout s = ParseOk(lines);
    EXPECT_EQ(s.banUnitID, (std::vector<int32_t>{101, 0, 103, 104, 0, 0, 0}));
    EXPECT_EQ(s.banUnitCategoryName, (std::vector<std::string>{"rider", "hero", "", "x", "", "", ""}));
    EXPECT_EQ(s.banUnitRarityName, (std::vector<std::string>{""}));

    // The content's "banUnitID,,," bans nothing.
    const StageLayout empty = ParseOk(BaseText());
    // Four cells give 4 - 3 = 1 entry, and no cell is read into it, so the list holds a single 0
    // instead of being empty.
    EXPECT_EQ(empty.banUnitID, (std::vector<int32_t>{0}));
}

TEST(StageLayoutTest, TileMapSkipsEmptiesAndTheLastCellOfEachLine) {
    auto lines = BaseText();
    lines[33] = "o,x,,o,x";    // the final "x" bans nothing
    lines[34] = "x,o,o";       // so the next tile is this "x"
    lines[35] = "o";           // a single cell is the last cell
    lines[38] = "o,o,x,o,o,\r";
    lines.push_back("x,x,x");    // line 39: not part of the map
    const StageLayout s = ParseOk(lines);
    EXPECT_EQ(s.allyFloorArry, (std::vector<std::string>{"o", "x", "o", "x", "o", "o", "o", "x", "o", "o"}));
}

TEST(StageLayoutTest, OverrideLinesInOrderSkippingEmptyUnitCells) {
    auto lines = BaseText();
    lines.push_back("");  // line 39 is not read
    lines.push_back("override,,,101,5,1.20,1.10,1.00,0.90,1.5");
    lines.push_back("note,,,");                             // cell 3 empty: no override
    lines.push_back("override,,,101,7,2.0,1,1,1,1\r");
    lines.push_back("");                                    // what a final line feed leaves
    const StageLayout s = ParseOk(lines);
    // The size has to be right before the elements are indexed, so this is an ASSERT.
    ASSERT_EQ(s.overrides.size(), 2u);
    // The first member is the line the override came from. The second one has 42 and not 41,
    // because the note line between them still counts. Both name unit 101 and both are kept:
    // repeated units are not merged.
    EXPECT_EQ(s.overrides[0], (StageLayout::UnitOverride{40, 101, 5, 1.2f, 1.1f, 1.0f, 0.9f, 1.5f}));
    EXPECT_EQ(s.overrides[1], (StageLayout::UnitOverride{42, 101, 7, 2.0f, 1, 1, 1, 1}));
}

TEST(StageLayoutTest, EachFaultIsReportedWithItsLineAndCause) {
    // Each case breaks the base text in one place and gives the line and a part of the cause
    // expected from the first refusing fault. Line -1 stands for a fault that belongs to no line.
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
        const StageLayout::Parsed parsed = StageLayout::Parse(lines);
        const StageLayoutFault* refusal = parsed.Refusal();
        // The pointer is followed below, so the test stops here when the text was not refused.
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->line, c.line);
        EXPECT_NE(refusal->cause.find(c.cause), std::string::npos) << refusal->cause;
    }
}

TEST(StageLayoutTest, MessageNamesStageLineAndCause) {
    // The lambda is called on the spot, which lets the edited text stay local and the result be
    // const.
    const StageLayout::Parsed bad = [] {
        auto lines = BaseText();
        lines[20] = "maxCost,,,,,,,abc";
        return StageLayout::Parse(lines);
    }();
    ASSERT_EQ(bad.faults.size(), 1u);
    EXPECT_EQ(bad.faults[0].Message(-24), "Stage -24: line 20: maxCost \"abc\" is not a number");
    // Without a line the message leaves out the "line N: " part. Calling at(0) would throw if the
    // list were empty, where an index would be undefined.
    EXPECT_EQ(StageLayout::Parse({}).faults.at(0).Message(61), "Stage 61: no stage text");
}

// Every fault of a text comes back, in reading order, with its kind, line and
// cell; the fields at fault keep their defaults and the rest is read.
TEST(StageLayoutTest, ReadingGoesOnPastEveryFault) {
    auto lines = BaseText();
    lines[2] = "0,x,0,0,0,0,0,0,0,0,0,0,0,0,0,0,y,0";
    lines[4] = "0,0,0";
    // A sound row after a short one: its 101 must still arrive in row 5, which shows that a fault
    // does not shift the rows behind it.
    lines[5] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,101";
    lines[20] = "maxCost,,,,,,, 20x\r";
    lines[21] = "enemyLevel";
    // Eight cells, so cells 3 and 4 are read and the list has five entries. The bad cell 4 leaves
    // a 0 in its place, and 101 keeps its position.
    lines[29] = "banUnitID,,,101,abc,,,";
    lines.push_back("");
    lines.push_back("override,,,101,5,1.2,1,1,1,1");
    lines.push_back("override,,,102,,1,oops,1,1,1");
    lines.push_back("");  // what a final line feed leaves
    const StageLayout::Parsed parsed = StageLayout::Parse(lines);

    // A cell of -1 marks a fault of the whole line, and its text is then empty.
    struct Expected {
        Kind kind;
        int32_t line, cell;
        const char* text;
        bool readPast = false;
    };
    const Expected expected[] = {
        {Kind::NotANumber, 2, 1, "x"},   {Kind::NotANumber, 2, 16, "y"},     {Kind::TooFewCells, 4, -1, ""},
        {Kind::TooFewCells, 21, -1, ""}, {Kind::NotANumber, 20, 7, " 20x"},  {Kind::NotANumber, 29, 4, "abc"},
        {Kind::NotANumber, 41, 4, ""},   {Kind::NotANumber, 41, 6, "oops"},  {Kind::TooFewCells, 42, -1, "", true},
    };
    // The loop indexes both lists together, so the lengths must agree first.
    ASSERT_EQ(parsed.faults.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const StageLayoutFault& f = parsed.faults[i];
        EXPECT_EQ(f.kind, expected[i].kind);
        EXPECT_EQ(f.line, expected[i].line);
        EXPECT_EQ(f.cell, expected[i].cell);
        EXPECT_EQ(f.text, expected[i].text);
        EXPECT_EQ(f.readPast, expected[i].readPast);
    }
    EXPECT_EQ(parsed.faults[3].has, 1);
    EXPECT_EQ(parsed.faults[3].needs, 8);
    // The shapes of lines 20 to 27 come before their values, as stage setup meets them.
    EXPECT_EQ(parsed.Refusal(), &parsed.faults[0]);

    const StageLayout& s = parsed.layout;
    EXPECT_EQ(s.unitArray[5][17], 101);
    EXPECT_EQ(s.unitArray[2][1], 0);
    EXPECT_EQ(s.maxCost, 100);       // the default
    EXPECT_EQ(s.unitBaseLevel, 1);   // the default
    EXPECT_EQ(s.map, "Map_a");
    EXPECT_EQ(s.banUnitID, (std::vector<int32_t>{101, 0, 0, 0, 0}));
    ASSERT_EQ(s.overrides.size(), 2u);
    EXPECT_EQ(s.overrides[0], (StageLayout::UnitOverride{40, 101, 5, 1.2f, 1, 1, 1, 1}));
    EXPECT_EQ(s.overrides[1].unitID, 102);
}

TEST(StageLayoutTest, ABlankLineAfterTheOverridesIsAFaultStageSetupReadsPast) {
    auto lines = BaseText();
    lines.push_back("");
    lines.push_back("override,,,101,5,1,1,1,1,1");
    // A line holding only a carriage return counts as blank too.
    lines.push_back("\r");
    const StageLayout::Parsed parsed = StageLayout::Parse(lines);
    ASSERT_EQ(parsed.faults.size(), 1u);
    EXPECT_TRUE(parsed.faults[0].readPast);
    EXPECT_EQ(parsed.faults[0].line, 41);
    // The fault is listed, yet it does not refuse the text. A caller that tested whether the fault
    // list is empty would turn this stage down.
    EXPECT_EQ(parsed.Refusal(), nullptr);
    EXPECT_EQ(parsed.layout.overrides.size(), 1u);
}

// A layout with every field set, written and read back.
TEST(StageLayoutTest, WrittenTextReadsBackUnchanged) {
    StageLayout layout;
    // The first and last corners and a cell between them, at uneven coordinates, would show
    // swapped rows and columns or a row cut short.
    layout.unitArray[0][0] = 101;
    layout.unitArray[9][8] = 602;
    layout.unitArray[17][17] = 701;
    layout.gamerule = "timer";
    layout.time = 90;
    layout.target = "Hero";  // written only under "killTarget"
    layout.maxCost = 45;
    layout.unitBaseLevel = 7;
    layout.map = "Map_forest";
    layout.gameMode = "main";
    layout.bgm_sound = "bgm_boss";
    layout.chest_id = 201;
    layout.bonus_coin = 300;
    layout.bonus_EXP = 40;
    layout.banUnitCount = 12;
    layout.banUnitID = {101, 203};
    layout.banUnitCategoryName = {"rider"};
    layout.banUnitRarityName = {};
    for (int k = 1; k <= 30; ++k) layout.allyFloorArry.push_back(k % 7 == 0 ? "x" : "o");
    // The line numbers must be 40 and 41, the places where the two overrides land in the written
    // text, because reading sets them from the position.
    layout.overrides = {{40, 101, 5, 1.2f, 1.1f, 1.0f, 0.9f, 1.5f}, {41, 602, 9, 2.0f, 1, 1, 1, 0.75f}};

    const std::vector<std::string> lines = Lines(StageLayout::Write(layout));
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[19], "rule,,,,,,,timer,,,,,,,,90");
    // The writer adds three empty cells after the ids, so that the three cells the reader leaves
    // out hold no id.
    EXPECT_EQ(lines[29], "banUnitID,,,101,203,,,");
    EXPECT_EQ(lines[31], "banRarity,,,");
    // The comma at the end makes an empty last cell. The reader drops the last cell of a map line,
    // so without it the sixth tile would be lost.
    EXPECT_EQ(lines[33], "o,o,o,o,o,o,");
    EXPECT_EQ(lines[38], "");

    StageLayout::Parsed parsed = StageLayout::Parse(lines);
    EXPECT_TRUE(parsed.faults.empty()) << parsed.faults.front().Message(0);
    StageLayout back = parsed.layout;
    // The three unread cells of each ban line read back as entries that ban nothing.
    EXPECT_EQ(back.banUnitID, (std::vector<int32_t>{101, 203, 0, 0, 0}));
    EXPECT_EQ(back.banUnitCategoryName, (std::vector<std::string>{"rider", "", "", ""}));
    EXPECT_EQ(back.banUnitRarityName, (std::vector<std::string>{""}));
    back.banUnitID = layout.banUnitID;
    back.banUnitCategoryName = layout.banUnitCategoryName;
    back.banUnitRarityName = layout.banUnitRarityName;
    EXPECT_EQ(back.target, "");
    back.target = layout.target;
    EXPECT_EQ(back.unitArray, layout.unitArray);
    EXPECT_EQ(back.allyFloorArry, layout.allyFloorArry);
    EXPECT_EQ(back.overrides, layout.overrides);
    EXPECT_EQ(std::tie(back.gamerule, back.time, back.maxCost, back.unitBaseLevel, back.map, back.gameMode,
                       back.bgm_sound, back.chest_id, back.bonus_coin, back.bonus_EXP, back.banUnitCount),
              std::tie(layout.gamerule, layout.time, layout.maxCost, layout.unitBaseLevel, layout.map,
                       layout.gameMode, layout.bgm_sound, layout.chest_id, layout.bonus_coin, layout.bonus_EXP,
                       layout.banUnitCount));

    // Empty optional cells and no tile map.
    StageLayout plain;
    plain.gamerule = "killTarget";
    plain.target = "Hero";
    const StageLayout::Parsed plainBack = StageLayout::Parse(Lines(StageLayout::Write(plain)));
    EXPECT_TRUE(plainBack.faults.empty());
    EXPECT_EQ(plainBack.layout.target, "Hero");
    EXPECT_EQ(plainBack.layout.chest_id, -1);
    EXPECT_EQ(plainBack.layout.bonus_coin, 0);
    EXPECT_TRUE(plainBack.layout.allyFloorArry.empty());
    EXPECT_TRUE(plainBack.layout.overrides.empty());
}

} // namespace
} // namespace korvath
