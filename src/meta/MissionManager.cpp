/*
 * Adds progress to a mission in the user's data and judges completion in the same call, against
 * the server table's requirement.
 */
#include "meta/MissionManager.h"

#include "data/content/ServerDataProcessor.h"
#include "data/save/UserDataProcessor.h"
#include "platform/core/Singleton.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(MissionManager);

void MissionManager::Awake() {
    ClaimSingleton(*this, "MissionManager already exsists, destorying object!");
}

void MissionManager::UpdateMissionProgress(int _missionID, int _addAmount) {
    DataMission* missions = UserDataProcessor::dataMission.get();
    if (!missions || !missions->HaveMission(_missionID)) return;
    missions->AddMissionProgress(_missionID, _addAmount);
    // Without the table nothing can be judged complete; the progress is kept.
    const ServerDataMission* table = ServerDataProcessor::serverDataMission.get();
    if (!table) return;
    // The total is read back after the addition, so this call's amount counts: a total of 5
    // against a requirement of 5 completes the mission.
    if (missions->ReadMissionProgress(_missionID) >= table->ReadMissionRequirement(_missionID))
        missions->AddCompletedMission(_missionID);
}

} // namespace korvath
