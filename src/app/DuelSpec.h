#pragma once
// DuelSpec: one side of a headless duel as designers write it on the command
// line, "101x4,401@5x2,602": squads of a unit identifier, each with an
// optional level and count.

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

class DuelSpec {
public:
    // Empty with the cause in `error` when the text is not a comma list of
    // ID, ID@LEVEL, IDxCOUNT or ID@LEVELxCOUNT with positive numbers.
    static std::optional<std::vector<DuelSquad>> Parse(std::string_view text, std::string& error);
};

} // namespace korvath
