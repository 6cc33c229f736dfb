#pragma once
// UnitPrefabAddressableManager: the long-lived manager of the unit content. It
// sizes the unit templates once the tables are in, asks the player before
// downloading them, and makes unit, squad and model objects from the content.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/ContentStore.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace korvath {

class UnitPrefabAddressableManager : public Behaviour {
public:
    static inline thread_local Ref<UnitPrefabAddressableManager> instance;
    // The unit content is on the device; set once per world, never cleared.
    static inline thread_local bool isDataReady = false;

    // "Unit_" + unitID of every unit stat record, in table order.
    std::vector<std::string> unitPrefabAddressableKeyList;
    // Bytes still to download for those keys.
    int64_t packageSize = 0;

    // Raised with packageSize when the download needs the player's consent:
    // the download reminder shows it and proceeds with DownloadUnitPrefabData.
    static inline thread_local Event<int64_t> onDownloadConsentNeeded;

    void Awake() override;
    void Start() override;

    // Starts the unit content download (the download reminder's proceed button).
    void DownloadUnitPrefabData();

    // Objects appear below the playing field, unrotated and unparented; the caller places them.
    ContentStore::Handle InstantiateUnitPrefab(int32_t _unitID);
    ContentStore::Handle InstantiateSquadPrefab(int32_t _unitID);
    ContentStore::Handle InstantiateUnitModel(int32_t _unitID);
    // Releases an object made by the three above; no object, nothing done.
    void DestoryAddressableObject(GameObject* _gameObject);

    bool GetUnitPrefabLoadStatus() const { return isDataReady; }

private:
    Routine IECheckUnitPrefabSize();
    Routine IEDownloadUnitPrefabData();
    ContentStore::Handle InstantiateBelowField(const std::string& key);
};

} // namespace korvath
