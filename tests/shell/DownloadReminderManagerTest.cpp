// The download reminder: its size text in megabytes and how calls add up.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "shell/DownloadReminderManager.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// The reminder is a member initializer, so it is created after the base fixture has built the
// world and before each test body starts.
class DownloadReminderManagerTest : public test::WorldTest {
protected:
    DownloadReminderManager& reminder =
        GameObject::Create("DownloadReminder").AddComponent<DownloadReminderManager>();
};

// Builds the complete rich text around a size already formatted by the test, so the checks cover
// the markup as well as the number.
std::string ReminderText(const std::string& megabytes) {
    return "Download size <color=#FCD600>" + megabytes +
           "MB</color>\n\n<color=#ABABAB>Using data over a cellular network may incur additional fees.</color>";
}

// 1572864 bytes are 1.5 * 1048576, shown as 1.5. The second call brings the total to 3145728,
// shown as 3.0 with its decimal kept.
TEST_F(DownloadReminderManagerTest, SizesAreShownInMegabytesWithOneDecimalAndAddUp) {
    EXPECT_EQ(DownloadReminderManager::instance.get(), &reminder);
    reminder.EnableDownloadReminderPanel(true, 1572864);
    EXPECT_TRUE(reminder.panelShown);
    EXPECT_EQ(reminder.reminderText, ReminderText("1.5"));

    reminder.EnableDownloadReminderPanel(true, 1572864);
    EXPECT_EQ(reminder.reminderText, ReminderText("3.0")) << "a second call before proceeding adds to the size";

    reminder.ButtonProceedDownload();  // no unit manager here: only the panel goes
    EXPECT_FALSE(reminder.panelShown);
    EXPECT_EQ(reminder.reminderText, ReminderText("3.0"));
}

// A newer reminder takes over the instance, while the older object stays alive after a frame.
TEST_F(DownloadReminderManagerTest, TheLatestReminderIsTheInstance) {
    auto& second = GameObject::Create("Second").AddComponent<DownloadReminderManager>();
    Frames(1);
    EXPECT_EQ(DownloadReminderManager::instance.get(), &second);
    EXPECT_NE(GameObject::Find("DownloadReminder"), nullptr) << "no duplicate check";
}

} // namespace
} // namespace korvath
