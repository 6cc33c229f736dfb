/*
 * Answers name lookups for images and colours from maps built out of configured lists. Awake
 * claims the single instance and then fills one map per list, so the lists must be complete before
 * it runs. The static Read functions hand Lookup a pointer to the wanted map; it searches the
 * current instance, or logs a warning and returns the caller's miss value. The instance is
 * thread_local, so lookups on a thread without one miss.
 */
#include "data/time/LocalSpriteManager.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Singleton.h"
#include "platform/log/Log.h"
#include "platform/text/TextCells.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(LocalSpriteManager);

namespace {

constexpr glm::vec4 kOpaqueBlack{0, 0, 0, 1};

// Names within a list are unique; a repeated one is a fault of the
// configuration, and the first entry keeps the name.
template <class Entry, class V>
void Fill(std::map<std::string, V, std::less<>>& table, const std::vector<Entry>& list, std::string_view listName) {
    // emplace leaves an existing key alone and reports false, so a second "coin" entry changes
    // nothing but the log. Contents are copied, so later edits of a list do not reach its map.
    for (const Entry& e : list)
        if (!table.emplace(e.spriteName, e.spriteContent).second)
            Log::Warning("Local sprite manager: ", listName, " names \"", e.spriteName, "\" twice; the first is kept");
}

} // namespace

void LocalSpriteManager::Awake() {
    // A manager that fails the claim returns here with its maps still empty.
    if (!ClaimSingleton(*this, "LocalSpriteManager already exsists, destorying object!")) return;
    BuildTables();
}

// Names are stored exactly as listed. The maps are not cleared first, so a second run would warn
// about every entry and keep the old contents.
void LocalSpriteManager::BuildTables() {
    Fill(miscIconDict, miscIconList, "miscIconList");
    Fill(unitTypeColorDict, unitTypeColorList, "unitTypeColorList");
    Fill(missionIconDict, missionIconList, "missionIconList");
    Fill(unitTypeIconDict, unitTypeIconList, "unitTypeIconList");
    Fill(unitRarityFrameDict, unitRarityFrameList, "unitRarityFrameList");
    Fill(unitRarityFrameBGDict, unitRarityFrameBGList, "unitRarityFrameBGList");
    Fill(unitRarityIconDict, unitRarityIconList, "unitRarityIconList");
    Fill(unitRarityColorDict, unitRarityColorList, "unitRarityColorList");
    Fill(skillTypeIconDict, skillTypeIconList, "skillTypeIconList");
    Fill(buildingIconDict, buildingIconList, "buildingIconList");
    Fill(lootboxIconDict, lootboxIconList, "lootboxIconList");
}

// key is what is searched and name is what the warning shows; they differ where the caller
// lower-cases. The pointer to member lets static callers choose a map before it is known whether
// an instance exists.
template <class V>
V LocalSpriteManager::Lookup(Table<V> LocalSpriteManager::*table, std::string_view key, std::string_view name,
                             std::string_view warning, V miss) {
    if (instance) {
        const Table<V>& t = instance.get()->*table;
        if (auto it = t.find(key); it != t.end()) return it->second;
    }
    Log::Warning(warning, name);
    return miss;
}

std::string LocalSpriteManager::ReadItemSprite(DefinitionManager::ItemType _itemType) {
    using T = DefinitionManager::ItemType;
    // The names used here must be in miscIconList: Coin searches for "coin", and if that entry is
    // absent the warning comes from ReadMiscSprite.
    switch (_itemType) {
        case T::Exp: return ReadMiscSprite("exp");
        case T::Coin: return ReadMiscSprite("coin");
        case T::Gem: return ReadMiscSprite("gem");
        case T::CommonFragment: return ReadMiscSprite("commonfrag");
        case T::ExplorePass: return ReadMiscSprite("explorepass");
        case T::TrainingPass: return ReadMiscSprite("trainingpass");
        default: return "";
    }
}

std::string LocalSpriteManager::ReadMiscSprite(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::miscIconDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have Misc sprite of name: ", std::string());
}

std::string LocalSpriteManager::ReadMissionTypeSprite(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::missionIconDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have Mission icon sprite of name: ", std::string());
}

std::string LocalSpriteManager::ReadUnitTypeSprite(std::string_view _spriteName) {
    // Fetched before the search because Lookup takes its miss value as an argument. Without a
    // "default" entry it stays "", and using it does not suppress the warning.
    std::string fallback;
    if (instance)
        if (auto it = instance->unitTypeIconDict.find("default"); it != instance->unitTypeIconDict.end())
            fallback = it->second;
    // Only the key is lower-cased: "Archer" is searched as "archer" but logged as passed. An entry
    // of unitTypeIconList with a capital in its name can therefore not be found.
    return Lookup(&LocalSpriteManager::unitTypeIconDict, LowerCase(_spriteName), _spriteName,
                  "Local sprite manager: does not have Unit Type sprite of name: ", fallback);
}

// Opaque black may also be a listed colour, so only the log tells a miss from a hit.
glm::vec4 LocalSpriteManager::ReadUnitTypeColor(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::unitTypeColorDict, LowerCase(_spriteName), _spriteName,
                  "Local sprite manager: does not have Unit category color of name: ", kOpaqueBlack);
}

// Unlike unit types, rarity names are searched with their case as passed, so they must match the
// list's spelling.
std::string LocalSpriteManager::ReadUnitRarityIconSprite(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::unitRarityIconDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have Unit rarity icon sprite of name: ", std::string());
}

std::string LocalSpriteManager::ReadUnitFrameSprite(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::unitRarityFrameDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have Unit frame sprite of name: ", std::string());
}

// Frames and their backgrounds are separate maps, so a name can be found in one and missed in the
// other.
std::string LocalSpriteManager::ReadUnitFrameBGSprite(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::unitRarityFrameBGDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have Unit frame BG sprite of name: ", std::string());
}

glm::vec4 LocalSpriteManager::ReadUnitRarityColor(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::unitRarityColorDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have Unit rarity color of name: ", kOpaqueBlack);
}

std::string LocalSpriteManager::ReadSkillTypeSprite(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::skillTypeIconDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have Skill type sprite of name: ", std::string());
}

std::string LocalSpriteManager::ReadBuildingSprite(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::buildingIconDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have building sprite of name: ", std::string());
}

// The case must match lootboxIconList exactly, as no lower-casing is done here.
std::string LocalSpriteManager::ReadLootBoxSprite(std::string_view _spriteName) {
    return Lookup(&LocalSpriteManager::lootboxIconDict, _spriteName, _spriteName,
                  "Local sprite manager: does not have lootbox sprite of name: ", std::string());
}

} // namespace korvath
