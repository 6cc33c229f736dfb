/*
 * Checks how stage text is split into lines and how the loot box id is read out of it. The stage
 * number finds the text, which is cut at line feeds, and the reward is one comma-separated field
 * of one line, both counted from 0. Failures at any of these steps end in -1 for the reward.
 * Fixture stages cover real files, and small texts built in the tests cover the odd forms.
 */
#include "data/tables/ServerDataStageData.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

TEST(ServerDataStageDataTest, SplitsTheStageTextAtLineFeedsKeepingCarriageReturns) {
    const auto& table = *test::FixtureTables().inputServerDataStageData;
    EXPECT_EQ(table.mainStageCount, 85);
    // Stage -24 is stored with CRLF line ends, stage 1 with LF.
    auto crlf = table.ReadCsvStringArray(-24);
    auto lf = table.ReadCsvStringArray(1);
    // These two stop the test before the indexing below could run past the end.
    ASSERT_GE(crlf.size(), 39u);
    ASSERT_EQ(crlf.size(), lf.size());
    EXPECT_EQ(crlf[19].substr(0, 17), "x,,,,,,,eliminate");
    EXPECT_EQ(crlf[20], "x,,,,,,,15\r");
    EXPECT_EQ(lf[20], "x,,,,,,,15");
    EXPECT_EQ(crlf.back(), "");  // after the final line feed
}

TEST(ServerDataStageDataTest, SplitKeepsEmptyLines) {
    ServerDataStageData table;
    table.stageDataList = {{"label", 3, "a\n\nb\r\n"}};
    // Three line feeds make four pieces, the last one empty.
    EXPECT_EQ(table.ReadCsvStringArray(3), (std::vector<std::string>{"a", "", "b\r", ""}));
}

TEST(ServerDataStageDataTest, MissingStageWarnsAndGivesNoLines) {
    const auto& table = *test::FixtureTables().inputServerDataStageData;
    LogCapture log;
    EXPECT_TRUE(table.ReadCsvStringArray(59).empty());
    EXPECT_EQ(log.Count("Read Stage Data CSV string array: no csv for stage: 59"), 1);
}

TEST(ServerDataStageDataTest, LootBoxRewardIsField7OfLine25) {
    const auto& table = *test::FixtureTables().inputServerDataStageData;
    EXPECT_EQ(table.ReadLootBoxRewardID(-24), 3);  // "3\r": white space around the number is fine
    EXPECT_EQ(table.ReadLootBoxRewardID(1), -1);   // empty field
    LogCapture log;
    // The warning is the one a failed line lookup gives, and no second one is asked for here.
    EXPECT_EQ(table.ReadLootBoxRewardID(59), -1);  // no text
    EXPECT_EQ(log.Count("Read Stage Data CSV string array: no csv for stage: 59"), 1);
}

TEST(ServerDataStageDataTest, LootBoxRewardFieldsThatDoNotParse) {
    auto textWithLine25 = [](const std::string& line) {
        std::string text;
        for (int i = 0; i < 25; ++i) text += "0\n";
        return text + line + "\n";
    };
    struct Case {
        std::string line25;
        int32_t expected;
    };
    // Seven commas come before field 7. Spaces around the number and a minus sign are accepted,
    // but trailing letters, decimals and a value beyond 32 bits are not. Six commas end at field
    // 6, so there is nothing to read.
    const Case cases[] = {{",,,,,,, 12 ,", 12}, {",,,,,,,-4", -4},   {",,,,,,,12a", -1},
                          {",,,,,,,1.5", -1},   {",,,,,,", -1},      {",,,,,,,99999999999", -1}};
    for (const Case& c : cases) {
        ServerDataStageData table;
        table.stageDataList = {{"label", 0, textWithLine25(c.line25)}};
        EXPECT_EQ(table.ReadLootBoxRewardID(0), c.expected) << c.line25;
    }
    ServerDataStageData shortText;
    shortText.stageDataList = {{"label", 0, "1,2,3\n"}};
    EXPECT_EQ(shortText.ReadLootBoxRewardID(0), -1);
}

} // namespace
} // namespace korvath
