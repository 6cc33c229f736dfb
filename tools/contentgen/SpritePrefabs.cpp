// The template of the local sprite manager: the keys of the game's own icons
// (currencies, unit types, rarities, skill kinds, buildings, loot boxes) and
// the colours of unit types and rarities, for every name the tables use.

#include <set>
#include <string>

#include <fmt/format.h>

#include "ContentGenerator.h"
#include "JsonText.h"
#include "Tuning.h"
#include "data/tables/TableSet.h"

namespace korvath::contentgen {

namespace {

using Json = JsonText::Json;

// The key is the descriptor's path without the "sprites/" prefix and the ".json" ending:
// "icon/coin" stands for sprites/icon/coin.json.
Json Sprite(const std::string& name, const std::string& key) { return {{"spriteName", name}, {"spriteContent", key}}; }

// Uses the same two keys as Sprite, but here spriteContent is an array of four numbers instead of
// a string.
Json Colour(const std::string& name, const tuning::Rgba& c) {
    return {{"spriteName", name}, {"spriteContent", Json::array({c[0], c[1], c[2], c[3]})}};
}

} // namespace

void ContentGenerator::AddSpriteManagerPrefab() {
    Json misc = Json::array(), types = Json::array(), typeColours = Json::array(), rarityIcons = Json::array(),
         frames = Json::array(), frameBGs = Json::array(), rarityColours = Json::array(), skills = Json::array(),
         buildings = Json::array(), boxes = Json::array();
    // AddSpriteDescriptors draws these six by hand, so a new name here needs an "icon/" drawing
    // there as well.
    for (const char* item : {"coin", "gem", "exp", "commonfrag", "explorepass", "trainingpass"})
        misc.push_back(Sprite(item, fmt::format("icon/{}", item)));
    for (const auto& t : tuning::kUnitTypeLooks) {
        types.push_back(Sprite(std::string(t.name), fmt::format("type/{}", t.name)));
        typeColours.push_back(Colour(std::string(t.name), t.colour));
    }
    // Added after the loop because it is not one of the unit type looks. It has an icon but no
    // entry in the colour list.
    types.push_back(Sprite("default", "type/default"));
    for (int r = 1; r <= int(tuning::kRarityColours.size()); ++r) {
        // The rank as text is the lookup name in all four rarity lists, which are filled together
        // and so cover the same ranks, starting at 1.
        const std::string name = std::to_string(r);
        rarityIcons.push_back(Sprite(name, fmt::format("rarity/{}", r)));
        frames.push_back(Sprite(name, fmt::format("frame/{}", r)));
        frameBGs.push_back(Sprite(name, fmt::format("framebg/{}", r)));
        rarityColours.push_back(Colour(name, tuning::kRarityColours[size_t(r - 1)]));
    }
    for (const char* kind : {"active", "passive"}) skills.push_back(Sprite(kind, fmt::format("skill/{}", kind)));
    for (const auto& b : tuning::kBuildings) buildings.push_back(Sprite(std::to_string(b.id), fmt::format("building/{}", b.id)));
    // Every box picture the loot box table names.
    const Json lootBoxes = Json::parse(files_[std::string("server_data/") + kLootBoxTableFile], nullptr, false);
    // Collected just as AddSpriteDescriptors does it, including 0 for a box without an id, so that
    // the keys listed here match the drawings made there. If the table does not parse, the box
    // list stays empty.
    std::set<int> spriteIDs;
    if (lootBoxes.is_object())
        for (const Json& box : lootBoxes.value("boxList", Json::array())) spriteIDs.insert(box.value("boxSpriteID", 0));
    for (int id : spriteIDs) boxes.push_back(Sprite(std::to_string(id), fmt::format("box/{}", id)));

    // Must come after the loops, as the lists are copied into the component at this point and
    // later additions would be lost.
    Json manager = {{"type", "LocalSpriteManager"},
                    {"miscIconList", misc},
                    {"missionIconList", Json::array()},
                    {"unitTypeIconList", types},
                    {"unitTypeColorList", typeColours},
                    {"unitRarityIconList", rarityIcons},
                    {"unitRarityFrameList", frames},
                    {"unitRarityFrameBGList", frameBGs},
                    {"unitRarityColorList", rarityColours},
                    {"skillTypeIconList", skills},
                    {"buildingIconList", buildings},
                    {"lootboxIconList", boxes}};
    // Json::array makes `components` a list even though it holds a single component.
    files_["prefabs/LocalSpriteManager.json"] =
        JsonText::PrintTemplate({{"name", "LocalSpriteManager"}, {"components", Json::array({manager})}});
}

} // namespace korvath::contentgen
