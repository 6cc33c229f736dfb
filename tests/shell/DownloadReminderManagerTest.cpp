// The download reminder: its size text in megabytes, how calls add up, and
// which reminder answers the unit content's consent notice.

#include <gtest/gtest.h>

#include "data/content/UnitPrefabAddressableManager.h"
#include "platform/core/GameObject.h"
#include "shell/DownloadReminderManager.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class DownloadReminderManagerTest : public test::WorldTest {
protected:
    // Created anew for each test, before its body runs, so sizes added up in one test can't reach
    // another.
    DownloadReminderManager& reminder =
        GameObject::Create("DownloadReminder").AddComponent<DownloadReminderManager>();
};

// Takes the number as text, so that the tests pin down its rounding and its one decimal, as in
// "3.0".
std::string ReminderText(const std::string& megabytes) {
    return "Download size <color=#FCD600>" + megabytes +
           "MB</color>\n\n<color=#ABABAB>Using data over a cellular network may incur additional fees.</color>";
}

TEST_F(DownloadReminderManagerTest, SizesAreShownInMegabytesWithOneDecimalAndAddUp) {
    EXPECT_EQ(DownloadReminderManager::instance.get(), &reminder);
    // A megabyte is 1048576 bytes here, and 1572864 divided by that is 1.5.
    reminder.EnableDownloadReminderPanel(true, 1572864);
    EXPECT_TRUE(reminder.panelShown);
    EXPECT_EQ(reminder.reminderText, ReminderText("1.5"));

    reminder.EnableDownloadReminderPanel(true, 1572864);
    EXPECT_EQ(reminder.reminderText, ReminderText("3.0")) << "a second call before proceeding adds to the size";

    reminder.ButtonProceedDownload();  // no unit manager here: only the panel goes
    EXPECT_FALSE(reminder.panelShown);
    EXPECT_EQ(reminder.reminderText, ReminderText("3.0"));
}

// The newest reminder takes over both the instance and the consent event. There is no way back:
// destroying it doesn't hand either job to the older one.
TEST_F(DownloadReminderManagerTest, TheLatestReminderIsTheInstanceAndAloneAnswersTheConsentNotice) {
    auto& consent = UnitPrefabAddressableManager::onDownloadConsentNeeded;
    consent.Raise(1048576);
    EXPECT_TRUE(reminder.panelShown);
    EXPECT_EQ(reminder.reminderText, ReminderText("1.0"));
    // Hides the panel, so that the check further down can tell whether the older reminder answered
    // the second notice.
    reminder.EnableDownloadReminderPanel(false, 0);

    auto& second = GameObject::Create("Second").AddComponent<DownloadReminderManager>();
    Frames(1);
    EXPECT_EQ(DownloadReminderManager::instance.get(), &second);
    EXPECT_NE(GameObject::Find("DownloadReminder"), nullptr) << "no duplicate check";

    consent.Raise(2097152);
    EXPECT_TRUE(second.panelShown);
    EXPECT_EQ(second.reminderText, ReminderText("2.0"));
    EXPECT_FALSE(reminder.panelShown) << "the older reminder no longer answers";
    // The first reminder must have let go of the event, or the notice would open two panels.
    EXPECT_EQ(consent.subscriberCount(), 1u);

    Destroy(second.gameObject());
    Frames(1);
    // The older reminder's object still exists, yet it doesn't subscribe again.
    EXPECT_EQ(consent.subscriberCount(), 0u) << "with the instance gone nobody answers, so the manager warns";
}

} // namespace
} // namespace korvath
