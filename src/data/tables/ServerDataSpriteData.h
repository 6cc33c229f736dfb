#pragma once
// ServerDataSpriteData: unit portraits, fragment icons and hero card art by
// unit identifier. An image is a sprite key of the content package ("" is no
// image); an entry with targetID -1 in the first two lists is the placeholder.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class ServerDataSpriteData {
public:
    struct spriteStruct {
        int32_t targetID = 0;
        std::string targetSprite;  // sprite key; "" for none

        static void Describe(auto& f) {
            f("targetID", &spriteStruct::targetID);
            f("targetSprite", &spriteStruct::targetSprite);
        }
        bool operator==(const spriteStruct&) const = default;
    };

    // The targetID of the placeholder entries.
    static constexpr int32_t kPlaceholderID = -1;

    std::vector<spriteStruct> unitSpriteList;
    std::vector<spriteStruct> fragmentSpriteList;
    std::vector<spriteStruct> unitTriSpriteList;

    static void Describe(auto& f) {
        f("unitSpriteList", &ServerDataSpriteData::unitSpriteList);
        f("fragmentSpriteList", &ServerDataSpriteData::fragmentSpriteList);
        f("unitTriSpriteList", &ServerDataSpriteData::unitTriSpriteList);
    }

    // A miss (no entry, or one without an image) warns and gives the placeholder ("" if none).
    std::string ReadUnitSprite(int32_t _unitID) const;
    std::string ReadFragmentSprite(int32_t _fragmentID) const;
    // A miss warns and gives "": hero card art has no placeholder.
    std::string ReadUnitTriSprite(int32_t _unitID) const;
};

} // namespace korvath
