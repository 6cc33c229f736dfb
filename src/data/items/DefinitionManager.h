#pragma once
// DefinitionManager: the kinds of items every reward list is made of, the item
// record itself, and the game's global settings such as the physics layer
// masks used for raycasts.

#include <cstdint>

#include "platform/core/GameObject.h"

namespace korvath {

class DefinitionManager : public Behaviour {
public:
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

    // The layer number of a mask with one layer set: log2 of the mask in
    // floating point, truncated (256 gives 8); -1 for an empty mask.
    static int GetLayer(int32_t _layerMask);
};

} // namespace korvath
