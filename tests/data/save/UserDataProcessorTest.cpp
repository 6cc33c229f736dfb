/*
 * The processor is taken through whole starts of the game to see what its eight records hold after
 * first starts, saves, damage, crashes and kills. A start is a new world on the same data folder
 * plus one frame, in which the records are loaded. The records are static but end with their
 * world, so whatever a restart shows came from the save files, their backups or the initial
 * records of the content package. Most checks turn the records into JSON and compare them with an
 * earlier snapshot or with a file. The crash tests save in a child process and let the parent load
 * what is left on disk.
 */
#include "data/save/UserDataProcessor.h"

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "data/save/SaveFile.h"
#include "data/save/SaveJson.h"
#include "data/save/SaveTransaction.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using Json = SaveJson::Json;


// Records() and SavesCounted() use the same order. The tests pair a record with its file by index,
// so a change here has to be made in all three places.
constexpr std::array kFiles{UserDataProcessor::kDataUserFile,      UserDataProcessor::kDataAlbumFile,
                            UserDataProcessor::kDataInventoryFile, UserDataProcessor::kDataBuildingsFile,
                            UserDataProcessor::kDataMissionFile,   UserDataProcessor::kDataShopFile,
                            UserDataProcessor::kDataEventsFile,    UserDataProcessor::kDataDailyLoginRewardFile};

// The eight records as JSON, in file order.
std::array<Json, 8> Records() {
    using P = UserDataProcessor;
    // The records are dereferenced unchecked, so this may be called only after the first frame has
    // loaded them.
    return {SaveJson::Write(*P::dataUser),     SaveJson::Write(*P::dataAlbum), SaveJson::Write(*P::dataInventory),
            SaveJson::Write(*P::dataBuildings), SaveJson::Write(*P::dataMission), SaveJson::Write(*P::dataShop),
            SaveJson::Write(*P::dataEvents),   SaveJson::Write(*P::dataDailyLoginReward)};
}

// An absent file gives a null value, which differs from every written record, so a comparison
// fails instead of throwing.
Json FileJson(const fs::path& file) {
    const auto bytes = AtomicFile::Read(file);
    return bytes ? Json::parse(*bytes) : Json();
}

void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A small content package holding only a new player's records, with values
// of its own so that a copy of them shows.
void WriteInitialRecords(const fs::path& content) {
    const fs::path folder = content / "config" / "initial_save";
    fs::create_directories(folder);
    // Later tests count from the numbers in these files: 10 experience, progress -24, 500 coins, 4
    // fragments of unit 101, that unit and building 1001 at level 1, and 2 training entries. A
    // change here moves their expected values too.
    Put(folder / "DataUser.json", R"({"userID":"new player","userExp":10,"stageProgress":-24,"lastLoginTime":""})");
    Put(folder / "DataAlbum.json",
        R"({"unitData":[{"unitID":101,"unitLevel":1,"currentUnitSkin":0,"unlockedUnitSkin":[0]},)"
        R"({"unitID":602,"unitLevel":2,"currentUnitSkin":0,"unlockedUnitSkin":[0]}]})");
    Put(folder / "DataInventory.json",
        R"({"coin":500,"gem":20,"commonFragCount":1,"explorePassCount":2,"trainingPassCount":3,)"
        R"("fragmentData":[{"fragmentID":101,"fragmentCount":4}],"timeGatedLootBoxIDList":[],)"
        R"("timeGatedLootBoxOpener_BoxID":[-1,-1,-1,-1,-1],"timeGatedLootBoxOpener_CompleteTime":["","","","",""]})");
    Put(folder / "DataBuildings.json",
        R"({"buildingDataList":[{"buildingID":1001,"buildingName":"Barracks","buildingLevel":1,)"
        R"("buildingUpgradeFinishTime":""}],"lastAfkRewardClaimTime":""})");
    Put(folder / "DataMission.json",
        R"({"todayMissionList":[],"completedMissionIDList":[],"obtainedRewardMissionIDList":[],"lastMissionTime":""})");
    Put(folder / "DataShop.json",
        R"({"dailyFragData":[],"purchasedDailyFrag":[],"lastFragRefreshTime":"","iapPackPurchaseCountList":[],)"
        R"("normalGachaCount":0,"lastNormalGachaRefreshTime":""})");
    Put(folder / "DataEvents.json",
        R"({"lastDailyEventsRefreshTime":"","exploreDailyEntryTimes":2,"trainingDailyEntryTimes":2})");
    Put(folder / "DailyLoginRewardSaveLoc.json",
        R"({"lastDailyLoginRewardObtainTime":"","dailyLoginRewardObtainedDayCount":0})");
}

// Runs a world per "start of the game" on one data folder, as restarts do.
class UserDataProcessorTest : public testing::Test {
protected:
    UserDataProcessorTest() { WriteInitialRecords(content_.path()); }
    ~UserDataProcessorTest() override { world_.reset(); }

    // A new world with the processor, before its first frame.
    void Create(std::optional<fs::path> dataDir, std::optional<fs::path> content = std::nullopt) {
        // Ending the old world first clears the static records. If the new world were assigned
        // directly, it would be built while the old one and its processor were still there.
        world_.reset();
        // No data folder means a game that cannot save. Without a content argument the fixture's
        // own small package is used.
        world_ = std::make_unique<World>(WorldOptions{dataDir, content.value_or(content_.path()), 12345});
        // The world owns the processor, so this pointer is good only until the world is reset or
        // replaced.
        processor_ = &GameObject::Create("UserDataProcessor").AddComponent<UserDataProcessor>();
    }
    void Restart() {
        Create(data_.path());
        // One frame is enough for the load; before it, the records are still unset.
        world_->StepFrames(1);
    }
    fs::path Saves() const { return data_.path() / "Saves"; }

    fs::path Initial(std::string_view file) const { return content_.path() / "config" / "initial_save" / file; }

    test::TempFolder data_;
    test::TempFolder content_;
    LogCapture log_;
    std::unique_ptr<World> world_;
    UserDataProcessor* processor_ = nullptr;
};

TEST_F(UserDataProcessorTest, AFirstStartLoadsTheInitialRecordsAndWritesNothing) {
    Create(data_.path());
    // No frame has run yet, so there must be neither a record nor a ready flag that other code
    // could act on.
    EXPECT_FALSE(UserDataProcessor::allDataReady);
    EXPECT_FALSE(UserDataProcessor::dataUser);
    world_->StepFrames(1);

    EXPECT_TRUE(UserDataProcessor::allDataReady);
    EXPECT_TRUE(fs::is_directory(Saves()));
    // Loading creates the folder but puts nothing in it. A new player's records reach the disk
    // with the first save.
    EXPECT_TRUE(fs::is_empty(Saves()));
    const auto records = Records();
    for (size_t i = 0; i < kFiles.size(); ++i) {
        SCOPED_TRACE(kFiles[i]);
        EXPECT_EQ(records[i], FileJson(Initial(kFiles[i])));
    }
    EXPECT_EQ(UserDataProcessor::dataInventory->ReadCoinAmount(), 500);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(UserDataProcessorTest, RecordsAreCopiesOfTheInitialRecords) {
    Restart();
    // The change is made in a vector inside a list entry, so it also catches a copy that shares
    // its inner data: the initial skins would then read {0, 3}.
    UserDataProcessor::dataAlbum->unitData[0].unlockedUnitSkin.push_back(3);
    EXPECT_EQ(processor_->initializeDataAlbum.unitData[0].unlockedUnitSkin, std::vector<int32_t>{0});
}

TEST_F(UserDataProcessorTest, EveryFieldSurvivesARestart) {
    Restart();
    using P = UserDataProcessor;
    P::dataUser->userID = "p-7";
    P::dataUser->AddUserExp(1234);
    P::dataUser->stageProgress = 3;
    P::dataUser->lastLoginTime = "Friday, 18 December 2026 01:10:40";
    P::dataAlbum->AddUnit(401, 5);
    P::dataAlbum->unitData.back().currentUnitSkin = 2;
    P::dataAlbum->unitData.back().unlockedUnitSkin = {0, 2};
    P::dataInventory->AddCoin(77);
    P::dataInventory->AddGem(5);
    P::dataInventory->AddCommonFrag(6);
    P::dataInventory->AddExplorePass(7);
    P::dataInventory->AddTrainingPass(8);
    P::dataInventory->AddFragment(602, 9);
    // Of the two boxes added, box 4 is the one activated, so it has to be found in opener slot 0
    // after the restart.
    P::dataInventory->AddTGLootBox(3);
    P::dataInventory->AddTGLootBox(4);
    P::dataInventory->ActivateTGLootBox(4, "Saturday, 19 December 2026 00:00:00");
    P::dataBuildings->AddBuildingData("Forge", 1002);
    P::dataBuildings->AddBuildingLevel(1002, 2);
    P::dataBuildings->AssignBuildingFinishTime(1002, "Sunday, 20 December 2026 10:00:00");
    P::dataBuildings->lastAfkRewardClaimTime = "Friday, 18 December 2026 02:00:00";
    P::dataMission->ResetTodayMission({101, 300});
    P::dataMission->AddMissionProgress(300, 4);
    P::dataMission->AddCompletedMission(300);
    P::dataMission->AddObtainedMission(300);
    P::dataMission->lastMissionTime = "Friday, 18 December 2026 03:00:00";
    P::dataShop->UpdateDailyFragDict({{101, 2, 300}});
    P::dataShop->AddPurchasedFrag(101);
    P::dataShop->lastFragRefreshTime = "Friday, 18 December 2026 04:00:00";
    P::dataShop->ReadPurchaseCount("pack.a");
    P::dataShop->CheckResetPurchaseCount("pack.a", 7);
    P::dataShop->AddPurchaseCount("pack.a", 2);
    P::dataShop->AddNormalGachaCount(3);
    P::dataShop->lastNormalGachaRefreshTime = "Friday, 18 December 2026 05:00:00";
    P::dataEvents->lastDailyEventsRefreshTime = "Friday, 18 December 2026 06:00:00";
    P::dataEvents->AddExploreDailyEntryTimes(-1);
    P::dataEvents->AddTrainingDailyEntryTimes(4);
    P::dataDailyLoginReward->ObtainDailyReward();
    P::dataDailyLoginReward->lastDailyLoginRewardObtainTime = "Friday, 18 December 2026 07:00:00";
    const auto before = Records();
    for (size_t i = 0; i < kFiles.size(); ++i) {
        SCOPED_TRACE(kFiles[i]);
        // Each record must differ from its initial one by now. An unchanged record would look the
        // same after the restart whether it was loaded from its file or merely copied from the
        // package.
        EXPECT_NE(before[i], FileJson(Initial(kFiles[i]))) << "an unchanged record";
    }
    P::SaveUserData();

    Restart();
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(P::dataUser->ReadUserLevel(), 4);  // 10 + 1234 experience
    // 500 coins from the initial record and the 77 added above.
    EXPECT_EQ(P::dataInventory->ReadCoinAmount(), 577);
    EXPECT_EQ(P::dataInventory->ReadOpenerLootBoxID(0), 4);
    for (size_t i = 0; i < kFiles.size(); ++i) {
        SCOPED_TRACE(kFiles[i]);
        // Compares the bytes themselves, so a change of spacing or member order in the files fails
        // here even though it would load equally well.
        EXPECT_EQ(AtomicFile::Read(Saves() / kFiles[i]), SaveJson::Dump(before[i])) << "one compact object per file";
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(UserDataProcessorTest, LosingFocusOrPausingSavesEverything) {
    Restart();
    // Gaining focus and resuming are the opposite events and must not write anything.
    Application::SendFocus(true);
    Application::SendPause(false);
    EXPECT_TRUE(fs::is_empty(Saves()));

    UserDataProcessor::dataUser->stageProgress = 5;
    Application::SendFocus(false);
    EXPECT_EQ(FileJson(Saves() / "DataUser.json")["stageProgress"], 5);
    for (auto file : kFiles) EXPECT_TRUE(fs::exists(Saves() / file)) << file;

    // A second change separates the two events: the file can hold 6 only if pausing saves by
    // itself.
    UserDataProcessor::dataUser->stageProgress = 6;
    Application::SendPause(true);
    EXPECT_EQ(FileJson(Saves() / "DataUser.json")["stageProgress"], 6);
}

TEST_F(UserDataProcessorTest, NothingIsSavedBeforeTheFirstLoad) {
    Create(data_.path());
    // Losing focus can happen before the first frame, when there are no records to write. Neither
    // this nor a direct save may even create the folder.
    Application::SendFocus(false);
    UserDataProcessor::SaveUserData();
    EXPECT_FALSE(fs::exists(Saves()));
}

TEST_F(UserDataProcessorTest, AnUnwritableSaveFolderIsOneErrorPerSave) {
    Restart();
    // The folder is still empty, so a plain remove succeeds. The file put in its place then makes
    // it impossible to write anything below that path.
    fs::remove(Saves());
    Put(Saves(), "a file where the folder should be");
    log_.Clear();
    UserDataProcessor::SaveUserData();
    // A save of eight files that fails for one reason reports it once, and names the folder.
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(Saves().string()));
    EXPECT_EQ(AtomicFile::Read(Saves()), "a file where the folder should be");
}

TEST_F(UserDataProcessorTest, ResetBringsBackTheInitialRecordsWithoutWriting) {
    Restart();
    UserDataProcessor::dataInventory->AddCoin(1000);
    UserDataProcessor::SaveUserData();
    const auto saved = AtomicFile::Read(Saves() / "DataInventory.json");
    // Holding the old reference lets the check below tell a replaced record from one whose values
    // were merely set back.
    const auto record = UserDataProcessor::dataInventory;

    UserDataProcessor::ResetUserData();
    EXPECT_NE(UserDataProcessor::dataInventory, record) << "the reference is replaced";
    EXPECT_EQ(UserDataProcessor::dataInventory->ReadCoinAmount(), 500);
    // The file still has 1500 coins, so until the next save a restart would bring the old progress
    // back.
    EXPECT_EQ(AtomicFile::Read(Saves() / "DataInventory.json"), saved);
}

TEST_F(UserDataProcessorTest, LoadingOneRecordReplacesOnlyThatOne) {
    Restart();
    // The file gets 0 and the memory then 1, so reading 0 after the load proves that the value
    // came from the file. The shop's count of 1 was never saved and gives way to the initial 0.
    UserDataProcessor::dataEvents->ResetDailyEntryTimes(0);
    UserDataProcessor::SaveDataEvents();
    UserDataProcessor::dataEvents->ResetDailyEntryTimes(1);
    UserDataProcessor::dataShop->AddNormalGachaCount(1);
    UserDataProcessor::LoadDataEvents();
    UserDataProcessor::LoadDataShop();  // no file yet: a copy of the initial record
    EXPECT_EQ(UserDataProcessor::dataEvents->ReadExploreDailyEntryTimes(), 0);
    EXPECT_EQ(UserDataProcessor::dataShop->normalGachaCount, 0);
    EXPECT_EQ(fs::directory_iterator(Saves())->path().filename(), "DataEvents.json");
}

TEST_F(UserDataProcessorTest, ASecondProcessorDestroysItself) {
    Restart();
    GameObject::Create("Second").AddComponent<UserDataProcessor>();
    // The second processor gives up during this frame. Its object must be gone afterwards, and the
    // shared instance must still be the first one.
    world_->StepFrames(1);
    EXPECT_EQ(log_.Count("UserDataProcessor already exsists, destorying object!"), 1);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(UserDataProcessor::instance.get(), processor_);
}

TEST_F(UserDataProcessorTest, TheRecordsEndWithTheWorld) {
    Restart();
    // The static fields would outlive the world if they were not cleared with it, and the next
    // start would find records it had not loaded.
    world_.reset();
    EXPECT_FALSE(UserDataProcessor::allDataReady);
    EXPECT_FALSE(UserDataProcessor::dataUser);
    EXPECT_FALSE(UserDataProcessor::dataDailyLoginReward);
}

TEST_F(UserDataProcessorTest, ADamagedSaveIsKeptAsideAndMendedFromItsBackup) {
    Restart();
    UserDataProcessor::dataInventory->AddCoin(1);
    UserDataProcessor::SaveUserData();
    UserDataProcessor::dataInventory->AddCoin(1);
    UserDataProcessor::SaveUserData();  // backup: 501 coins, file: 502
    // This is readable JSON but an array, so it is refused for its shape and not for its syntax.
    // The backup still has 501 coins, one less than the lost save.
    Put(Saves() / "DataInventory.json", R"([502,"twenty"])");
    Put(Saves() / "DataMission.json", "");  // no backup was sound for missions either way
    Put(Saves() / "DataMission.json.bak", "{");

    Restart();
    EXPECT_EQ(UserDataProcessor::dataInventory->ReadCoinAmount(), 501);
    // With the file and its backup both unusable, the initial record is used, and its mission list
    // is empty.
    EXPECT_EQ(UserDataProcessor::dataMission->todayMissionList.size(), 0u);
    EXPECT_EQ(AtomicFile::Read(Saves() / "DataInventory.json.damaged-1"), R"([502,"twenty"])");
    EXPECT_TRUE(fs::exists(Saves() / "DataMission.json.damaged-1"));
    // One error for each damaged file; the mission backup that is also unusable does not add a
    // third.
    ASSERT_EQ(log_.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log_.Contains((Saves() / "DataInventory.json").string()));
    EXPECT_TRUE(log_.Contains("expected an object, got an array"));
    EXPECT_TRUE(log_.Contains((Saves() / "DataMission.json").string()));
    EXPECT_EQ(log_.lines().size(), 2u);

    // Nothing is written back until the next save; then the mended records are.
    EXPECT_FALSE(fs::exists(Saves() / "DataInventory.json"));
    UserDataProcessor::SaveUserData();
    EXPECT_EQ(FileJson(Saves() / "DataInventory.json")["coin"], 501);
}

TEST_F(UserDataProcessorTest, ASaveCutShortByACrashLoadsThePreviousSave) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The fast style forks from this point, so the child has the loaded records and the change to
    // 2 in its memory and saves into the same folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    Restart();
    UserDataProcessor::dataUser->stageProgress = 1;
    UserDataProcessor::SaveUserData();
    UserDataProcessor::dataUser->stageProgress = 2;
    EXPECT_EXIT(
        {
            AtomicFile::SetCrashPointForTests(AtomicFile::CrashPoint::HalfWritten);
            UserDataProcessor::SaveUserData();
        },
        testing::ExitedWithCode(AtomicFile::kCrashExitCode), "");
    GTEST_FLAG_SET(death_test_style, style);

    Restart();
    // The parent's own value of 2 went with its world, so the 1 comes from disk, from the last
    // save that finished.
    EXPECT_EQ(UserDataProcessor::dataUser->stageProgress, 1);
    EXPECT_EQ(FileJson(Saves() / "DataUser.json.bak")["stageProgress"], 1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

// An upgrade that also ends a battle: coins and fragments spent, a level
// raised, experience and progress gained, across four records.
void UpgradeAndWin() {
    using P = UserDataProcessor;
    // From the initial records, coins go from 500 to 400, fragments of unit 101 from 4 to 0, its
    // level from 1 to 2, experience from 10 to 60 and progress from -24 to -23. A failed assertion
    // leaves this function but not the test that called it.
    ASSERT_TRUE(P::dataInventory->AddCoin(-100));
    ASSERT_TRUE(P::dataInventory->AddFragment(101, -4));
    ASSERT_TRUE(P::dataAlbum->AddUnitLevel(101, 1));
    P::dataUser->AddUserExp(50);
    P::dataUser->stageProgress += 1;
}

// Steps of a save of eight records: 1 the journal, 2-9 the records, 10 the
// commit, 11 the journal's removal. Before the commit every record is as
// before; from it on, every record is as after.
TEST_F(UserDataProcessorTest, ASaveStoppedAfterAnyFileHoldsEveryRecordBeforeOrEveryOneAfter) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    // One journal step and eight record steps come before it, which makes the commit the tenth.
    constexpr int kCommitStep = 10;
    for (int step = 1; step <= 11; ++step) {
        SCOPED_TRACE("stopped after step " + std::to_string(step));
        // An empty folder restarts the generations, so the full save below is generation 1 and the
        // one that gets stopped is 2.
        fs::remove_all(Saves());
        Restart();
        UserDataProcessor::SaveUserData();
        const auto before = Records();
        UpgradeAndWin();
        const auto after = Records();
        // The child saves the changed records it inherited and ends at the given step. The
        // parent's copies are dropped by the restart, so the comparison sees just what the child
        // left on disk.
        EXPECT_EXIT(
            {
                SaveTransaction::StopAfterStepForTests(step);
                UserDataProcessor::SaveUserData();
            },
            testing::ExitedWithCode(SaveTransaction::kStopExitCode), "");

        log_.Clear();
        Restart();
        // A stop after step 5 leaves four of the eight records new; the restart undoes them and
        // coins are 500 again. A stop after step 10 leaves the journal behind, but the commit
        // counts and coins are 400.
        EXPECT_EQ(Records(), step < kCommitStep ? before : after);
        EXPECT_FALSE(fs::exists(Saves() / SaveTransaction::kJournalFile));
        EXPECT_EQ(SaveTransaction::CommittedGeneration(Saves()), step < kCommitStep ? 1u : 2u);
        EXPECT_EQ(log_.Count(LogLevel::Warning), step < kCommitStep ? 1 : 0);
        if (step < kCommitStep) {
            EXPECT_TRUE(log_.Contains("generation 2"));
        }
        EXPECT_EQ(log_.Count(LogLevel::Error), 0);
        EXPECT_EQ(UserDataProcessor::dataInventory->ReadCoinAmount(), step < kCommitStep ? 500 : 400);

        // The save after a rolled-back one goes on from the committed generation.
        UserDataProcessor::SaveUserData();
        // A generation that was rolled back is not used up: this save becomes 2 again. After a
        // committed one it becomes 3.
        EXPECT_EQ(SaveTransaction::CommittedGeneration(Saves()), step < kCommitStep ? 2u : 3u);
    }
    GTEST_FLAG_SET(death_test_style, style);
}

// How far a save of the eight records got, read from each record: every
// record counts the same saves, or the save is torn.
std::array<int64_t, 8> SavesCounted(const UserDataProcessor& initial) {
    using P = UserDataProcessor;
    // Each line subtracts the starting value of its record, so after n saves all eight give n. The
    // mission record carries the count as text in its time field, where an empty text stands for
    // no save yet. The order is that of kFiles, so the index of a differing count names the file.
    return {P::dataUser->stageProgress - initial.initializeDataUser.stageProgress,
            P::dataAlbum->ReadUnitLevel(101) - 1,
            P::dataInventory->ReadCoinAmount() - 500,
            P::dataBuildings->GetBuildingLevel(1001) - 1,
            P::dataMission->lastMissionTime.empty() ? 0 : std::stoll(P::dataMission->lastMissionTime),
            P::dataShop->normalGachaCount,
            P::dataEvents->ReadTrainingDailyEntryTimes() - 2,
            P::dataDailyLoginReward->dailyLoginRewardObtainedDayCount};
}

TEST_F(UserDataProcessorTest, ASaveKilledAtAnyMomentReopensWhole) {
    Restart();
    // Kills spread over about two slowed saves, however fast this disk is.
    const auto start = std::chrono::steady_clock::now();
    // This one runs at full speed to measure the disk. The 11 milliseconds added below match the
    // child's delay of one millisecond for each of the 11 steps of a save.
    UserDataProcessor::SaveUserData();
    const auto saveTime = std::chrono::steady_clock::now() - start + std::chrono::milliseconds(11);
    // Run r waits 1000 + (r * 7919) mod spread microseconds before the kill. If a save takes 4 ms,
    // the slowed time is 15 ms and the spread 30000, so the first runs wait 1000, 8919, 16838 and
    // 24757, and run 4 wraps round to 2676. The kills thus fall at many different points of a
    // save.
    const auto spread = std::chrono::duration_cast<std::chrono::microseconds>(2 * saveTime).count();
    // The count found after the previous kill. A later restart may find more saves than this but
    // not fewer.
    int64_t saved = 0;
    int rolledBack = 0;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The child starts with a copy of the parent's loaded records and the same folder, but
        // what it changes in memory does not reach the parent.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Saves without end, each one more of everything, slowed so that the kill lands inside one.
            using P = UserDataProcessor;
            // Steps are numbered from 1, so 0 stops after none of them and leaves just the delay.
            SaveTransaction::StopAfterStepForTests(0, std::chrono::milliseconds(1));
            // The child's records already stand at the saved count. Starting one above it keeps
            // the mission text in step with the seven counters that are raised by one each time.
            for (int64_t n = saved + 1;; ++n) {
                P::dataUser->stageProgress += 1;
                P::dataAlbum->AddUnitLevel(101, 1);
                P::dataInventory->AddCoin(1);
                P::dataBuildings->AddBuildingLevel(1001, 1);
                P::dataMission->lastMissionTime = std::to_string(n);
                P::dataShop->AddNormalGachaCount(1);
                P::dataEvents->AddTrainingDailyEntryTimes(1);
                P::dataDailyLoginReward->ObtainDailyReward();
                P::SaveUserData();
            }
        }
        ::usleep(useconds_t(1000 + (run * 7919) % spread));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone before its files are opened. The loop above has no
        // end, so a child that exited was not killed and the run would prove nothing.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";

        log_.Clear();
        Restart();
        // A rolled-back save logs one warning, so this counts the kills that landed between the
        // journal and the commit.
        rolledBack += log_.Count(LogLevel::Warning);
        const auto counted = SavesCounted(*processor_);
        for (size_t i = 1; i < counted.size(); ++i)
            ASSERT_EQ(counted[i], counted[0]) << "torn save: " << kFiles[i] << " differs from " << kFiles[0];
        // The child may commit several saves before it is killed, or none, in which case the count
        // stays where it was.
        EXPECT_GE(counted[0], saved) << "a committed save was lost";
        EXPECT_EQ(log_.Count(LogLevel::Error), 0);
        saved = counted[0];
    }
    EXPECT_GT(saved, 0) << "no save ever committed: the kills came too early";
    // These two checks guard the test itself: if each kill came before the first commit, or
    // between two saves, the comparisons above would pass without having tested a torn save.
    EXPECT_GT(rolledBack, 0) << "no kill landed inside a save";
}

TEST_F(UserDataProcessorTest, WithoutADataFolderProgressStaysInMemory) {
    // Without a data folder the initial records still load, and the game runs on them.
    Create(std::nullopt);
    world_->StepFrames(1);
    EXPECT_TRUE(UserDataProcessor::allDataReady);
    EXPECT_EQ(UserDataProcessor::dataInventory->ReadCoinAmount(), 500);
    UserDataProcessor::SaveUserData();
    EXPECT_EQ(log_.Count(LogLevel::Info), 1);
    // The single line comes from the save, so loading without a folder is not reported at all.
    EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(UserDataProcessorTest, AMissingInitialRecordIsLoggedAndLeavesANewRecord) {
    test::TempFolder content;
    fs::create_directories(content.path() / "config" / "initial_save");
    // The other seven files do not exist, and this one has text where a number belongs, which
    // makes the eight errors expected below.
    Put(content.path() / "config" / "initial_save" / "DataEvents.json", R"({"exploreDailyEntryTimes":"3"})");
    Create(data_.path(), content.path());
    world_->StepFrames(1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 8);
    EXPECT_TRUE(log_.Contains("DataEvents.json\" cannot be used (exploreDailyEntryTimes: expected an integer"));
    // This 3 is what a new record starts with, not the refused text "3" turned into a number, just
    // as -24 below comes from a user record that had no file.
    EXPECT_EQ(UserDataProcessor::dataEvents->ReadExploreDailyEntryTimes(), 3);
    EXPECT_EQ(UserDataProcessor::dataUser->stageProgress, -24);
}

// The shipped package: a new player's starter army, coins and gems, and the
// empty opener slots the loot-box screen shows.
TEST_F(UserDataProcessorTest, TheShippedInitialRecordsAreANewPlayer) {
    // Reads the real content folder of the source tree instead of the fixture's small package, so
    // a mistake in the shipped files shows up here.
    Create(data_.path(), KORVATH_SOURCE_CONTENT_DIR);
    world_->StepFrames(1);
    EXPECT_TRUE(log_.lines().empty());
    using P = UserDataProcessor;
    EXPECT_EQ(P::dataUser->stageProgress, -24);
    EXPECT_EQ(P::dataUser->ReadUserLevel(), 1);
    for (int32_t unit : {101, 201, 401, 501, 602}) EXPECT_EQ(P::dataAlbum->ReadUnitLevel(unit), 1) << unit;
    // Coins and gems need only be above zero, so the shipped amounts can be changed without
    // touching this test.
    EXPECT_GT(P::dataInventory->ReadCoinAmount(), 0);
    EXPECT_GT(P::dataInventory->ReadGemCount(), 0);
    // An empty slot is -1 in one list and an empty text in the other. The lists are read side by
    // side, so both must have five entries.
    EXPECT_EQ(P::dataInventory->timeGatedLootBoxOpener_BoxID, std::vector<int32_t>(5, -1));
    EXPECT_EQ(P::dataInventory->timeGatedLootBoxOpener_CompleteTime, std::vector<std::string>(5, ""));
    EXPECT_EQ(P::dataEvents->ReadExploreDailyEntryTimes(), 3);
}

} // namespace
} // namespace korvath
