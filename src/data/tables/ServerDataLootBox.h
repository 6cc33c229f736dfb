#pragma once
// ServerDataLootBox: the loot boxes, their prize pools and the draw that
// turns a box into items. Every pool draw re-seeds the shared random
// generator from the clock, which moves every later draw of the game too.

#include <cstdint>
#include <string>
#include <vector>

#include "data/items/DefinitionManager.h"

namespace korvath {

class ServerDataLootBox {
public:
    struct itemProbabilityStruct {
        std::string itemDesc;     // label for the table's editors
        float itemChance = 0.0f;  // in [0, 1]
        DefinitionManager::Item item;

        static void Describe(auto& f) {
            f("itemDesc", &itemProbabilityStruct::itemDesc);
            f("itemChance", &itemProbabilityStruct::itemChance);
            f("item", &itemProbabilityStruct::item);
        }
        bool operator==(const itemProbabilityStruct&) const = default;
    };

    struct itemPoolStruct {
        std::string itemPoolDesc;  // label
        std::vector<itemProbabilityStruct> poolItems;

        static void Describe(auto& f) {
            f("itemPoolDesc", &itemPoolStruct::itemPoolDesc);
            f("poolItems", &itemPoolStruct::poolItems);
        }
        bool operator==(const itemPoolStruct&) const = default;
    };

    struct boxStruct {
        std::string boxDesc;  // label
        int32_t boxID = 0;
        int32_t boxSpriteID = 0;    // the box image is looked up by this number as decimal text
        int32_t boxOpenMinReq = 0;  // minutes a time-gated box needs to open
        std::vector<itemPoolStruct> itemPools;

        static void Describe(auto& f) {
            f("boxDesc", &boxStruct::boxDesc);
            f("boxID", &boxStruct::boxID);
            f("boxSpriteID", &boxStruct::boxSpriteID);
            f("boxOpenMinReq", &boxStruct::boxOpenMinReq);
            f("itemPools", &boxStruct::itemPools);
        }
        bool operator==(const boxStruct&) const = default;
    };

    std::vector<boxStruct> boxList;

    static void Describe(auto& f) { f("boxList", &ServerDataLootBox::boxList); }

    // One draw from each pool of the box, in pool order; a draw that won
    // nothing adds nothing. Empty with a warning for an unknown box.
    std::vector<DefinitionManager::Item> GetAllFinalizeItem(int32_t _boxID) const;
    // The same draw, giving the won entries with their labels and chances.
    std::vector<itemProbabilityStruct> GetAllFinalizeItem_WithProbability(int32_t _boxID) const;
    // -1 for box -1 (no box) without a search; 0 with a warning for an unknown box.
    int32_t GetBoxSpriteID(int32_t _boxID) const;
    // Minutes the box needs to open; 0 with a warning for an unknown box.
    float GetBoxOpenReqTime(int32_t _boxID) const;

    // One draw of one pool: the won entry, or an empty entry of type Nothing.
    static itemProbabilityStruct DrawPool(const itemPoolStruct& pool);
    // The seed a pool draw gives the shared generator: the low 32 bits of the
    // clock's ticks (100 ns since 0001-01-01) plus a draw from [-100, 100).
    static int32_t NextDrawSeed();

private:
    const boxStruct* Find(int32_t _boxID) const;
};

} // namespace korvath
