/*
 * Sets up the long-lived managers and tells when their data can be used. Each manager is guarded
 * by its class's static instance, so a repeated call passes over those already registered. Create
 * does not check for loaded data itself; that is asked separately through Ready.
 */
#include "app/KeepAliveManagers.h"

#include "app/BattleLayers.h"
#include "data/content/ServerDataProcessor.h"
#include "data/content/UnitPrefabAddressableManager.h"
#include "data/items/DefinitionManager.h"
#include "data/items/ItemObtainer.h"
#include "data/save/UserDataProcessor.h"
#include "data/time/DateTimeManager.h"
#include "data/time/LocalSpriteManager.h"
#include "meta/MissionManager.h"
#include "meta/popups/ItemObtainerPopup.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/GameObject.h"
#include "shell/AudioMixerManager.h"
#include "shell/AudioPlayer.h"
#include "shell/SceneController.h"

namespace korvath {

namespace {

template <class T>
void CreateIfMissing(const char* name) {
    if (!T::instance) GameObject::Create(name).AddComponent<T>();
}

} // namespace

void KeepAliveManagers::Create() {
    CreateIfMissing<ServerDataProcessor>("ServerDataProcessor");
    CreateIfMissing<UserDataProcessor>("UserDataProcessor");
    CreateIfMissing<UnitPrefabAddressableManager>("UnitPrefabAddressableManager");
    CreateIfMissing<DateTimeManager>("DateTimeManager");
    CreateIfMissing<DefinitionManager>("DefinitionManager");
    // The game's own icons and colours come configured in their template.
    if (!LocalSpriteManager::instance) {
        // Without the template a bare manager is still made, but it lacks the configured icons and
        // colours.
        if (const Prefab* sprites = PrefabLibrary::Current().Get("LocalSpriteManager")) Instantiate(*sprites);
        else CreateIfMissing<LocalSpriteManager>("LocalSpriteManager");
    }
    CreateIfMissing<SceneController>("SceneController");
    CreateIfMissing<AudioMixerManager>("AudioMixerManager");
    CreateIfMissing<AudioPlayer>("AudioPlayer");
    CreateIfMissing<MissionManager>("MissionManager");
    // Made by the popup's own builder instead of as a bare component, under the same instance
    // check.
    if (!ItemObtainer::instance) ItemObtainerPopup::Build();
    // Runs on every call, even when no manager had to be created.
    BattleLayers::Apply();
}

bool KeepAliveManagers::Ready() {
    // Only these three flags count; the other managers are not waited for.
    return ServerDataProcessor::allDataReady && UserDataProcessor::allDataReady &&
           UnitPrefabAddressableManager::isDataReady;
}

} // namespace korvath
