/*
 * Checks that a skill is looked up by id in one of two lists, active or passive, picked by the
 * flag. A record holds parallel lists with one entry per skill level, the first being level 1. An
 * id that exists only in the other list is a miss: there is no second search.
 */
#include "data/tables/ServerDataSkillData.h"

#include <gtest/gtest.h>

#include "data/tables/TableFixture.h"
#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

TEST(ServerDataSkillDataTest, ReadsFromTheListOfTheSkillsKind) {
    const auto& table = *test::FixtureTables().inputServerDataSkillData;
    auto rally = table.ReadSkillData(true, 6021);
    EXPECT_EQ(rally.skillName, (std::vector<std::string>{"Rally", "Rally II", "Rally III"}));
    EXPECT_EQ(rally.skillCD, (std::vector<int32_t>{30, 25, 20}));
    // Index 1 is skill level 2. Using at() makes a list that is too short throw instead of reading
    // past its end.
    EXPECT_EQ(table.ReadSkillData(false, 1011).skillName.at(1), "Steady II");
}

TEST(ServerDataSkillDataTest, MissInTheOtherKindsListWarnsAndGivesAnEmptyRecord) {
    const auto& table = *test::FixtureTables().inputServerDataSkillData;
    LogCapture log;
    // 6021 is an active skill: the passive list does not have it.
    EXPECT_EQ(table.ReadSkillData(false, 6021), ServerDataSkillData::skillDataStruct{});
    // The reverse case, so that a lookup that ignored the flag and searched both lists would fail
    // here too.
    EXPECT_EQ(table.ReadSkillData(true, 1011), ServerDataSkillData::skillDataStruct{});
    EXPECT_EQ(log.Count("ServerData ActiveSkillData : Read skill, cannot find skill with ID : 6021 ,isActive skill: False"),
              1);
    EXPECT_EQ(log.Count("ServerData ActiveSkillData : Read skill, cannot find skill with ID : 1011 ,isActive skill: True"),
              1);
}

} // namespace
} // namespace korvath
