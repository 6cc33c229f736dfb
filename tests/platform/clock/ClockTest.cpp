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

// The simulator's clock runs with its frames: parts of a second add up to the
// whole seconds the clock shows, and setting the clock drops what was pending.
TEST_F(ClockTest, RunningFramesMovesTheSetClockByWholeSeconds) {
    constexpr float kFrame = 1.0f / 60.0f;  // the world's fixed frame
    const DateTime start = At(2026, 1, 1, 23, 59, 59);
    Clock::Set(start);
    for (int frame = 0; frame < 59; ++frame) Clock::Run(kFrame);
    EXPECT_EQ(Clock::Now(), start) << "59 frames are not yet a second";
    Clock::Run(kFrame);
    EXPECT_EQ(Clock::Now(), At(2026, 1, 2, 0, 0, 0)) << "the sixtieth frame turns the day";
    Clock::Run(2.75);
    Clock::Run(0);
    Clock::Run(-5);
    EXPECT_EQ(Clock::Now(), At(2026, 1, 2, 0, 0, 2)) << "only time forward runs";

    Clock::Run(0.2);  // with the 0.75 left above, almost a second is pending
    Clock::Set(start);
    Clock::Run(0.5);
    EXPECT_EQ(Clock::Now(), start) << "a new setting starts with nothing pending";
    Clock::Run(1e300);
    EXPECT_EQ(Clock::Now(), DateTime::Max());

    Clock::UseDeviceClock();
    LogCapture log;
    Clock::Run(3600);
    EXPECT_FALSE(Clock::IsSet());
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the device clock runs by itself; frames leave it alone";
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
