/*
 * Checks that the clock either follows the device or stands at a set time that moves only through
 * Set and Advance, and that this state belongs to each thread alone.
 */
#include "platform/clock/Clock.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

// The set clock lives on this thread past the test: put the device clock back.
class ClockTest : public testing::Test {
protected:
    ~ClockTest() override { Clock::UseDeviceClock(); }

    // The fields must form a valid date, because an empty optional is dereferenced otherwise.
    static DateTime At(int y, int mo, int d, int h, int mi, int s) { return *DateTime::FromCivil(y, mo, d, h, mi, s); }
};

TEST_F(ClockTest, SetFreezesAdvanceMovesAndDeviceClockReturns) {
    EXPECT_FALSE(Clock::IsSet());
    const DateTime frozen = At(2026, 12, 18, 23, 59, 30);
    Clock::Set(frozen);
    EXPECT_TRUE(Clock::IsSet());
    EXPECT_EQ(Clock::Now(), frozen);
    EXPECT_EQ(Clock::Now(), frozen) << "a set clock does not run by itself";

    // 23:59:30 plus 45 s crosses midnight, and the negative day below moves back without a new
    // Set.
    Clock::Advance(45);
    EXPECT_EQ(Clock::Now(), At(2026, 12, 19, 0, 0, 15));
    Clock::Advance(-86400);
    EXPECT_EQ(Clock::Now(), At(2026, 12, 18, 0, 0, 15));

    Clock::UseDeviceClock();
    EXPECT_FALSE(Clock::IsSet());
    // The device is running well after this code was written, not in 2026-12-18 at 00:00:15.
    EXPECT_GE(Clock::Now().year(), 2024);
    EXPECT_NE(Clock::Now(), At(2026, 12, 18, 0, 0, 15));
}

TEST_F(ClockTest, AdvancingTheDeviceClockIsAnError) {
    LogCapture log;
    // No time is set, so there is nothing to move: one error, and the clock stays on the device.
    Clock::Advance(60);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(Clock::IsSet());
}

TEST_F(ClockTest, EachThreadHasItsOwnClock) {
    const DateTime mine = At(2030, 1, 1, 0, 0, 0);
    const DateTime theirs = At(2040, 6, 15, 12, 0, 0);
    Clock::Set(mine);

    bool setAtStart = true;
    DateTime seen;
    std::thread other([&] {
        setAtStart = Clock::IsSet();
        Clock::Set(theirs);
        Clock::Advance(10);
        seen = Clock::Now();
    });
    // The join orders the other thread's writes before the checks below; setAtStart begins as true
    // so that an unwritten value would fail.
    other.join();

    EXPECT_FALSE(setAtStart);
    EXPECT_EQ(seen, theirs.AddSeconds(10));
    EXPECT_EQ(Clock::Now(), mine);
}

} // namespace
} // namespace korvath
