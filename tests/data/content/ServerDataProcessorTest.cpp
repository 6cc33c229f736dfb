// The table download and load at start-up: sizes, downloads, checked files and the published tables.

#include <regex>

#include <gtest/gtest.h>

#include "data/content/ServerDataAddressableObj.h"
#include "data/content/ServerDataProcessor.h"
#include "data/content/StartupPackage.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

// Runs the start-up load of the server tables in a small test world and judges it by its log
// lines, its status texts and the static pointers it publishes. A test writes a package to disk,
// builds a world on it and steps frames until a condition holds, while RunUntil records each new
// status text in texts_. The lines here stand in the order of a full download, and LinesAmong
// compares whole texts, so their spelling has to match the log exactly.
const std::vector<std::string> kFlowLines = {
    "Start updating server data",          "Start downloading: Server data assets",
    "Dowload complete: Server data assets", "Loading complete: Server data assets",
    "Complete downloading server data",
};

using ServerDataDownloadTest = test::StartupTest;

TEST_F(ServerDataDownloadTest, TablesOnTheDeviceLoadAtOnceAndArePublishedUnderTheProcessor) {
    StartWorld(test::StartupPackage{true, {"Unit_101", "Unit_201", "Unit_602"}});
    // RunUntil tests the condition before each frame and once more at the end, so the load may
    // take at most 20 frames.
    ASSERT_TRUE(RunUntil([] { return ServerDataProcessor::allDataReady; }, 20));

    // Equality with the shorter list also proves that neither download line was logged, since
    // LinesAmong would have returned it.
    EXPECT_EQ(LinesAmong(kFlowLines),
              (std::vector<std::string>{"Start updating server data", "Loading complete: Server data assets",
                                        "Complete downloading server data"}));
    ASSERT_NE(ServerDataProcessor::serverDataUnitStat, nullptr);
    EXPECT_EQ(ServerDataProcessor::serverDataUnitStat->unitStatList.size(), 3u);
    EXPECT_NE(ServerDataProcessor::serverDataSkillChangedTiming, nullptr);
    ASSERT_NE(ServerDataProcessor::serverDataStageData, nullptr);
    EXPECT_FALSE(ServerDataProcessor::serverDataStageData->stageDataList.at(0).csvFile.empty())
        << "stage texts come in with their table";

    // The table object hangs under the processor's own object.
    ASSERT_TRUE(ServerDataProcessor::instance->serverDataAddressableObj);
    EXPECT_EQ(ServerDataProcessor::instance->serverDataAddressableObj->transform().parent(),
              &ServerDataProcessor::instance->transform());
    // rfind with position 0 can match only at the start, so npos means the text does not begin
    // with "Downloading".
    for (const auto& text : texts_) EXPECT_EQ(text.rfind("Downloading", 0), std::string::npos) << text;
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(ServerDataDownloadTest, MissingTablesAreFetchedThenDownloadedWithOneDecimalThenLoaded) {
    // The remote package holds just the tables, while the embedded one holds just the unit
    // templates, so the tables have to come from the remote.
    const test::StartupPackage remote{true};
    // Small steps, so the download shows several percentages.
    StartWorld(test::StartupPackage{false, {"Unit_101", "Unit_201", "Unit_602"}}, &remote, 4096);
    ASSERT_TRUE(RunUntil([] { return ServerDataProcessor::allDataReady; }));

    EXPECT_EQ(LinesAmong(kFlowLines), kFlowLines);
    ASSERT_GE(texts_.size(), 3u);
    EXPECT_EQ(texts_.front(), "Fetching data 0.0%");
    // regex_match needs the whole text to fit: "Downloading 7.5%" passes, "Downloading 7%" and
    // "Downloading 7.50%" do not.
    const std::regex downloading(R"(Downloading \d{1,3}\.\d%)");
    int downloads = 0;
    // Starts at 1 because the first text is the fetching line checked above.
    for (size_t i = 1; i < texts_.size(); ++i) {
        if (texts_[i].rfind("Unit", 0) == 0 || texts_[i].rfind("Initializing", 0) == 0) break;  // the unit check follows
        EXPECT_TRUE(std::regex_match(texts_[i], downloading)) << texts_[i];
        ++downloads;
    }
    // RunUntil skips a text equal to the last one recorded, so three entries mean the shown
    // percentage really changed between frames.
    EXPECT_GE(downloads, 3) << "the download takes frames and shows its progress";
    EXPECT_TRUE(std::find(texts_.begin(), texts_.end(), "Downloading 100.0%") != texts_.end());
    EXPECT_TRUE(fs::exists(data_.path() / "ContentCache/server_data/ServerDataUnitStat.json"));
    ASSERT_NE(ServerDataProcessor::serverDataMission, nullptr);
    EXPECT_TRUE(ServerDataProcessor::serverDataServerStatus->serverAvaliable);
}

TEST_F(ServerDataDownloadTest, ATableFileThatFailsItsChecksumKeepsTheTablesUnpublished) {
    // The catalog is saved as the last step of this call, so the overwrite below leaves its entry
    // for the shop table out of date.
    test::MakeStartupPackage(embedded_, test::StartupPackage{true, {"Unit_101"}});
    // Changed after the catalog was written: same layout, wrong bytes.
    test::WritePackageFile(embedded_ / "server_data/ServerDataShop.json", "{}");
    // StartWorld rebuilds the catalog, so build this world by hand.
    world_.reset();
    WorldOptions o;
    o.dataDir = data_.path();
    o.contentDir = embedded_;
    world_ = std::make_unique<World>(o);
    // RunUntil reads the status text through SceneController::instance, so the controller is
    // needed even in this reduced world.
    GameObject::Create("SceneController").AddComponent<SceneController>();
    GameObject& processor = GameObject::Create("ServerDataProcessor");
    processor.AddComponent<ServerDataProcessor>();
    // The result is dropped here because the log check below reports a timeout.
    RunUntil([&] { return log_.Contains("Complete downloading server data"); }, 60);

    EXPECT_TRUE(log_.Contains("Complete downloading server data"));
    EXPECT_FALSE(ServerDataProcessor::allDataReady);
    EXPECT_EQ(ServerDataProcessor::serverDataUnitStat, nullptr) << "nothing is published from a partial set";
    bool named = false;
    for (const auto& line : log_.lines())
        named = named || (line.level == LogLevel::Error && line.text.find("ServerDataShop") != std::string::npos);
    EXPECT_TRUE(named) << "the error names the refused file";
    // The table object is still found under the processor after the failed load, which lets the
    // test look at its individual inputs.
    auto* table = processor.GetComponentInChildren<ServerDataAddressableObj>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->inputServerDataShop, nullptr);
    EXPECT_FALSE(table->complete());
}

TEST_F(ServerDataDownloadTest, ASecondManagerOfEachKindDestroysItselfWithItsOwnText) {
    // Creates the first manager of each kind, which the cases below then duplicate.
    StartWorld(test::StartupPackage{true, {"Unit_101", "Unit_201", "Unit_602"}});
    struct Case {
        const char* text;
        std::function<void(GameObject&)> add;
    };
    const std::vector<Case> cases = {
        {"ServerDataProcessor already exsists, destorying object!",
         [](GameObject& o) { o.AddComponent<ServerDataProcessor>(); }},
        {"UnitPrefabAddressableManager already exists, destory object",
         [](GameObject& o) { o.AddComponent<UnitPrefabAddressableManager>(); }},
        {"SceneController already exsists, destorying object!",
         [](GameObject& o) { o.AddComponent<SceneController>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject& second = GameObject::Create("Second");
        // The reference turns false once its object is destroyed, so it can be tested after the
        // frame, when using `second` would be invalid.
        Ref<GameObject> ref = &second;
        c.add(second);
        Frames(1);
        EXPECT_EQ(log_.Count(c.text), 1);
        EXPECT_FALSE(ref);
    }
    // Waits for the original managers to finish, so the counts below cover a whole start-up and
    // show that the duplicates did not stop it.
    ASSERT_TRUE(RunUntil([] { return UnitPrefabAddressableManager::isDataReady; }, 30));
    EXPECT_EQ(log_.Count("Start updating server data"), 1) << "only the first processor runs";
    EXPECT_EQ(log_.Count("Start updating unit prefab"), 1);
}

} // namespace
} // namespace korvath
