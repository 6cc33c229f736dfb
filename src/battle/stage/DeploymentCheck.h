#pragma once
// DeploymentCheck: the rules a deployment meets before its battle starts: no
// unit the stage bans (by identifier, category or rarity), the cost and the
// unit limit kept, some unit placed; and the limit of heroes on the field.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/tables/ServerDataUnitStat.h"
#include "platform/core/Ref.h"

namespace korvath {

class LevelEditor;
class PlaceUnit_Floor;

struct DeploymentCheck {
    static constexpr int32_t kMaxHeroes = 3;

    // Why a start is refused, in the order the checks run.
    enum class Verdict { Start, ProhibitedUnit, OutOfCost, ExceedUnitLimit, NoUnit };

    // The stage's bans, as its text lists them (names in lower case).
    struct Bans {
        std::span<const int32_t> unitID;
        std::span<const std::string> categoryName;
        std::span<const std::string> rarityName;

        static Bans Of(const LevelEditor& stage);
    };

    // A unit as the bans see it: its identifier, category and rarity in lower case.
    struct Subject {
        int32_t unitID = 0;
        std::string category, rarity;

        // From the unit's level-1 table record, in any letter case.
        static Subject Of(const ServerDataUnitStat::unitStatStruct& levelOneRecord);
        // The unit on a deployment tile: the table's record of its identifier, the
        // category replaced by the type of the unit's own statistics when it has them.
        static Subject OnTile(const PlaceUnit_Floor& tile);
    };

    // The deployment as the start checks read it.
    struct Army {
        bool hasBan = false;
        int32_t nowCost = 0, maxCost = 0;
        int32_t nowUnitNum = 0, maxUnitNum = 0;
    };

    // The one ban rule: a ban by identifier, by category or by rarity.
    static bool IsBanned(const Bans& bans, const Subject& unit);
    static bool IsBanned(const LevelEditor& stage, const ServerDataUnitStat::unitStatStruct& levelOneRecord);
    // Whether a unit on any tile holding one is banned.
    static bool ArmyHasBan(const LevelEditor& stage, const std::vector<Ref<PlaceUnit_Floor>>& tiles);
    // Bans first, then the cost, then the unit limit; a start needs some cost placed.
    static Verdict Check(const Army& army);
};

} // namespace korvath
