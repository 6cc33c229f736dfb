#pragma once
// LocalSpriteManager: the images that ship with the game itself rather than
// with the downloaded content (item icons, unit type and rarity images and
// colours, skill, building, loot-box and mission icons), looked up by name.
// An image is a sprite key ("icon/coin"); "" is no image.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "data/items/DefinitionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class LocalSpriteManager : public Behaviour {
public:
    static inline thread_local Ref<LocalSpriteManager> instance;

    struct spriteStruct {
        std::string spriteName;
        std::string spriteContent;  // sprite key
        static void Describe(auto& f) {
            f("spriteName", &spriteStruct::spriteName);
            f("spriteContent", &spriteStruct::spriteContent);
        }
    };
    struct colorStruct {
        std::string spriteName;
        glm::vec4 spriteContent{0, 0, 0, 1};  // red, green, blue, alpha
        static void Describe(auto& f) {
            f("spriteName", &colorStruct::spriteName);
            f("spriteContent", &colorStruct::spriteContent);
        }
    };

    std::vector<spriteStruct> miscIconList;
    std::vector<spriteStruct> missionIconList;
    std::vector<spriteStruct> unitTypeIconList;
    std::vector<colorStruct> unitTypeColorList;
    std::vector<spriteStruct> unitRarityIconList;
    std::vector<spriteStruct> unitRarityFrameList;
    std::vector<spriteStruct> unitRarityFrameBGList;
    std::vector<colorStruct> unitRarityColorList;
    std::vector<spriteStruct> skillTypeIconList;
    std::vector<spriteStruct> buildingIconList;
    std::vector<spriteStruct> lootboxIconList;

    static void Describe(auto& f) {
        f("miscIconList", &LocalSpriteManager::miscIconList);
        f("missionIconList", &LocalSpriteManager::missionIconList);
        f("unitTypeIconList", &LocalSpriteManager::unitTypeIconList);
        f("unitTypeColorList", &LocalSpriteManager::unitTypeColorList);
        f("unitRarityIconList", &LocalSpriteManager::unitRarityIconList);
        f("unitRarityFrameList", &LocalSpriteManager::unitRarityFrameList);
        f("unitRarityFrameBGList", &LocalSpriteManager::unitRarityFrameBGList);
        f("unitRarityColorList", &LocalSpriteManager::unitRarityColorList);
        f("skillTypeIconList", &LocalSpriteManager::skillTypeIconList);
        f("buildingIconList", &LocalSpriteManager::buildingIconList);
        f("lootboxIconList", &LocalSpriteManager::lootboxIconList);
    }

    // Builds the lookup tables from the lists when this becomes the instance.
    void Awake() override;

    // The misc image of an item type; Nothing, Fragment and unknown types have
    // none and log nothing (fragment images come from the sprite table).
    static std::string ReadItemSprite(DefinitionManager::ItemType _itemType);

    // Name lookups. A miss logs the manager's warning with the name as passed
    // and returns "" (or the fallback said below). Without a manager every
    // lookup misses.
    static std::string ReadMiscSprite(std::string_view _spriteName);
    static std::string ReadMissionTypeSprite(std::string_view _spriteName);
    // Key lower-cased; a miss gives the image named "default".
    static std::string ReadUnitTypeSprite(std::string_view _spriteName);
    // Key lower-cased; a miss gives opaque black.
    static glm::vec4 ReadUnitTypeColor(std::string_view _spriteName);
    static std::string ReadUnitRarityIconSprite(std::string_view _spriteName);
    static std::string ReadUnitFrameSprite(std::string_view _spriteName);
    static std::string ReadUnitFrameBGSprite(std::string_view _spriteName);
    // A miss gives opaque black.
    static glm::vec4 ReadUnitRarityColor(std::string_view _spriteName);
    static std::string ReadSkillTypeSprite(std::string_view _spriteName);
    static std::string ReadBuildingSprite(std::string_view _spriteName);
    static std::string ReadLootBoxSprite(std::string_view _spriteName);

private:
    template <class V> using Table = std::map<std::string, V, std::less<>>;

    Table<std::string> miscIconDict;
    Table<glm::vec4> unitTypeColorDict;
    Table<std::string> missionIconDict;
    Table<std::string> unitTypeIconDict;
    Table<std::string> unitRarityFrameDict;
    Table<std::string> unitRarityFrameBGDict;
    Table<std::string> unitRarityIconDict;
    Table<glm::vec4> unitRarityColorDict;
    Table<std::string> skillTypeIconDict;
    Table<std::string> buildingIconDict;
    Table<std::string> lootboxIconDict;

    void BuildTables();
    template <class V>
    static V Lookup(Table<V> LocalSpriteManager::*table, std::string_view key, std::string_view name,
                    std::string_view warning, V miss);
};

} // namespace korvath
