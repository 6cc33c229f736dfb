#include "data/save/UserDataProcessor.h"

#include <exception>
#include <functional>
#include <string>
#include <type_traits>

#include "data/save/SaveFile.h"
#include "data/save/SaveJson.h"
#include "data/save/SaveRecordCheck.h"
#include "data/save/SaveTransaction.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/core/WorldService.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(UserDataProcessor);

namespace fs = std::filesystem;

namespace {

// Loaded entry records whose entries still wait for the tables: the save
// loads on the first frame, the tables arrive later.
thread_local std::vector<std::function<void(const SaveRecordCheck::Tables&)>> uncheckedRecords;

// The records belong to one world: when it ends (after its last object), the
// thread's references go, so the next world on this thread starts unloaded.
class UserDataWorldScope : public WorldService {
public:
    ~UserDataWorldScope() override {
        UserDataProcessor::dataUser.reset();
        UserDataProcessor::dataAlbum.reset();
        UserDataProcessor::dataInventory.reset();
        UserDataProcessor::dataBuildings.reset();
        UserDataProcessor::dataMission.reset();
        UserDataProcessor::dataShop.reset();
        UserDataProcessor::dataEvents.reset();
        UserDataProcessor::dataDailyLoginReward.reset();
        UserDataProcessor::allDataReady = false;
        uncheckedRecords.clear();
    }
};

// False with the reason when the bytes are not JSON.
bool ParseJson(const std::string& bytes, SaveJson::Json& json, std::string& fault) {
    try {
        json = SaveJson::Json::parse(bytes);
    } catch (const std::exception& e) {
        fault = e.what();
        return false;
    }
    return true;
}

// Parses bytes into a fresh record; false with the reason when they are not one.
template <class R>
bool ParseRecord(const std::string& bytes, R& record, std::string& fault) {
    record = R{};
    SaveJson::Json json;
    if (!ParseJson(bytes, json, fault)) return false;
    fault = SaveJson::Read(record, json);
    return fault.empty();
}

// The album, inventory and buildings hold many entries a player earned one by
// one: a file of them that is sound JSON keeps its good entries, and each bad
// one is logged and left out (SaveRecordCheck).
template <class R>
concept EntryRecord = std::is_same_v<R, DataAlbum> || std::is_same_v<R, DataInventory> ||
                      std::is_same_v<R, DataBuildings>;

template <class R>
bool ParseSavedRecord(const std::string& bytes, R& record, std::string& fault, std::string_view fileName) {
    if constexpr (!EntryRecord<R>) {
        return ParseRecord(bytes, record, fault);
    } else {
        record = R{};
        SaveJson::Json json;
        if (!ParseJson(bytes, json, fault)) return false;
        if constexpr (std::is_same_v<R, DataInventory>)
            if (json.is_object()) SaveRecordCheck::EmptyBadOpenerSlots(json, fileName);
        const bool object = SaveJson::ReadKeepingGood(
            record, json, [&](const std::string& why) { Log::Warning(fileName, ": ", why, "; left out"); });
        if (!object) {
            fault = SaveJson::Expected("an object", json).substr(2);
            return false;
        }
        // An album without its list is a damaged key, not a player who owns nothing.
        if constexpr (std::is_same_v<R, DataAlbum>)
            if (!json.contains("unitData")) Log::Warning(fileName, ": unitData is missing; the album is left empty");
        SaveRecordCheck::Check(record, fileName, SaveRecordCheck::Published());
        return true;
    }
}

template <class R>
void ReadInitialRecord(const fs::path& folder, std::string_view fileName, R& record) {
    const fs::path file = folder / fileName;
    std::error_code error;
    const auto bytes = AtomicFile::Read(file, error);
    std::string fault;
    if (!bytes) fault = error.message();
    else if (ParseRecord(*bytes, record, fault)) return;
    // A fault halfway leaves the members before it filled in, so the record is emptied again
    // rather than kept as a mixture.
    record = R{};
    Log::Error("UserDataProcessor: initial record \"", file.string(), "\" cannot be used (", fault,
               "); a new player starts from an empty record");
}

} // namespace

void UserDataProcessor::Awake() {
    if (!ClaimSingleton(*this, "UserDataProcessor already exsists, destorying object!")) return;
    World::Current().Service<UserDataWorldScope>();
    ReadInitialRecords();
}

void UserDataProcessor::Start() {
    // Only the instance loads: a second processor would replace the live records and lose whatever
    // had not been saved.
    if (instance.get() == this) StartRoutine(IELoadUserData());
}

void UserDataProcessor::OnApplicationFocus(bool focus) {
    // The flag matters even when records exist: ResetUserData fills the references without setting
    // it, and saving then would overwrite files that were not loaded yet.
    if (!focus && instance.get() == this && allDataReady) SaveUserData();
}

void UserDataProcessor::OnApplicationPause(bool pause) {
    if (pause && instance.get() == this && allDataReady) SaveUserData();
}

void UserDataProcessor::ReadInitialRecords() {
    const fs::path& content = World::Current().options().contentDir;
    if (content.empty()) return;  // no content package: the new-record defaults stand
    const fs::path folder = content / "config" / "initial_save";
    // These must be read before the load routine runs, because LoadRecord copies them for a record
    // that has no usable file.
    ReadInitialRecord(folder, kDataUserFile, initializeDataUser);
    ReadInitialRecord(folder, kDataAlbumFile, initializeDataAlbum);
    ReadInitialRecord(folder, kDataInventoryFile, initializeDataInventory);
    ReadInitialRecord(folder, kDataBuildingsFile, initializeDataBuildings);
    ReadInitialRecord(folder, kDataMissionFile, initializeDataMission);
    ReadInitialRecord(folder, kDataShopFile, initializeDataShop);
    ReadInitialRecord(folder, kDataEventsFile, initializeDataEvents);
    ReadInitialRecord(folder, kDataDailyLoginRewardFile, initializeDataDailyLoginReward);

    // The loot-box screen walks both opener arrays side by side.
    const DataInventory& inventory = initializeDataInventory;
    // A difference in length is only reported; the record stays as read.
    if (inventory.timeGatedLootBoxOpener_BoxID.size() != inventory.timeGatedLootBoxOpener_CompleteTime.size())
        Log::Error("UserDataProcessor: initial record \"", (folder / kDataInventoryFile).string(),
                   "\": timeGatedLootBoxOpener_BoxID and timeGatedLootBoxOpener_CompleteTime differ in length");
}

// Synchronous: the routine exists so that the start-up steps of the login
// scene all run the same way, side by side from the first frame.
Routine UserDataProcessor::IELoadUserData() {
    const fs::path folder = SaveFolder();
    if (folder.empty()) Log::Info("UserDataProcessor: this world has no data folder; progress is not saved");
    else if (DataFolder::Ensure(folder)) SaveTransaction::Recover(folder);
    LoadDataUser();
    LoadDataAlbum();
    LoadDataInventory();
    LoadDataBuildings();
    LoadDataMission();
    LoadDataShop();
    LoadDataEvents();
    LoadDataDailyLoginReward();
    allDataReady = true;
    co_return;
}

fs::path UserDataProcessor::SaveFolder() {
    const auto& dataDir = World::Current().options().dataDir;
    if (!dataDir) return {};
    // A data folder "/data" gives "/data/Saves/"; appending a file name adds no second slash.
    return fs::path(dataDir->string() + "/Saves/");
}

template <class R>
void UserDataProcessor::LoadRecord(std::shared_ptr<R>& reference, std::string_view fileName,
                                   R UserDataProcessor::*initial) {
    auto record = std::make_shared<R>();
    const fs::path folder = SaveFolder();
    SaveFile::Outcome outcome = SaveFile::Outcome::Missing;
    if (!folder.empty())
        outcome = SaveFile::Read(folder / fileName, [&](const std::string& bytes, std::string& fault) {
            return ParseSavedRecord(bytes, *record, fault, fileName);
        });
    if (outcome == SaveFile::Outcome::Missing || outcome == SaveFile::Outcome::Unusable) {
        *record = SaveJson::Copy(instance ? instance.get()->*initial : R{});
    } else if constexpr (EntryRecord<R>) {
        const SaveRecordCheck::Tables tables = SaveRecordCheck::Published();
        if (!tables.units || !tables.buildings || !tables.boxes)
            uncheckedRecords.push_back([weak = std::weak_ptr<R>(record), fileName](const SaveRecordCheck::Tables& t) {
                if (auto loaded = weak.lock()) SaveRecordCheck::Check(*loaded, fileName, t);
            });
    }
    reference = std::move(record);
}

namespace {

// The save folder, made when missing; empty when there is none to write to (logged by Ensure).
fs::path WritableSaveFolder() {
    const fs::path folder = UserDataProcessor::SaveFolder();
    std::error_code error;
    // With the error code, a failed check does not throw but counts as no folder, and Ensure then
    // tries to make it.
    if (folder.empty() || (!fs::is_directory(folder, error) && !DataFolder::Ensure(folder))) return {};
    return folder;
}

// A record as the bytes of its file.
template <class R>
std::string RecordBytes(const R& record) {
    return SaveJson::Dump(SaveJson::Write(record));
}

} // namespace

template <class R>
void UserDataProcessor::SaveRecord(const std::shared_ptr<R>& reference, std::string_view fileName) {
    if (!reference) return;
    const fs::path folder = WritableSaveFolder();
    if (!folder.empty()) SaveFile::Write(folder / fileName, RecordBytes(*reference));
}

namespace {

template <class R>
void AddRecordFile(std::vector<SaveTransaction::File>& files, const std::shared_ptr<R>& reference,
                   std::string_view fileName) {
    if (reference) files.push_back({std::string(fileName), RecordBytes(*reference)});
}

} // namespace

template <class R>
void UserDataProcessor::ResetRecord(std::shared_ptr<R>& reference, R UserDataProcessor::*initial) {
    // Records set without a manager (tools, tests) still go with the world.
    if (World* world = World::TryCurrent()) world->Service<UserDataWorldScope>();
    // The copy goes through JSON, so later changes to the live record leave the initial one intact
    // for the next reset.
    reference = std::make_shared<R>(SaveJson::Copy(instance ? instance.get()->*initial : R{}));
}

void UserDataProcessor::SaveUserData() {
    const bool anyLoaded = dataUser || dataAlbum || dataInventory || dataBuildings || dataMission || dataShop ||
                           dataEvents || dataDailyLoginReward;
    if (!anyLoaded) return;
    const fs::path folder = WritableSaveFolder();
    if (folder.empty()) return;  // one error for the whole save, not one per record
    // An upgrade, a claim or a battle's end changes several records: they are
    // written as one transaction, so a crash never leaves some of them saved.
    std::vector<SaveTransaction::File> files;
    AddRecordFile(files, dataUser, kDataUserFile);
    AddRecordFile(files, dataAlbum, kDataAlbumFile);
    AddRecordFile(files, dataInventory, kDataInventoryFile);
    AddRecordFile(files, dataBuildings, kDataBuildingsFile);
    AddRecordFile(files, dataMission, kDataMissionFile);
    AddRecordFile(files, dataShop, kDataShopFile);
    AddRecordFile(files, dataEvents, kDataEventsFile);
    AddRecordFile(files, dataDailyLoginReward, kDataDailyLoginRewardFile);
    SaveTransaction::Save(folder, files);
}

void UserDataProcessor::CheckEntriesAgainstTables() {
    const auto unchecked = std::move(uncheckedRecords);
    uncheckedRecords.clear();
    for (const auto& check : unchecked) check(SaveRecordCheck::Published());
}

// Leaves allDataReady and the files alone; the old progress stays on the device until the next
// save.
void UserDataProcessor::ResetUserData() {
    ResetRecord(dataUser, &UserDataProcessor::initializeDataUser);
    ResetRecord(dataAlbum, &UserDataProcessor::initializeDataAlbum);
    ResetRecord(dataInventory, &UserDataProcessor::initializeDataInventory);
    ResetRecord(dataBuildings, &UserDataProcessor::initializeDataBuildings);
    ResetRecord(dataMission, &UserDataProcessor::initializeDataMission);
    ResetRecord(dataShop, &UserDataProcessor::initializeDataShop);
    ResetRecord(dataEvents, &UserDataProcessor::initializeDataEvents);
    ResetRecord(dataDailyLoginReward, &UserDataProcessor::initializeDataDailyLoginReward);
}

void UserDataProcessor::LoadDataUser() { LoadRecord(dataUser, kDataUserFile, &UserDataProcessor::initializeDataUser); }
void UserDataProcessor::LoadDataAlbum() {
    LoadRecord(dataAlbum, kDataAlbumFile, &UserDataProcessor::initializeDataAlbum);
}
void UserDataProcessor::LoadDataInventory() {
    LoadRecord(dataInventory, kDataInventoryFile, &UserDataProcessor::initializeDataInventory);
}
void UserDataProcessor::LoadDataBuildings() {
    LoadRecord(dataBuildings, kDataBuildingsFile, &UserDataProcessor::initializeDataBuildings);
}
void UserDataProcessor::LoadDataMission() {
    LoadRecord(dataMission, kDataMissionFile, &UserDataProcessor::initializeDataMission);
}
void UserDataProcessor::LoadDataShop() { LoadRecord(dataShop, kDataShopFile, &UserDataProcessor::initializeDataShop); }
void UserDataProcessor::LoadDataEvents() {
    LoadRecord(dataEvents, kDataEventsFile, &UserDataProcessor::initializeDataEvents);
}
void UserDataProcessor::LoadDataDailyLoginReward() {
    // This file name does not follow the record's name. Load and save share the constant, and
    // changing it would leave existing saves unfound.
    LoadRecord(dataDailyLoginReward, kDataDailyLoginRewardFile, &UserDataProcessor::initializeDataDailyLoginReward);
}

// The single-record saves do not look at allDataReady; a non-null reference is enough for them to
// write.
void UserDataProcessor::SaveDataUser() { SaveRecord(dataUser, kDataUserFile); }
void UserDataProcessor::SaveDataAlbum() { SaveRecord(dataAlbum, kDataAlbumFile); }
void UserDataProcessor::SaveDataInventory() { SaveRecord(dataInventory, kDataInventoryFile); }
void UserDataProcessor::SaveDataBuildings() { SaveRecord(dataBuildings, kDataBuildingsFile); }
void UserDataProcessor::SaveDataMission() { SaveRecord(dataMission, kDataMissionFile); }
void UserDataProcessor::SaveDataShop() { SaveRecord(dataShop, kDataShopFile); }
void UserDataProcessor::SaveDataEvents() { SaveRecord(dataEvents, kDataEventsFile); }
void UserDataProcessor::SaveDataDailyLoginReward() { SaveRecord(dataDailyLoginReward, kDataDailyLoginRewardFile); }

} // namespace korvath
