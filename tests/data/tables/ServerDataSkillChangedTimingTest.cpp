/*
 * Checks the fixed tables that say, for a unit's skill count and level, how far each skill has
 * come and which skill changes. The four lookups share one signature, so a member pointer lets the
 * same loops run them all. Expected rows are written in short form, expanded by two helpers to 25
 * levels and compared whole, which makes a step that is one level off visible. A count from 0 to 3
 * is answered in silence, and other counts warn.
 */
#include "data/tables/ServerDataSkillChangedTiming.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

using Lookup = int32_t (ServerDataSkillChangedTiming::*)(int32_t, int32_t) const;

// The lookup's result for levels 1 to 25, for one skill count.
std::vector<int32_t> Levels1To25(Lookup lookup, int32_t skillCount) {
    // A default-made object is enough: these lookups need no loaded data.
    ServerDataSkillChangedTiming timing;
    std::vector<int32_t> out;
    for (int32_t level = 1; level <= 25; ++level) out.push_back((timing.*lookup)(skillCount, level));
    return out;
}

// Expected rows from the level at which each value starts.
std::vector<int32_t> Steps(std::vector<std::pair<int32_t, int32_t>> starts) {
    std::vector<int32_t> out;
    for (int32_t level = 1; level <= 25; ++level) {
        int32_t value = -1;
        // The last start at or below the level wins, so starts must be listed in rising order.
        // {{1, 1}, {10, 2}, {20, 3}} gives 1 for levels 1 to 9, 2 for 10 to 19 and 3 from 20 on.
        // Levels before the first start, and an empty list, give -1.
        for (auto [from, v] : starts)
            if (level >= from) value = v;
        out.push_back(value);
    }
    return out;
}

// Expected rows of ReadSkillChange: -1 except at the listed levels.
std::vector<int32_t> At(std::vector<std::pair<int32_t, int32_t>> points) {
    std::vector<int32_t> out(25, -1);
    // Levels count from 1 and the vector from 0. A level outside 1 to 25 would write out of
    // bounds.
    for (auto [level, skill] : points) out[size_t(level - 1)] = skill;
    return out;
}

TEST(ServerDataSkillChangedTimingTest, TablesByUnitSkillCount) {
    struct Case {
        const char* name;
        Lookup lookup;
        int32_t skillCount;
        std::vector<int32_t> expected;
    };
    const auto A = &ServerDataSkillChangedTiming::ReadActiveSkillLevel;
    const auto P1 = &ServerDataSkillChangedTiming::ReadPassiveSkill_1Level;
    const auto P2 = &ServerDataSkillChangedTiming::ReadPassiveSkill_2Level;
    const auto C = &ServerDataSkillChangedTiming::ReadSkillChange;
    // In the passive 2 rows, 0 and -1 differ: 0 means the unit has the skill but it is still at
    // level 0, -1 that a unit with this count has no such skill. In the row for three skills, each
    // change comes one level before its step: {9, 0} announces the active skill's level 2 at 10.
    const std::vector<Case> cases = {
        {"active 0", A, 0, Steps({})},
        {"active 1", A, 1, Steps({})},
        {"active 2", A, 2, Steps({})},
        {"active 3", A, 3, Steps({{1, 1}, {10, 2}, {20, 3}})},
        {"passive1 0", P1, 0, Steps({})},
        {"passive1 1", P1, 1, Steps({{1, 1}, {10, 2}, {20, 3}})},
        {"passive1 2", P1, 2, Steps({{1, 1}, {10, 2}, {18, 3}})},
        {"passive1 3", P1, 3, Steps({{1, 1}, {4, 2}, {16, 3}})},
        {"passive2 0", P2, 0, Steps({})},
        {"passive2 1", P2, 1, Steps({})},
        {"passive2 2", P2, 2, Steps({{1, 0}, {5, 1}, {14, 2}, {20, 3}})},
        {"passive2 3", P2, 3, Steps({{1, 0}, {7, 1}, {13, 2}, {18, 3}})},
        {"change 0", C, 0, At({})},
        {"change 1", C, 1, At({{9, 1}, {19, 1}})},
        {"change 2", C, 2, At({{4, 2}, {9, 1}, {13, 2}, {16, 1}, {19, 2}})},
        {"change 3", C, 3, At({{3, 1}, {6, 2}, {9, 0}, {12, 2}, {15, 1}, {17, 2}, {19, 0}})},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(Levels1To25(c.lookup, c.skillCount), c.expected) << c.name;
    // "No such skill" is an answer, not a fault.
    EXPECT_TRUE(log.lines().empty());
}

TEST(ServerDataSkillChangedTimingTest, SkillCountOutside0To3WarnsAndGivesMinus1) {
    ServerDataSkillChangedTiming timing;
    const Lookup lookups[] = {&ServerDataSkillChangedTiming::ReadActiveSkillLevel,
                              &ServerDataSkillChangedTiming::ReadPassiveSkill_1Level,
                              &ServerDataSkillChangedTiming::ReadPassiveSkill_2Level,
                              &ServerDataSkillChangedTiming::ReadSkillChange};
    for (int32_t count : {4, -1}) {
        // A fresh capture for each count, so the four warnings are one from each lookup for that
        // count alone.
        LogCapture log;
        for (Lookup lookup : lookups) EXPECT_EQ((timing.*lookup)(count, 19), -1);
        const std::string text = "ServerData Skill changed timing : Incorrect unit skill count: " + std::to_string(count);
        EXPECT_EQ(log.Count(text), 4) << count;
        EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    }
}

} // namespace
} // namespace korvath
