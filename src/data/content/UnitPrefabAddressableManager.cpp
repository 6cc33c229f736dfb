/*
 * Waits for the server tables, builds one content key per unit record and measures how many bytes
 * are still to be fetched. With nothing to fetch the content counts as ready at once; otherwise
 * the size goes out through onDownloadConsentNeeded, and a later DownloadUnitPrefabData call
 * fetches the same keys. Both routines share the key list and packageSize, so sizing has to finish
 * before a download can do anything.
 */
#include "data/content/UnitPrefabAddressableManager.h"

#include <fmt/format.h>

#include "data/content/LoadingReport.h"
#include "data/content/ServerDataProcessor.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UnitPrefabAddressableManager);

namespace {

// Ties isDataReady to the world that set it, so the next world on this thread starts without unit content.
class UnitContentFlag : public WorldService {
public:
    ~UnitContentFlag() override { UnitPrefabAddressableManager::isDataReady = false; }
};

// Below the playing field, out of sight until the caller places it.
constexpr glm::vec3 kBelowField{0.0f, -1000.0f, 0.0f};

} // namespace

void UnitPrefabAddressableManager::Awake() {
    if (!ClaimSingleton(*this, "UnitPrefabAddressableManager already exists, destory object")) return;
    // The result is unused: the call is there so that the current world holds a UnitContentFlag,
    // whose destructor resets isDataReady.
    World::Current().Service<UnitContentFlag>();
}

void UnitPrefabAddressableManager::Start() {
    if (instance.get() != this) return;  // a duplicate on its way out
    StartRoutine(IECheckUnitPrefabSize());
}

Routine UnitPrefabAddressableManager::IECheckUnitPrefabSize() {
    while (!ServerDataProcessor::allDataReady) co_await NextFrame();
    // Ending here leaves isDataReady as it was and packageSize at 0, so DownloadUnitPrefabData has
    // nothing to do.
    if (!ServerDataProcessor::serverDataServerStatus->serverAvaliable) co_return;

    Log::Info("Start updating unit prefab");
    for (const auto& unit : ServerDataProcessor::serverDataUnitStat->unitStatList)
        unitPrefabAddressableKeyList.push_back("Unit_" + std::to_string(unit.unitID));

    packageSize = 0;
    const int32_t job = LoadingReport::StartJob(false);
    auto size = ContentStore::Current().GetDownloadSize(unitPrefabAddressableKeyList);
    if (size->failed()) Log::Error("Unit prefab update size detect error: ", size->error());
    while (!size->isDone()) {
        co_await NextFrame();
        LoadingReport::Progress(job, size->percent());
        // percent() is a fraction, so 0.5 reads "Initializing 50.0".
        LoadingReport::Status(fmt::format("Initializing {:.1f}", size->percent() * 100.0f));
    }

    packageSize = size->bytes();
    LoadingReport::Progress(job, 1.0f);
    LoadingReport::ClearStatus();
    Log::Info("packageSize is ", packageSize);

    if (packageSize <= 0) {
        Log::Info("Complete updating unit prefab");
        isDataReady = true;
    } else if (onDownloadConsentNeeded.subscriberCount() > 0) {
        onDownloadConsentNeeded.Raise(packageSize);
    } else {
        Log::Warning("Unit prefab download needs the player's consent, but there is no download reminder");
    }
    LoadingReport::ClearStatus();
}

void UnitPrefabAddressableManager::DownloadUnitPrefabData() { StartRoutine(IEDownloadUnitPrefabData()); }

Routine UnitPrefabAddressableManager::IEDownloadUnitPrefabData() {
    // Also covers a call made before the size is known, as packageSize stays 0 until then.
    if (packageSize <= 0) co_return;

    Log::Info("Start downloading: UnitPrefab assets");
    const int32_t job = LoadingReport::StartJob(true);
    // For example, 5242880 bytes give 5.0, and a fraction of 0.5 then shows "2.5 / 5.0MB".
    const float totalMegabytes = float(double(packageSize) / 1024.0 / 1024.0);

    auto download = ContentStore::Current().DownloadDependencies(unitPrefabAddressableKeyList);
    if (download->failed()) Log::Error("Unit prefab download error: ", download->error());
    while (!download->isDone()) {
        co_await NextFrame();
        LoadingReport::Status(fmt::format("{:.1f} / {:.1f}MB", download->percent() * totalMegabytes, totalMegabytes));
        LoadingReport::Progress(job, download->percent());
    }
    // Without this extra frame the last figures would be cleared in the same step that set them.
    co_await NextFrame();

    LoadingReport::ClearStatus();
    LoadingReport::Progress(job, 1.0f);
    Log::Info("Dowload complete: UnitPrefab assets");
    Log::Info("Complete updating unit prefab");
    isDataReady = true;
}

ContentStore::Handle UnitPrefabAddressableManager::InstantiateBelowField(const std::string& key) {
    // glm takes w first, so this quaternion is the identity rotation.
    return ContentStore::Current().InstantiateAsync(key, kBelowField, glm::quat(1, 0, 0, 0), nullptr);
}

ContentStore::Handle UnitPrefabAddressableManager::InstantiateUnitPrefab(int32_t _unitID) {
    // The key must be built as in IECheckUnitPrefabSize, so that unit 12 asks for the same
    // "Unit_12" that was sized and downloaded.
    return InstantiateBelowField("Unit_" + std::to_string(_unitID));
}

ContentStore::Handle UnitPrefabAddressableManager::InstantiateSquadPrefab(int32_t _unitID) {
    return InstantiateBelowField("Squad_" + std::to_string(_unitID));
}

ContentStore::Handle UnitPrefabAddressableManager::InstantiateUnitModel(int32_t _unitID) {
    return InstantiateBelowField("Model_" + std::to_string(_unitID));
}

void UnitPrefabAddressableManager::DestoryAddressableObject(GameObject* _gameObject) {
    if (!_gameObject) return;
    ContentStore::Current().ReleaseInstance(*_gameObject);
}

} // namespace korvath
