#pragma once
// ServerDataAlbum: the skins each unit can wear in the album.

#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

class ServerDataAlbum {
public:
    struct unitSkinDataStruct {
        int32_t skinID = 0;
        std::string skinName;

        static void Describe(auto& f) {
            f("skinID", &unitSkinDataStruct::skinID);
            f("skinName", &unitSkinDataStruct::skinName);
        }
        bool operator==(const unitSkinDataStruct&) const = default;
    };

    struct unitAlbumDataStruct {
        int32_t unitID = 0;
        std::vector<unitSkinDataStruct> unitSkins;

        static void Describe(auto& f) {
            f("unitID", &unitAlbumDataStruct::unitID);
            f("unitSkins", &unitAlbumDataStruct::unitSkins);
        }
        bool operator==(const unitAlbumDataStruct&) const = default;
    };

    std::vector<unitAlbumDataStruct> unitAlbumDataList;

    static void Describe(auto& f) { f("unitAlbumDataList", &ServerDataAlbum::unitAlbumDataList); }

    // 0 with a warning when the unit has no album record.
    int32_t ReadUnitSkinCount(int32_t _unitID) const;
    // The table's own list; empty with a warning when the unit has no album record.
    const std::vector<unitSkinDataStruct>& ReadUnitSkinList(int32_t _unitID) const;

private:
    const unitAlbumDataStruct* Find(int32_t _unitID) const;
};

} // namespace korvath
