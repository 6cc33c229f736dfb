#pragma once
// DefinitionManager: the kinds of items every reward list is made of, the item
// record itself, and the game's global settings (developer mode and the
// physics layer masks used for raycasts), kept by one long-lived manager.

#include <cstdint>

#include "platform/core/GameObject.h"

namespace korvath {

class DefinitionManager : public Behaviour {
public:
    static inline thread_local Ref<DefinitionManager> instance;

    // Stored as int32 in tables and files.
    enum class ItemType : int32_t {
        Nothing = 0,
        Exp = 1,
        Coin = 2,
        Gem = 3,
        Fragment = 4,
        CommonFragment = 5,
        ExplorePass = 6,
        TrainingPass = 7,
    };

    struct Item {
        ItemType itemType = ItemType::Nothing;
        int32_t fragID = 0;  // unit identifier of a Fragment item; not read for other types
        int32_t itemCount = 0;

        static void Describe(auto& f) {
            f("itemType", &Item::itemType);
            f("fragID", &Item::fragID);
            f("itemCount", &Item::itemCount);
        }
        bool operator==(const Item&) const = default;
    };

    // Developer mode: the developer panels show and analytics events are not sent.
    bool isDebugMode = false;
    // Raycast layers of the tappable buildings of the main menu.
    int32_t layerMask_mainmenuBuildings = 0;
    // Raycast layers of the battle ground.
    int32_t layerMask_gameplayGround = 0;
    int32_t layerMask_gameplayUnit = 0;
    int32_t layerMask_gameplayUnitFlag = 0;
    int32_t layerMask_gameplayCosmetic = 0;
    int32_t layerMask_gameplaySkill = 0;
    // Raycast layers of the ground the menu cameras are dragged on.
    int32_t layerMask_commonDragCameraGround = 0;

    static void Describe(auto& f) {
        f("isDebugMode", &DefinitionManager::isDebugMode);
        f("layerMask_mainmenuBuildings", &DefinitionManager::layerMask_mainmenuBuildings);
        f("layerMask_gameplayGround", &DefinitionManager::layerMask_gameplayGround);
        f("layerMask_gameplayUnit", &DefinitionManager::layerMask_gameplayUnit);
        f("layerMask_gameplayUnitFlag", &DefinitionManager::layerMask_gameplayUnitFlag);
        f("layerMask_gameplayCosmetic", &DefinitionManager::layerMask_gameplayCosmetic);
        f("layerMask_gameplaySkill", &DefinitionManager::layerMask_gameplaySkill);
        f("layerMask_commonDragCameraGround", &DefinitionManager::layerMask_commonDragCameraGround);
    }

    // The first instance is kept across scene loads; a later one destroys
    // itself without a word.
    void Awake() override;

    // The layer number of a mask with one layer set: log2 of the mask in
    // floating point, truncated (256 gives 8); -1 for an empty mask.
    static int GetLayer(int32_t _layerMask);
};

} // namespace korvath
