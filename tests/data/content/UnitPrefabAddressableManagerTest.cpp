// The unit content at start-up: size check, the reminder, the download with its
// megabyte counter, and objects made from the content and released again.

#include <regex>

#include <gtest/gtest.h>

#include "data/content/StartupPackage.h"
#include "data/content/UnitPrefabAddressableManager.h"

namespace korvath {
namespace {

using UnitPrefabAddressableManagerTest = test::StartupTest;

// LinesAmong compares whole lines against this list, so the texts must match the logged ones
// letter for letter. Both size lines are listed, so a test's filtered log also shows which size
// was found.
const std::vector<std::string> kUnitLines = {
    "Start updating unit prefab",         "packageSize is 0",
    "packageSize is 10485760",            "Start downloading: UnitPrefab assets",
    "Dowload complete: UnitPrefab assets", "Complete updating unit prefab",
};

TEST_F(UnitPrefabAddressableManagerTest, UnitContentOnTheDeviceIsReadyWithoutAReminder) {
    // All three templates are in the embedded package and there is no remote one, so nothing is
    // left to fetch and the size comes out as 0.
    StartWorld(test::StartupPackage{true, {"Unit_101", "Unit_201", "Unit_602"}});
    ASSERT_TRUE(RunUntil([] { return UnitPrefabAddressableManager::isDataReady; }, 30));

    auto& manager = *UnitPrefabAddressableManager::instance;
    EXPECT_TRUE(manager.GetUnitPrefabLoadStatus());
    EXPECT_EQ(manager.unitPrefabAddressableKeyList, (std::vector<std::string>{"Unit_101", "Unit_201", "Unit_602"}));
    EXPECT_EQ(manager.packageSize, 0);
    // Comparing the whole filtered sequence also proves that the two download lines are absent.
    EXPECT_EQ(LinesAmong(kUnitLines), (std::vector<std::string>{"Start updating unit prefab", "packageSize is 0",
                                                                "Complete updating unit prefab"}));
    EXPECT_FALSE(reminder().panelShown);
    EXPECT_TRUE(reminder().reminderText.empty());

    // Every job ended: the loading screen goes away with its text.
    controller().UpdateJobProgress(heldJob_, 1.0f);
    // StartWorld opened heldJob_ to keep the screen up. Reporting 1.0 ends it, and the loading
    // state must then drop within five frames.
    ASSERT_TRUE(RunUntil([&] { return !controller().GetLoadingState(); }, 5));
    EXPECT_FALSE(controller().loadingScreenShown);
    EXPECT_TRUE(controller().loadingProgressText.empty());
}

TEST_F(UnitPrefabAddressableManagerTest, TenMegabytesAreShownInTheReminderAndCountedUpWhileDownloading) {
    const test::StartupPackage remote{false, {}, "Unit_602", 10485760};
    // Unit_602 exists only in the remote package, padded to 10 * 1024 * 1024 = 10485760 bytes. At
    // 1024 * 1024 bytes per frame the download takes about ten frames, enough to see the counter
    // move.
    StartWorld(test::StartupPackage{true, {"Unit_101", "Unit_201"}}, &remote, 1024 * 1024);
    ASSERT_TRUE(RunUntil([&] { return reminder().panelShown; }, 30));
    // Extra frames give a download that did not wait for consent time to start, so the checks
    // below would catch it.
    Frames(3);

    EXPECT_FALSE(UnitPrefabAddressableManager::isDataReady) << "nothing downloads before the player agrees";
    EXPECT_EQ(UnitPrefabAddressableManager::instance->packageSize, 10485760);
    EXPECT_EQ(reminder().reminderText,
              "Download size <color=#FCD600>10.0MB</color>\n\n<color=#ABABAB>Using data over a cellular network may "
              "incur additional fees.</color>");
    EXPECT_TRUE(controller().loadingProgressText.empty());

    // Status texts recorded during start-up would not match the counter pattern below, so the list
    // restarts just before the download.
    texts_.clear();
    reminder().ButtonProceedDownload();
    EXPECT_FALSE(reminder().panelShown);
    EXPECT_TRUE(controller().loadingVideoPlaying) << "the unit download plays the background video";
    ASSERT_TRUE(RunUntil([] { return UnitPrefabAddressableManager::isDataReady; }, 60));

    // One megabyte per frame: the counter climbs 1.0, 2.0, ... to the total.
    ASSERT_GE(texts_.size(), 5u);
    // regex_match needs the whole text to fit: one decimal on the left and a fixed total on the
    // right, as in "3.0 / 10.0MB".
    const std::regex counter(R"(\d+\.\d / 10\.0MB)");
    for (const auto& text : texts_) EXPECT_TRUE(std::regex_match(text, counter)) << text;
    // RunUntil skips empty texts, so the last entry is still the final count although the text
    // itself has been cleared by now.
    EXPECT_EQ(texts_.back(), "10.0 / 10.0MB");
    EXPECT_TRUE(controller().loadingProgressText.empty()) << "cleared once the download is done";
    EXPECT_EQ(LinesAmong(kUnitLines),
              (std::vector<std::string>{"Start updating unit prefab", "packageSize is 10485760",
                                        "Start downloading: UnitPrefab assets", "Dowload complete: UnitPrefab assets",
                                        "Complete updating unit prefab"}));
    EXPECT_TRUE(ContentStore::Current().IsOnDevice("Unit_602"));
}

TEST_F(UnitPrefabAddressableManagerTest, WithoutAReminderTheDownloadWaitsAndTheManagerWarns) {
    const test::StartupPackage remote{false, {}, "Unit_602", 10485760};
    StartWorld(test::StartupPackage{true, {"Unit_101", "Unit_201"}}, &remote);
    // StartWorld steps no frames itself, so the reminder is removed before the first frame this
    // test runs.
    Destroy(reminder().gameObject());
    const std::string warning = "Unit prefab download needs the player's consent, but there is no download reminder";
    ASSERT_TRUE(RunUntil([&] { return log_.Count(warning) == 1; }, 30));
    Frames(3);
    EXPECT_EQ(UnitPrefabAddressableManager::instance->packageSize, 10485760);
    EXPECT_FALSE(UnitPrefabAddressableManager::isDataReady);
    EXPECT_FALSE(ContentStore::Current().IsOnDevice("Unit_602"));
}

TEST_F(UnitPrefabAddressableManagerTest, AnUnavailableServerSizesNothing) {
    // The order matters: write the tables, replace the status file, then call StartWorld without
    // tables. Asking for tables again would make fs::copy fail on the existing files, as it is not
    // told to overwrite.
    test::MakeStartupPackage(embedded_, test::StartupPackage{true});
    test::WritePackageFile(embedded_ / "server_data/ServerDataServerStatus.json",
                           R"({"serverAvaliable": false, "serverNotice": "Closed"})");
    StartWorld(test::StartupPackage{false});  // adds nothing more, rebuilds the catalog over the changed file
    // The tables count as ready even with the server closed. The ten frames after that give the
    // unit update a chance to start wrongly.
    ASSERT_TRUE(RunUntil([] { return ServerDataProcessor::allDataReady; }, 30));
    Frames(10);
    EXPECT_FALSE(UnitPrefabAddressableManager::isDataReady);
    EXPECT_EQ(log_.Count("Start updating unit prefab"), 0);
}

TEST_F(UnitPrefabAddressableManagerTest, ObjectsAppearBelowTheFieldAndAreReleasedByTheManager) {
    StartWorld(test::StartupPackage{true, {"Unit_101", "Unit_201", "Unit_602", "Squad_101", "Model_101"}});
    auto& manager = *UnitPrefabAddressableManager::instance;
    using Make = ContentStore::Handle (UnitPrefabAddressableManager::*)(int32_t);
    // Each method gets the same number, 101, and must put its own prefix before it to find the
    // key. Pointers to members let one loop run the same checks on the three of them.
    const std::vector<std::pair<Make, std::string>> cases = {
        {&UnitPrefabAddressableManager::InstantiateUnitPrefab, "Unit_101"},
        {&UnitPrefabAddressableManager::InstantiateSquadPrefab, "Squad_101"},
        {&UnitPrefabAddressableManager::InstantiateUnitModel, "Model_101"},
    };
    for (const auto& [make, key] : cases) {
        SCOPED_TRACE(key);
        auto handle = (manager.*make)(101);
        // Creation finishes over later frames, so the handle is polled before its result is read.
        ASSERT_TRUE(RunUntil([&] { return handle->isDone(); }, 10));
        ASSERT_TRUE(handle->succeeded()) << handle->error();
        GameObject* object = handle->instance();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name, key);
        EXPECT_EQ(object->transform().position(), glm::vec3(0, -1000, 0));
        // glm::quat takes w first, so this is the identity rotation.
        EXPECT_EQ(object->transform().rotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(object->transform().parent(), nullptr);

        // The Ref is taken while the object still exists, because it turns false once the object
        // is destroyed. The raw pointer must not be used after the release.
        Ref<GameObject> ref = object;
        manager.DestoryAddressableObject(object);
        Frames(1);
        EXPECT_FALSE(ref);
    }

    const size_t linesBefore = log_.lines().size();
    manager.DestoryAddressableObject(nullptr);
    Frames(1);
    EXPECT_EQ(log_.lines().size(), linesBefore) << "no object: nothing done, nothing logged";
}

} // namespace
} // namespace korvath
