#pragma once
// DuelSpec: one side of a headless duel as designers write it on the command
// line, "101x4,401@5x2,602": squads of a unit identifier, each with an
// optional level and count; and who casts hero skills in a headless battle.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

struct DuelSquad {
    int32_t unitID = 0;
    std::optional<int32_t> level;  // none: the album's level for allies, 1 for enemies
    int32_t count = 1;
    bool operator==(const DuelSquad&) const = default;
};

// Who casts hero skills in a headless battle (`--cast`).
enum class HeroCast : int32_t {
    None = 0,  // nobody: every hero's skill stays unused, so results compare with skill-free runs
    Auto,      // as the game under the "AutoSkill" preference: the player's cards cast at their
               // heroes' targets, enemy heroes cast by themselves
};

class DuelSpec {
public:
    // Empty with the cause in `error` when the text is not a comma list of
    // ID, ID@LEVEL, IDxCOUNT or ID@LEVELxCOUNT with positive numbers.
    static std::optional<std::vector<DuelSquad>> Parse(std::string_view text, std::string& error);
    // "none" or "auto"; empty otherwise.
    static std::optional<HeroCast> ParseCast(std::string_view text);
};

} // namespace korvath
