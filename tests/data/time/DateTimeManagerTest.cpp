/*
 * Freezes the clock at a chosen civil time and checks what DateTimeManager derives from it. The
 * synchronised time is the clock plus a stored difference in seconds, and its text form is what
 * gets kept and later passed to the day check. That check parses the text back and compares
 * calendar dates, not elapsed hours. The fixture owns the manager that becomes the shared
 * instance, so the static calls act on it.
 */
#include "data/time/DateTimeManager.h"

#include <gtest/gtest.h>

#include "data/time/TimeText.h"
#include "platform/clock/Clock.h"
#include "platform/core/Application.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// The result of FromCivil is dereferenced unchecked, so the arguments must form a real date and
// time.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromCivil(y, mo, d, h, mi, s); }

class DateTimeManagerTest : public test::WorldTest {
protected:
    DateTimeManagerTest() {
        // Set before the component is added, because the manager takes serverTime from the clock
        // as it is created.
        Clock::Set(At(2026, 12, 18, 1, 10, 40));
        manager_ = &GameObject::Create("DateTimeManager").AddComponent<DateTimeManager>();
    }
    // The clock setting is static and would otherwise carry over into later tests.
    ~DateTimeManagerTest() override { Clock::UseDeviceClock(); }

    DateTimeManager* manager_ = nullptr;
};

TEST_F(DateTimeManagerTest, TheGameClockIsTheDeviceClock) {
    EXPECT_EQ(DateTimeManager::instance.get(), manager_);
    EXPECT_EQ(manager_->serverClientTimeDiffetence, 0);
    EXPECT_EQ(manager_->serverTime, At(2026, 12, 18, 1, 10, 40));
    Clock::Advance(3600);
    EXPECT_EQ(DateTimeManager::GetSyncTime(), At(2026, 12, 18, 2, 10, 40));
    EXPECT_EQ(DateTimeManager::GetSyncTimeString(), "Friday, 18 December 2026 02:10:40");
}

TEST_F(DateTimeManagerTest, TheDifferenceOfTheLastSynchronisationIsAdded) {
    manager_->serverClientTimeDiffetence = 90;
    // 01:10:40 plus 90 seconds is 01:12:10.
    EXPECT_EQ(DateTimeManager::GetSyncTime(), At(2026, 12, 18, 1, 12, 10));
    Application::SendFocus(false);
    EXPECT_EQ(manager_->serverClientTimeDiffetence, 90) << "losing focus does not synchronise";
    Application::SendFocus(true);
    EXPECT_EQ(manager_->serverClientTimeDiffetence, 0) << "regaining focus synchronises again";
}

TEST_F(DateTimeManagerTest, ASecondManagerDestroysItself) {
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<DateTimeManager>();
    // The frame lets the duplicate's destruction take effect before the lookup by name.
    Frames(1);
    EXPECT_EQ(log_.Count("DateTimeManager already exsists, destorying object!"), 1);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(DateTimeManager::instance.get(), manager_);
}

// One second is enough when it crosses midnight, while 00:30 to 23:00 on one date is not. A stored
// date in the future does not count as different.
TEST_F(DateTimeManagerTest, ADifferentDayIsALaterCalendarDate) {
    const struct {
        const char* name;
        DateTime now;
        std::string last;
        bool different;
    } cases[] = {
        {"never", At(2026, 12, 18, 12), "", true},
        {"earlier today", At(2026, 12, 18, 23, 59, 59), TimeText::Format(At(2026, 12, 18, 0, 0, 0)), false},
        {"one second after midnight", At(2026, 12, 19, 0, 0, 1), TimeText::Format(At(2026, 12, 18, 23, 59, 59)), true},
        {"at midnight itself", At(2026, 12, 19), TimeText::Format(At(2026, 12, 18, 23, 59, 59)), true},
        {"23 hours later, same date", At(2026, 12, 18, 23), TimeText::Format(At(2026, 12, 18, 0, 30)), false},
        {"a stored date later than today", At(2026, 12, 18, 12), TimeText::Format(At(2026, 12, 20, 8)), false},
        {"a year later", At(2027, 1, 1, 0, 0, 0), TimeText::Format(At(2026, 12, 31, 23)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::Set(c.now);
        EXPECT_EQ(DateTimeManager::IsDifferentDay(c.last), c.different);
    }
    // An empty text means never and is accepted without a warning, unlike an unreadable one.
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(DateTimeManagerTest, AClaimStaysTodayWhileTheClockIsSetBack) {
    const std::string claim = DateTimeManager::GetSyncTimeString();  // 18 December
    // Now 17 December, so the claim lies a day ahead.
    Clock::Advance(-DateTime::kSecondsPerDay);
    EXPECT_FALSE(DateTimeManager::IsDifferentDay(claim));
    Clock::Set(At(2026, 12, 18, 23, 59, 59));
    EXPECT_FALSE(DateTimeManager::IsDifferentDay(claim));
    // Moves from 23:59:59 to 00:00:00 on 19 December.
    Clock::Advance(1);
    EXPECT_TRUE(DateTimeManager::IsDifferentDay(claim));
}

TEST_F(DateTimeManagerTest, AnUnreadableStoredTimeIsLoggedAndCountsAsNever) {
    EXPECT_TRUE(DateTimeManager::IsDifferentDay("18/12/2026"));
    EXPECT_EQ(log_.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log_.Contains("\"18/12/2026\""));
}

} // namespace
} // namespace korvath
