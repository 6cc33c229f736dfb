/*
 * Checks that level, remaining experience and the size of the next step are all derived from one
 * running total. The step starts at 240 and grows by 120 per level.
 */
#include "data/save/DataUser.h"

#include <gtest/gtest.h>

#include "data/save/SaveJson.h"

namespace korvath {
namespace {

DataUser WithExp(int32_t exp) {
    DataUser user;
    user.AddUserExp(exp);
    return user;
}

TEST(DataUserTest, LevelCurveFollowsTheExperienceTotal) {
    // For example, 599 - 240 leaves 359 of the 360 needed at level 2, and one more point gives
    // level 3. A negative total stays at level 1 with a negative remainder.
    const struct {
        int32_t exp, level, remaining, next;
    } cases[] = {
        {0, 1, 0, 240},   {239, 1, 239, 240}, {240, 2, 0, 360}, {599, 2, 359, 360},
        {600, 3, 0, 480}, {1080, 4, 0, 600},  {-50, 1, -50, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        const DataUser user = WithExp(c.exp);
        EXPECT_EQ(user.ReadUserLevel(), c.level);
        EXPECT_EQ(user.ReadRemainingExp(), c.remaining);
        EXPECT_EQ(user.ReadNextLevelExp(), c.next);
    }
}

TEST(DataUserTest, ReachingLevelNTakesTheClosedFormTotal) {
    for (int32_t n : {2, 3, 10, 57, 300}) {
        SCOPED_TRACE(n);
        // Sums the steps 240, 360, 480 and so on up to level n; for n = 3 that is 480 + 120 = 600.
        const int32_t total = 240 * (n - 1) + 60 * (n - 1) * (n - 2);
        EXPECT_EQ(WithExp(total).ReadUserLevel(), n);
        EXPECT_EQ(WithExp(total - 1).ReadUserLevel(), n - 1);
    }
}

TEST(DataUserTest, AddingExperienceAccumulatesAndTellsTheMenu) {
    DataUser user;
    int notices = 0;
    Subscription s = DataUser::onUserExpChanged.SubscribeScoped([&] { ++notices; });
    user.AddUserExp(200);
    user.AddUserExp(-500);  // no check: experience can go below zero
    user.AddUserExp(700);
    EXPECT_EQ(SaveJson::Write(user)["userExp"], 400);
    EXPECT_EQ(notices, 3);
}

} // namespace
} // namespace korvath
