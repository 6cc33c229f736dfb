#pragma once
// StageLayout: the layout text of one main stage, its reader and its writer.
// The text is lines of comma-separated cells: the 18 by 18 enemy grid, the
// rule, limit, reward and ban lines, the deployment-tile map and the enemy
// statistics overrides. Parse reads what it can and returns every fault with
// its line, so stage setup refuses a bad text and the content check lists them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvath {

// Why (part of) a stage text cannot be read.
struct StageLayoutFault {
    enum class Kind {
        NoText,       // no lines at all
        TooFewLines,  // `has` lines, `needs` wanted
        TooFewCells,  // the line has `has` cells, `needs` wanted
        NotANumber,   // the number cell `cell` holds `text`
    };
    Kind kind = Kind::NoText;
    int32_t line = -1;  // from 0; -1 when no single line is to blame
    int32_t cell = -1;  // NotANumber only
    int32_t has = 0, needs = 0;
    std::string text;   // NotANumber: the cell, without the line's carriage return
    std::string cause;  // "maxCost \"abc\" is not a number", "3 cells, at least 18 needed", ...
    // A blank line from line 40 on (what a final line feed leaves): outside the
    // format's shape, yet stage setup reads past it.
    bool readPast = false;

    // "Stage <n>: line <l>: <cause>" (without the line part when line is -1).
    std::string Message(int32_t stage) const;
    bool operator==(const StageLayoutFault&) const = default;
};

struct StageLayout {
    // Lines and cells of the format, counted from 0.
    static constexpr int kGridSize = 18;  // lines 0 to 17, cells 0 to 17
    static constexpr size_t kRuleLine = 19;
    static constexpr size_t kRuleCell = 7;
    static constexpr size_t kTargetCell = 12;  // read under "killTarget"
    static constexpr size_t kTimeCell = 15;    // read under "timer"
    static constexpr size_t kMaxCostLine = 20;
    static constexpr size_t kUnitLevelLine = 21;
    static constexpr size_t kMapLine = 22;
    static constexpr size_t kGameModeLine = 23;
    static constexpr size_t kBgmLine = 24;
    static constexpr size_t kChestLine = 25;
    static constexpr size_t kBonusCoinLine = 26;
    static constexpr size_t kBonusExpLine = 27;
    static constexpr size_t kValueCell = 7;  // the value of lines 20 to 27
    static constexpr size_t kUnitLimitLine = 28;
    static constexpr size_t kUnitLimitCell = 3;
    static constexpr size_t kBanIDLine = 29;
    static constexpr size_t kBanCategoryLine = 30;
    static constexpr size_t kBanRarityLine = 31;
    static constexpr size_t kFirstListCell = 3;    // the first entry of a ban line
    static constexpr size_t kUnreadListCells = 3;  // a ban line's last cells, never read
    static constexpr size_t kFirstTileLine = 33;
    static constexpr size_t kLastTileLine = 38;
    static constexpr size_t kMinLines = 39;
    static constexpr size_t kFirstOverrideLine = 40;
    static constexpr size_t kOverrideUnitCell = 3;
    static constexpr size_t kOverrideLevelCell = 4;
    static constexpr size_t kFirstMultiplierCell = 5;  // lives, attack, defence, attack speed, move speed
    static constexpr size_t kOverrideCells = 10;

    using Grid = std::array<std::array<int32_t, kGridSize>, kGridSize>;

    // One enemy statistics override line.
    struct UnitOverride {
        int32_t line = 0;  // where it came from, for reports
        int32_t unitID = 0;
        int32_t level = 0;
        float hp = 1, atk = 1, def = 1, atkSpd = 1, moveSpd = 1;
        bool operator==(const UnitOverride&) const = default;
    };

    Grid unitArray{};  // by row (line), then column (cell); 0 is no unit
    std::string gamerule;
    int32_t time = 0;     // under "timer"
    std::string target;   // under "killTarget"
    int32_t maxCost = 100;
    int32_t unitBaseLevel = 1;
    std::string map;
    std::string gameMode;
    std::string bgm_sound;
    int32_t chest_id = -1;  // -1: no loot box
    int32_t bonus_coin = 0;
    int32_t bonus_EXP = 0;
    int32_t banUnitCount = 0;  // the stage's own unit limit when above 0
    // Read as n - 3 entries from a line of n cells; unread entries stay 0 or "".
    std::vector<int32_t> banUnitID;
    std::vector<std::string> banUnitCategoryName;  // lower case
    std::vector<std::string> banUnitRarityName;    // lower case
    std::vector<std::string> allyFloorArry;        // entry k-1 is deployment tile k; "x" bans it
    std::vector<UnitOverride> overrides;

    struct Parsed;
    // Reads the lines (carriage returns may remain). A cell or line at fault
    // keeps its field's default, and the reading goes on past it.
    static Parsed Parse(const std::vector<std::string>& lines);

    // The text of the layout, lines joined by line feeds, every label in cell
    // 0. Ban lists are written as given, followed by the three unread cells;
    // the tile map six entries to a line.
    static std::string Write(const StageLayout& layout);

    // The loot box cell alone (line 25, cell 7); -1 when the text is too
    // short or the cell holds no whole number.
    static int32_t ReadChest(const std::vector<std::string>& lines);
};

struct StageLayout::Parsed {
    StageLayout layout;
    std::vector<StageLayoutFault> faults;  // in the order stage setup meets them

    // The first fault that stops a stage setup; null when the text can be set up.
    const StageLayoutFault* Refusal() const;
};

} // namespace korvath
