/*
 * Fetches the game tables as one content object and shares them through per-thread static
 * references. Start runs IEUpdateServerData, which asks for the download size, downloads only when
 * there is something to fetch, and in both cases awaits IELoadServerData. That routine
 * instantiates the object, checks that its set is complete, publishes the tables and raises
 * allDataReady last. A failed load leaves the flag as it was, so readers should go by the flag and
 * not by the progress shown.
 */
#include "data/content/ServerDataProcessor.h"

#include <fmt/format.h>

#include "data/content/LoadingReport.h"
#include "data/content/ServerDataAddressableObj.h"
#include "data/save/UserDataProcessor.h"
#include "platform/content/ContentStore.h"
#include "platform/content/Prefab.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ServerDataProcessor);

namespace {

// Ties the published tables to the world that published them, so the next
// world on this thread does not start with the last one's tables.
class PublishedTables : public WorldService {
public:
    ~PublishedTables() override { ServerDataProcessor::ClearTables(); }
};

} // namespace

void ServerDataProcessor::Awake() {
    if (!ClaimSingleton(*this, "ServerDataProcessor already exsists, destorying object!")) return;
}

void ServerDataProcessor::Start() {
    if (instance.get() != this) return;  // a duplicate on its way out
    StartRoutine(IEUpdateServerData());
}

Routine ServerDataProcessor::IEUpdateServerData() {
    ContentStore& store = ContentStore::Current();
    Log::Info("Start updating server data");
    int64_t packageSize = 0;
    const int32_t sizeJob = LoadingReport::StartJob(false);
    auto size = store.GetDownloadSize({serverDataAddressableKey});
    if (size->failed()) Log::Error("Server data update size detect error: ", size->error());
    // Polls once per frame. percent() is a fraction, so 0.256 is shown as "25.6%".
    while (!size->isDone()) {
        LoadingReport::Progress(sizeJob, size->percent());
        LoadingReport::Status(fmt::format("Fetching data {:.1f}%", size->percent() * 100.0f));
        co_await NextFrame();
    }
    // An operation that is already done skips the loop, so the job is brought to its end here.
    LoadingReport::Progress(sizeJob, 1.0f);
    LoadingReport::ClearStatus();
    packageSize += size->bytes();

    // With no bytes to fetch the download job is never started, but the object still has to be
    // loaded.
    if (packageSize <= 0) {
        co_await IELoadServerData();
        Log::Info("Complete downloading server data");
        co_return;
    }

    Log::Info("Start downloading: Server data assets");
    const int32_t downloadJob = LoadingReport::StartJob(false);
    auto download = store.DownloadDependencies({serverDataAddressableKey});
    if (download->failed()) Log::Error("Server data download error: ", download->error());
    while (!download->isDone()) {
        co_await NextFrame();
        LoadingReport::Progress(downloadJob, download->percent());
        LoadingReport::Status(fmt::format("Downloading {:.1f}%", download->percent() * 100.0f));
    }
    Log::Info("Dowload complete: Server data assets");
    co_await NextFrame();

    co_await IELoadServerData();
    // Runs once the load routine has returned, whether or not it succeeded, so the status text
    // stays up while the tables load.
    LoadingReport::Progress(downloadJob, 1.0f);
    LoadingReport::ClearStatus();
    Log::Info("Complete downloading server data");
}

Routine ServerDataProcessor::IELoadServerData() {
    auto load = ContentStore::Current().LoadAsset(serverDataAddressableKey);
    if (load->failed()) {
        Log::Warning("Server data load error: ", load->error());
        co_return;
    }
    while (!load->isDone()) co_await NextFrame();
    // Covers a load that fails while being waited for, which the test before the loop cannot see,
    // and one that ends without an asset.
    if (!load->succeeded() || !load->asset()) {
        Log::Warning("Server data load error: ", load->error());
        co_return;
    }

    // The copy is parented here so that the child search on the next line can find it. complete()
    // is asked straight afterwards, which relies on the component's Awake having read the tables
    // by then.
    Instantiate(*load->asset(), &transform());
    serverDataAddressableObj = GetComponentInChildren<ServerDataAddressableObj>();
    if (!serverDataAddressableObj || !serverDataAddressableObj->complete()) {
        // The tables stay unpublished and the login waits; what failed was logged with its file.
        Log::Error("Server data load error: the table object \"", serverDataAddressableKey,
                   "\" has no complete set of tables");
        co_return;
    }
    PublishTables(serverDataAddressableObj->tables());
    Log::Info("Loading complete: Server data assets");
    // Set after publishing, so code that waits for the flag finds the references filled.
    allDataReady = true;
}

void ServerDataProcessor::PublishTables(const TableSet& tables) {
    serverDataAlbum = tables.inputServerDataAlbum;
    serverDataUnitStat = tables.inputServerDataUnitStat;
    serverDataUnitLvEconRequirement = tables.inputServerDataUnitLvEconRequirement;
    serverDataBuildingLvEconRequirement = tables.inputServerDataBuildingLvEconRequirement;
    serverDataStageData = tables.inputServerDataStageData;
    serverDataLootBox = tables.inputServerDataLootBox;
    serverDataSpriteData = tables.inputServerDataSpriteData;
    serverDataSkillData = tables.inputServerDataSkillData;
    serverDataMission = tables.inputServerDataMission;
    serverDataShop = tables.inputServerDataShop;
    serverDataServerStatus = tables.inputServerDataServerStatus;
    serverDataDailyLoginReward = tables.inputServerDataDailyLoginReward;
    // Not part of the downloaded set, so it is built here and does not count towards complete().
    serverDataSkillChangedTiming = std::make_shared<const ServerDataSkillChangedTiming>();
    // Asking for the service makes this world clear the tables when it ends. Without a current
    // world they stay until ClearTables is called.
    if (World* world = World::TryCurrent()) world->Service<PublishedTables>();
    // Has to follow the assignments above, since the entries are checked against the published
    // tables.
    UserDataProcessor::CheckEntriesAgainstTables();
}

// Gives up only the references held here; a table lives on while another shared_ptr holds it. A
// table reference added to PublishTables needs its reset here, or the next world on this thread
// would start with the old one.
void ServerDataProcessor::ClearTables() {
    serverDataAlbum.reset();
    serverDataUnitStat.reset();
    serverDataUnitLvEconRequirement.reset();
    serverDataBuildingLvEconRequirement.reset();
    serverDataStageData.reset();
    serverDataLootBox.reset();
    serverDataSpriteData.reset();
    serverDataSkillChangedTiming.reset();
    serverDataSkillData.reset();
    serverDataMission.reset();
    serverDataShop.reset();
    serverDataServerStatus.reset();
    serverDataDailyLoginReward.reset();
    allDataReady = false;
}

} // namespace korvath
