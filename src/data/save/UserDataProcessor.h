#pragma once
// UserDataProcessor: keeper of the player's eight save records. It loads them
// on its first frame, hands them out through class-wide references, and
// writes them all when the application loses focus or is paused and when the
// battle flow asks after a victory. No other code opens the save files.

#include <filesystem>
#include <memory>
#include <string_view>

#include "data/save/DataAlbum.h"
#include "data/save/DataBuildings.h"
#include "data/save/DataDailyLoginReward.h"
#include "data/save/DataEvents.h"
#include "data/save/DataInventory.h"
#include "data/save/DataMission.h"
#include "data/save/DataShop.h"
#include "data/save/DataUser.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace korvath {

class UserDataProcessor : public Behaviour {
public:
    static inline thread_local Ref<UserDataProcessor> instance;

    // The world's save records; null until the first load. A load or a reset
    // replaces the object behind a reference, so hold none beyond one call.
    static inline thread_local std::shared_ptr<DataUser> dataUser;
    static inline thread_local std::shared_ptr<DataAlbum> dataAlbum;
    static inline thread_local std::shared_ptr<DataInventory> dataInventory;
    static inline thread_local std::shared_ptr<DataBuildings> dataBuildings;
    static inline thread_local std::shared_ptr<DataMission> dataMission;
    static inline thread_local std::shared_ptr<DataShop> dataShop;
    static inline thread_local std::shared_ptr<DataEvents> dataEvents;
    static inline thread_local std::shared_ptr<DataDailyLoginReward> dataDailyLoginReward;
    // False until the first load has finished.
    static inline thread_local bool allDataReady = false;

    // File names, the same in the save folder and in the content package's
    // config/initial_save/ folder.
    static constexpr std::string_view kDataUserFile = "DataUser.json";
    static constexpr std::string_view kDataAlbumFile = "DataAlbum.json";
    static constexpr std::string_view kDataInventoryFile = "DataInventory.json";
    static constexpr std::string_view kDataBuildingsFile = "DataBuildings.json";
    static constexpr std::string_view kDataMissionFile = "DataMission.json";
    static constexpr std::string_view kDataShopFile = "DataShop.json";
    static constexpr std::string_view kDataEventsFile = "DataEvents.json";
    static constexpr std::string_view kDataDailyLoginRewardFile = "DailyLoginRewardSaveLoc.json";

    // A new player's records, read from the content package when this becomes
    // the instance (a file that is missing or bad is logged and leaves the
    // new-record defaults). Records without a save file start as copies.
    DataUser initializeDataUser;
    DataAlbum initializeDataAlbum;
    DataInventory initializeDataInventory;
    DataBuildings initializeDataBuildings;
    DataMission initializeDataMission;
    DataShop initializeDataShop;
    DataEvents initializeDataEvents;
    DataDailyLoginReward initializeDataDailyLoginReward;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

    // Writes the eight records in the order user, album, inventory, buildings,
    // mission, shop, events, daily login, as one SaveTransaction: after a
    // crash the folder holds all of them as before or all as after. Nothing is
    // written for a record that is not loaded, nor when the world has no data
    // folder.
    static void SaveUserData();
    // Copies of the initial records replace all eight; nothing is written.
    static void ResetUserData();

    // One record from its file, or a copy of its initial record when there is
    // no file. A damaged file is kept aside and its backup used (SaveFile);
    // an album, inventory or building file that is a JSON object instead keeps
    // its good entries and logs each bad one (SaveRecordCheck).
    // The start-up load first rolls back a save of all records cut short.
    static void LoadDataUser();
    static void LoadDataAlbum();
    static void LoadDataInventory();
    static void LoadDataBuildings();
    static void LoadDataMission();
    static void LoadDataShop();
    static void LoadDataEvents();
    static void LoadDataDailyLoginReward();

    // Checks the album, inventory and buildings loaded before the tables were
    // published against them (SaveRecordCheck); the tables call it when published.
    static void CheckEntriesAgainstTables();

    static void SaveDataUser();
    static void SaveDataAlbum();
    static void SaveDataInventory();
    static void SaveDataBuildings();
    static void SaveDataMission();
    static void SaveDataShop();
    static void SaveDataEvents();
    static void SaveDataDailyLoginReward();

    // <data folder>/Saves/; empty when the world has no data folder.
    static std::filesystem::path SaveFolder();

private:
    Routine IELoadUserData();
    void ReadInitialRecords();

    template <class R>
    static void LoadRecord(std::shared_ptr<R>& reference, std::string_view fileName, R UserDataProcessor::*initial);
    template <class R>
    static void SaveRecord(const std::shared_ptr<R>& reference, std::string_view fileName);
    template <class R>
    static void ResetRecord(std::shared_ptr<R>& reference, R UserDataProcessor::*initial);
};

} // namespace korvath
