/*
 * Turns the tuning tables into the files of a content package, held in memory as a map from
 * relative path to text. Generate runs the Add steps in order: AddUnits comes first because it
 * fills units_, which the stages, loot boxes, sprites and album then read. Problems gather in
 * errors_, and a single one empties the whole result. Write puts such a map on disk, and
 * Differences compares it with what is there; both use GeneratedOnDisk to find leftover files.
 */
#include "ContentGenerator.h"

// Sections: helpers; units and skills; upgrades and buildings; stages; loot
// boxes; sprites and album; missions, shop, status and login; files.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>

#include <fmt/format.h>

#include "JsonText.h"
#include "StageText.h"
#include "Tuning.h"
#include "data/tables/ServerDataAlbum.h"
#include "data/tables/ServerDataBuildingLvEconRequirement.h"
#include "data/tables/ServerDataDailyLoginReward.h"
#include "data/tables/ServerDataLootBox.h"
#include "data/tables/ServerDataMission.h"
#include "data/tables/ServerDataServerStatus.h"
#include "data/tables/ServerDataShop.h"
#include "data/tables/ServerDataSkillData.h"
#include "data/tables/ServerDataSpriteData.h"
#include "data/tables/ServerDataStageData.h"
#include "data/tables/ServerDataUnitLvEconRequirement.h"
#include "data/tables/TableSet.h"

namespace korvath::contentgen {
namespace {

namespace fs = std::filesystem;
using Item = DefinitionManager::Item;
using ItemType = DefinitionManager::ItemType;
using Unit = ServerDataUnitStat::unitStatStruct;

constexpr const char* kServerData = "server_data/";
// Squad blocks on a stage grid, and so the most squads an enemy army fields.
constexpr int kMaxSquads = 16;

// ---------------------------------------------------------------- helpers

int RoundTo(double value, int step) { return int(std::lround(value / step)) * step; }
// Halves round away from zero: 2.25 becomes 22.5, then 23, and comes out as 2.3.
float RoundTenth(double value) { return float(std::lround(value * 10.0)) / 10.0f; }

// The hundreds of a unit ID select its category row: 101 gives index 0 and 602 gives index 5. The
// ID must be at least 100 and its hundred must have a row, since nothing checks the index.
const tuning::CategoryBase& BaseOf(int unitID) { return tuning::kCategoryBase[size_t(unitID / 100 - 1)]; }

// Units outside 100 to 699 still get stats and a unit sprite, but no fragment sprite, no album
// entry and no place in the loot boxes.
bool IsCollectable(int unitID) { return unitID >= 100 && unitID < 700; }

// Shares (any positive total) as whole weights out of kChanceUnits, by the
// largest remainder, so the chances add up to exactly 1.
std::vector<int> Weights(const std::vector<double>& shares) {
    // With 100 units to hand out, three equal shares come to 33.33 each and are floored to 33,
    // which uses 99. The last unit goes to the first entry because the remainders tie, giving 34,
    // 33 and 33. There must be at least one share, as the last loop takes a modulus by their
    // number.
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    std::vector<int> weights(shares.size());
    std::vector<std::pair<double, size_t>> remainders;
    int used = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        double exact = shares[i] / total * tuning::kChanceUnits;
        weights[i] = int(std::floor(exact));
        used += weights[i];
        remainders.push_back({exact - weights[i], i});
    }
    // Ties go to the earlier entry, so the result never depends on sort stability.
    std::sort(remainders.begin(), remainders.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    // Each floor drops less than one unit, so the shortfall is normally smaller than the number of
    // entries and an entry gains one unit at most. The modulo keeps the index in range should
    // floating-point error add to the shortfall.
    for (size_t i = 0; used < tuning::kChanceUnits; ++i, ++used) ++weights[remainders[i % remainders.size()].second];
    return weights;
}

float Chance(double share) { return float(std::lround(share * tuning::kChanceUnits)) / float(tuning::kChanceUnits); }

// The fragment ID names the unit whose fragments the item holds. Coins, gems and common fragments
// leave it at 0.
Item MakeItem(ItemType type, int count, int fragID = 0) {
    Item item;
    item.itemType = type;
    item.itemCount = count;
    item.fragID = fragID;
    return item;
}

ServerDataLootBox::itemProbabilityStruct Entry(std::string desc, float chance, Item item) {
    ServerDataLootBox::itemProbabilityStruct e;
    e.itemDesc = std::move(desc);
    e.itemChance = chance;
    e.item = item;
    return e;
}

} // namespace

// ---------------------------------------------------------------- units and skills

void ContentGenerator::AddUnits() {
    // Roster units are scaled from their category's base row, while the enemy-only units further
    // down bring their own numbers. Both kinds end up in units_, in table order.
    for (const tuning::UnitTuning& t : tuning::kRoster) {
        const tuning::CategoryBase& base = BaseOf(t.id);
        // Power grows in proportion to cost and by a fixed factor for each rarity step above the
        // base. Both hp and atk take its square root, so their product follows the power. At twice
        // the base cost and equal rarity, power is 2 and each of the two grows by about 1.41.
        const double power = double(t.cost) / base.baseCost * std::pow(tuning::kRarityPowerStep, t.rarity - base.baseRarity);
        const double size = std::sqrt(power);
        Unit u;
        u.unitID = t.id;
        u.cost = t.cost;
        u.levelMultiplier = base.category == "Hero" ? tuning::kHeroLevelMultiplier : tuning::kLevelMultiplier[size_t(t.rarity - 1)];
        // Rounded to the nearest multiple of 5: 141.4 / 5 is 28.28, which rounds to 28 and gives
        // 140.
        u.hp = float(RoundTo(base.hp * size * t.hpMul, 5));
        u.atk = int(std::lround(base.atk * size * t.atkMul));
        u.def = base.def + (t.rarity - base.baseRarity) * tuning::kDefencePerRarity + t.defAdd;
        u.atkSpd = base.atkSpd;
        u.atkRange = base.atkRange;
        u.moveSpd = base.moveSpd;
        u.groupSize = base.groupSize;
        // With 500 hp, 40 atk and an atkSpd of 2 this is 20000 / 2 / 1000 = 10.0. As atkSpd is a
        // divisor, it must not be 0, and a larger value lowers the power.
        u.unitPower = RoundTenth(u.hp * u.atk / u.atkSpd / 1000.0);
        u.unitGroupPower = RoundTenth(double(u.unitPower) * u.groupSize);
        u.animationDelay = base.animationDelay;
        u.groupLv = 1;
        u.unitName = t.name;
        u.unitDesc = t.desc;
        u.unitCategory = base.category;
        u.unitRarity = std::to_string(t.rarity);
        u.unitFeatures = t.features;
        // The count follows the highest filled slot, not the number of skills set. An active skill
        // alone would therefore still count as 3, which is why the two checks below record a gap
        // in the slots as an error.
        u.skillCount = t.active ? 3 : t.passive2 ? 2 : t.passive1 ? 1 : 0;
        u.skillActiveID = t.active;
        u.skillPassive_1ID = t.passive1;
        u.skillPassive_2ID = t.passive2;
        if (t.active && !(t.passive1 && t.passive2))
            errors_.push_back(fmt::format("unit {}: an active skill needs both passives (skill count 3)", t.id));
        if (!t.passive1 && t.passive2) errors_.push_back(fmt::format("unit {}: passive 2 without passive 1", t.id));
        units_.push_back(u);
    }
    for (const tuning::FixedUnit& t : tuning::kEnemyOnly) {
        // These stats are taken as written, without scaling from a base row. The skill fields are
        // not touched and keep the defaults of Unit. With a group size of 1 the unit and group
        // power are equal, and PlanChapterStage leaves such units out of its squad count.
        Unit u;
        u.unitID = t.id;
        u.cost = t.cost;
        u.levelMultiplier = t.category == "Siege" || t.category == "Building" ? 0.06f : 0.0f;
        u.hp = t.hp;
        u.atk = t.atk;
        u.def = t.def;
        u.atkSpd = t.atkSpd;
        u.atkRange = t.atkRange;
        u.moveSpd = t.moveSpd;
        u.groupSize = 1;
        u.unitPower = RoundTenth(u.hp * u.atk / u.atkSpd / 1000.0);
        u.unitGroupPower = u.unitPower;
        u.animationDelay = t.animationDelay;
        u.groupLv = 1;
        u.unitName = t.name;
        u.unitDesc = t.desc;
        u.unitCategory = t.category;
        u.unitRarity = "1";
        u.unitFeatures = t.features;
        units_.push_back(u);
    }
    ServerDataUnitStat table;
    table.unitStatList = units_;
    AddTable(kUnitStatTableFile, table);
}

void ContentGenerator::AddSkills() {
    // One builder serves the active and the passive list. Names, descriptions and cooldowns get
    // three entries each, so the same level index fits all of them. The cooldown does not change
    // with the level.
    auto build = [](const std::vector<tuning::SkillTuning>& list) {
        std::vector<ServerDataSkillData::skillDataStruct> out;
        static constexpr const char* kLevelSuffix[] = {"", " II", " III"};
        for (const tuning::SkillTuning& t : list) {
            ServerDataSkillData::skillDataStruct s;
            s.skillID = t.id;
            s.castMethod = t.castMethod;
            for (size_t level = 0; level < 3; ++level) {
                s.skillName.push_back(fmt::format("{}{}", t.name, kLevelSuffix[level]));
                // The text comes from tuning data, so fmt cannot check it at compile time, and a
                // malformed placeholder throws at run time. A text such as "Deals {} damage" with
                // the value 20 becomes "Deals 20 damage".
                s.skillDesc.push_back(fmt::format(fmt::runtime(t.desc), t.value[level]));
                s.skillCD.push_back(t.cooldown);
            }
            out.push_back(std::move(s));
        }
        return out;
    };
    ServerDataSkillData table;
    table.activeSkillDataList = build(tuning::kActives);
    table.passiveSkillDataList = build(tuning::kPassives);
    AddTable(kSkillDataTableFile, table);
}

// ---------------------------------------------------------------- upgrades and buildings

void ContentGenerator::AddUnitUpgrades() {
    // Here 0 means that no gating building has been found yet, so the first cap replaces it. If
    // none turns up it stays 0, and the clamp below then makes each building requirement 0.
    int gateCap = 0;  // the lowest cap of a building that gates a unit category
    for (const auto& b : tuning::kBuildings)
        if (!b.categories.empty()) gateCap = gateCap == 0 ? b.cap : std::min(gateCap, b.cap);
    ServerDataUnitLvEconRequirement table;
    for (int rarity = 1; rarity <= 5; ++rarity) {
        ServerDataUnitLvEconRequirement::unitLvEconRequirementDataStruct r;
        r.unitRarity = std::to_string(rarity);
        // Index = the current level; there is no level 0, and the top level has no upgrade.
        for (int level = 0; level <= tuning::kMaxUnitLevel; ++level) {
            // All three lists get their -1 together, so each keeps kMaxUnitLevel + 1 entries and
            // the level stays a valid index into them.
            if (level == 0 || level == tuning::kMaxUnitLevel) {
                r.fragmentRequirement.push_back(-1);
                r.coinRequirement.push_back(-1);
                r.buildingLevelRequirement.push_back(-1);
                continue;
            }
            const size_t i = size_t(rarity - 1);
            // Fragments grow linearly with the level. A base of 10 and a growth of 0.5 give 10 at
            // level 1 and 10 * (1 + 0.5 * 2) = 20 at level 3.
            r.fragmentRequirement.push_back(
                int(std::lround(tuning::kFragmentBase[i] * (1.0 + tuning::kFragmentGrowth * (level - 1)))));
            // Coins follow a power of the level instead. A base of 100 and an exponent of 1.5 give
            // 100 at level 1 and 800 at level 4, rounded to tens.
            r.coinRequirement.push_back(RoundTo(tuning::kCoinBase[i] * std::pow(level, tuning::kCoinExponent), 10));
            // Integer division asks for one more building level every two unit levels: with an
            // offset of 1, levels 3 and 4 both need building level 2. The row is shared by all
            // categories, so the clamp uses the lowest cap to keep the requirement within reach of
            // each gating building.
            r.buildingLevelRequirement.push_back(
                std::clamp((level + tuning::kBuildingGateOffset[i]) / 2, 0, gateCap));
        }
        table.unitLvEconRequirementList.push_back(std::move(r));
    }
    AddTable(kUnitLvEconRequirementTableFile, table);
}

void ContentGenerator::AddBuildings() {
    ServerDataBuildingLvEconRequirement table;
    for (size_t i = 0; i < tuning::kBuildings.size(); ++i) {
        const tuning::BuildingTuning& t = tuning::kBuildings[i];
        // An ID that differs from its position in the table is recorded as an error, and Generate
        // then returns no files.
        if (t.id != int(i)) errors_.push_back(fmt::format("building {} must be at index {}", t.id, i));
        ServerDataBuildingLvEconRequirement::buildingLvEconRequirementDataStruct b;
        b.buildingName = t.name;
        b.buildingID = t.id;
        for (auto c : t.categories) b.compatibleUnitCategory.emplace_back(c);
        // Index = the current level, as with units, but buildings start at level 0 and the list
        // stops before the cap. The entry at index 2 is thus the price of going from level 2 to 3.
        for (int level = 0; level < t.cap; ++level) {
            b.coinRequirement.push_back(RoundTo(t.coinBase * std::pow(t.coinGrowth, level), 10));
            b.playerLevelRequirement.push_back(1 + tuning::kBuildingPlayerLevelPerLevel * level);
            // The keep gates the others: their next level needs the keep at that level.
            b.baseLevelRequirement.push_back(t.id == 0 ? 0 : level + 1);
            // The minutes grow by a constant factor from the first value to the last, as f runs
            // from 0 to 1. A cap of 3 with 10 and 1000 minutes gives 10, 100 and 1000. The test
            // for a cap of 1 avoids dividing 0 by 0, and firstMinutes must not be 0.
            const double f = t.cap > 1 ? double(level) / (t.cap - 1) : 0.0;
            b.levelUpMins.push_back(
                int(std::lround(t.firstMinutes * std::pow(double(t.lastMinutes) / t.firstMinutes, f))));
            b.buildingDesc.push_back(fmt::format("{} Level {} of {}.", t.desc, level + 1, t.cap));
            b.buildingUsage.push_back(fmt::format(fmt::runtime(t.usage), level + 1));
        }
        table.buildingLvRequirementDataList.push_back(std::move(b));
    }
    AddTable(kBuildingLvEconRequirementTableFile, table);
}

// ---------------------------------------------------------------- stages

namespace {

int MaxCost(int stage) {
    constexpr int kFirst = ServerDataStageData::kFirstStage, kLast = ServerDataStageData::kLastStage;
    // The fraction is 0 at the first stage and 1 at the last, so both end values are met exactly
    // before rounding. With limits of 10 and 110 and a curve of 2, the halfway point gives 10 +
    // 100 * 0.25 = 35. A curve above 1 puts more of the growth into the late stages.
    const double f = double(stage - kFirst) / (kLast - kFirst);
    return int(std::lround(tuning::kFirstMaxCost + (tuning::kLastMaxCost - tuning::kFirstMaxCost) *
                                                       std::pow(f, double(tuning::kMaxCostCurve))));
}

// Stage numbers begin below zero, while the names shown count from 1: stage -24 is "Level 1",
// stage 0 is "Level 25" and stage 1 is "Level 26".
std::string StageName(int stage, std::string_view name) { return fmt::format("Level {} - {}", stage + 25, name); }

} // namespace

// Teaching stages are copied from their table apart from the name, map, music and cost limit;
// stages from 1 on are worked out by PlanChapterStage. The final sort puts both in stage order
// whatever the order of the teaching table, and AddStages writes its records in that order.
std::vector<StageDesign> ContentGenerator::PlanStages() const {
    std::vector<StageDesign> stages;
    for (const tuning::TeachingStage& t : tuning::kTeaching) {
        StageDesign s;
        s.stage = t.stage;
        s.name = StageName(t.stage, t.name);
        s.rule = t.rule;
        s.time = t.time;
        s.target = t.target;
        s.maxCost = MaxCost(t.stage);
        s.level = t.level;
        s.map = "Map_a";
        s.bgm = t.stage == 0 ? "bgm_boss" : "bgm_battle";
        s.chest = t.chest;
        s.bonusCoin = t.bonusCoin;
        s.bonusExp = t.bonusExp;
        s.unitLimit = t.unitLimit;
        s.banIDs = t.banIDs;
        for (auto c : t.banCategories) s.banCategories.emplace_back(c);
        s.closedTiles = t.closedTiles;
        s.army = t.army;
        // The tuning gives an override's level relative to the stage. Here it becomes absolute: a
        // stage of level 3 with a levelAdd of 2 stores 5.
        for (const tuning::Override& o : t.overrides)
            s.overrides.push_back({o.unitID, t.level + o.levelAdd, o.hp, o.atk, o.def, o.atkSpd, o.moveSpd});
        stages.push_back(std::move(s));
    }
    for (int stage = 1; stage <= ServerDataStageData::kLastStage; ++stage) stages.push_back(PlanChapterStage(stage));
    std::sort(stages.begin(), stages.end(), [](const auto& a, const auto& b) { return a.stage < b.stage; });
    return stages;
}

// Builds one stage around a single cost budget. Map, chest and special rules come first, then the
// boss or siege squads are charged to the budget, and what remains is filled with ordinary squads
// by the style's shares. It reads units_ for costs and group sizes, so AddUnits must have run.
StageDesign ContentGenerator::PlanChapterStage(int stage) const {
    // Chapters are ten stages long and both numbers count from 0: stage 10 is chapter 0, step 9,
    // and stage 11 is chapter 1, step 0. The stage must be 1 or more.
    const size_t chapterIndex = size_t((stage - 1) / 10);
    const int step = (stage - 1) % 10;  // 0 = first stage of the chapter
    const tuning::ChapterTuning& chapter = tuning::kChapters[chapterIndex];
    const tuning::ChapterStep& plan = tuning::kChapterSteps[size_t(step)];

    StageDesign s;
    s.stage = stage;
    s.name = StageName(stage, chapter.stageNames[size_t(step)]);
    s.maxCost = MaxCost(stage);
    // The level rises evenly, and 59 is the distance from stage 1 to stage 60. With first and last
    // levels of 10 and 40, stage 30 gets 10 + 30 * 29 / 59 = 24.7, rounded to 25.
    s.level = int(std::lround(tuning::kChapterFirstLevel +
                              double(tuning::kChapterLastLevel - tuning::kChapterFirstLevel) * (stage - 1) / 59.0));
    s.map = chapter.map;
    // The special maps replace the chapter's own, and the ravine test comes last, so it wins if
    // both apply. A boss stage with the "Siege" target takes the fortress map even before the
    // siege chapters.
    const bool siegeChapter = chapterIndex >= tuning::kFirstSiegeChapter;
    if ((siegeChapter && step == tuning::kFortressStep) || (step == 9 && chapter.bossTarget == "Siege"))
        s.map = tuning::kFortressMap;
    if (siegeChapter && step == tuning::kRavineStep) s.map = tuning::kRavineMap;

    // Chests: the plain kinds grow richer in later chapters.
    switch (plan.chestKind) {
        // The index counts from 0, so kind 1 turns from wood to iron in the fourth chapter and
        // kind 2 from iron to gilded in the third.
        case 1: s.chest = chapterIndex >= 3 ? tuning::kIronChest : tuning::kWoodenChest; break;
        case 2: s.chest = chapterIndex >= 2 ? tuning::kGildedChest : tuning::kIronChest; break;
        // Each chapter has a boss chest of its own, and the first chapter gets kFirstBossChest +
        // 1.
        case 4: s.chest = tuning::kFirstBossChest + 1 + int(chapterIndex); break;
        default: break;
    }

    if (step == 4) {  // the chapter's twist
        for (auto c : chapter.banCategories) s.banCategories.emplace_back(c);
        for (auto r : chapter.banRarities) s.banRarities.emplace_back(r);
        s.closedTiles = chapter.closedTiles;
        s.unitLimit = chapter.twistUnitLimit;
        // A timer of 0 means that the chapter has none, and the rule and time then keep the
        // defaults of StageDesign.
        if (chapter.twistTimer > 0) {
            s.rule = "timer";
            s.time = chapter.twistTimer;
        }
    }
    if (step == 6 && chapter.seventhTimer > 0) {
        s.rule = "timer";
        s.time = chapter.seventhTimer;
    }

    // An ID that is not in units_ costs 0. The roster IDs used further down are all found, because
    // AddUnits adds an entry for each unit of kRoster.
    auto costOf = [&](int unitID) {
        for (const Unit& u : units_)
            if (u.unitID == unitID) return u.cost;
        return 0;
    };
    // The enemy's budget is a multiple of the stage's cost limit: a limit of 40 and a plan budget
    // of 1.25 give 50.
    int budget = int(std::lround(s.maxCost * double(plan.budget)));
    if (step == 9) {  // the boss: key targets with their guard, a little tougher
        s.rule = "killTarget";
        s.target = chapter.bossTarget;
        s.bgm = "bgm_boss";
        s.bonusCoin = 1000 * int(chapterIndex + 1);
        s.bonusExp = 100 * int(chapterIndex + 1);
        for (const tuning::Squad& core : chapter.bossCore) {
            s.army.push_back(core);
            // The core is fielded whatever it costs, so the budget may drop below zero. It is
            // raised to 0 before the fill, and no ordinary squads with a positive cost are then
            // added.
            budget -= costOf(core.unitID) * core.count;
            // Only core units numbered in the 600s and 700s are strengthened, two levels above the
            // stage; the rest of the core gets no override. The order is level, hp, atk, def,
            // atkSpd and moveSpd.
            if (core.unitID / 100 == 6 || core.unitID / 100 == 7)
                s.overrides.push_back({core.unitID, s.level + 2, 1.3f, 1.15f, 1.0f, 1.0f, 1.0f});
        }
    }
    // The siege trains are listed from the first siege chapter on, hence the subtraction. Testing
    // siegeChapter first keeps that unsigned index from wrapping in earlier chapters.
    if (siegeChapter && step == tuning::kSiegeTrainStep)
        for (const tuning::Squad& engine : tuning::kSiegeTrains[chapterIndex - tuning::kFirstSiegeChapter]) {
            s.army.push_back(engine);
            budget -= costOf(engine.unitID) * engine.count;
        }

    // The rest of the budget by the style's shares, units rotating through the
    // chapter's rarity band so that neighbouring stages field different squads.
    const tuning::ArmyStyle* style = &tuning::kStyles[0];
    // A style name that matches nothing leaves the first style in place and records no error.
    for (const auto& st : tuning::kStyles)
        if (st.name == plan.style) style = &st;
    // One list for each hundred from 100 to 599, in the order of kRoster. Heroes and other units
    // from 600 up are kept out of the ordinary fill.
    std::array<std::vector<int>, 5> roster;
    for (const tuning::UnitTuning& t : tuning::kRoster)
        if (t.id < 600 && t.rarity >= chapter.minRarity && t.rarity <= chapter.maxRarity)
            roster[size_t(t.id / 100 - 1)].push_back(t.id);
    const int fillBudget = std::max(0, budget);
    int picked = 0;
    // The grid holds 16 squad blocks; key targets with squads of their own take some.
    int squads = 0;
    // Only units that come in groups are counted. Single units, such as those from kEnemyOnly, use
    // none of the 16 blocks in this count.
    for (const tuning::Squad& q : s.army)
        for (const Unit& u : units_)
            if (u.unitID == q.unitID && u.groupSize > 1) squads += q.count;
    // A unit that is already in the army, a boss guard included, gets a higher count instead of a
    // second entry. Entries thus keep the order of their first appearance, which the elite stage
    // relies on when it takes the front one.
    auto add = [&](int unitID) {
        for (tuning::Squad& q : s.army)
            if (q.unitID == unitID) {
                ++q.count;
                return;
            }
        s.army.push_back({unitID, 1});
    };
    int spent = 0;
    for (size_t c = 0; c < 5; ++c) {
        // An empty list must be skipped, as its size is the modulus below. The share of a skipped
        // category stays unspent here and is left to the final loop.
        if (style->share[c] <= 0 || roster[c].empty()) continue;
        const double share = style->share[c] * fillBudget;
        double used = 0;
        for (;;) {
            // The stage number sets the starting point and each pick moves on by one. With three
            // units, stage 11 starts at index 2 and goes on to 0 and 1, while stage 12 starts at
            // 0.
            const int unitID = roster[c][size_t(stage + picked) % roster[c].size()];
            const int cost = costOf(unitID);
            // A squad is bought while at least half its cost is left in the share, so a category
            // may overshoot by up to half a squad. With a share of 10 and a cost of 4, three
            // squads are bought for 12, and a fourth would need 16 against a limit of 12. The
            // squad limit spans all categories, so the earlier ones are served first.
            if (used + cost > share + cost / 2.0 || squads >= kMaxSquads) break;
            add(unitID);
            used += cost;
            spent += cost;
            ++picked;
            ++squads;
        }
    }
    // Leftover budget: the cheapest unit of the style's main category.
    size_t main = size_t(std::max_element(style->share.begin(), style->share.end()) - style->share.begin());
    // The front of the list is the first unit in kRoster order that fits the rarity band, so the
    // order of that table decides which unit fills up the army.
    while (squads < kMaxSquads && !roster[main].empty()) {
        const int unitID = roster[main].front();
        // Unlike the loop above, this one does not go over the budget. If the half-squad rounding
        // has already used it up, the loop ends at once.
        if (spent + costOf(unitID) > fillBudget) break;
        add(unitID);
        spent += costOf(unitID);
        ++squads;
    }
    // The elite stage: the first squad type are veterans.
    if (step == 8 && !s.army.empty())
        s.overrides.push_back({s.army.front().unitID, s.level + 2, 1.1f, 1.1f, 1.0f, 1.0f, 1.0f});
    return s;
}

// Each planned stage becomes a text file of its own plus a record in the stage table that points
// to it. The writer is given the category and group size of each unit, taken from units_.
void ContentGenerator::AddStages() {
    StageText::Shapes shapes;
    for (const Unit& u : units_) shapes[u.unitID] = {u.unitCategory, u.groupSize};
    ServerDataStageData table;
    for (const StageDesign& s : PlanStages()) {
        std::string error;
        std::string text = StageText::Write(s, shapes, error);
        // A stage that fails is left out and the loop goes on, so one run collects the errors of
        // all stages. The shorter table does no harm, since Generate drops every file once there
        // is an error.
        if (!error.empty()) {
            errors_.push_back(error);
            continue;
        }
        // The record holds the path below server_data/, while the key in files_ carries that
        // folder as well.
        const std::string file = fmt::format("stages/stage_{}.csv", s.stage);
        files_[kServerData + file] = std::move(text);
        ServerDataStageData::stageDataStruct record;
        record.stageName = s.name;
        record.stageNumber = s.stage;
        record.csvFile = file;
        table.stageDataList.push_back(std::move(record));
    }
    table.mainStageCount = int(table.stageDataList.size());
    AddTable(kStageDataTableFile, table);
}

// ---------------------------------------------------------------- loot boxes

void ContentGenerator::AddLootBoxes() {
    // The result points into units_, which must not grow or shrink while the pointers are in use.
    // The ID test comes first, so enemy-only units outside the collectable range do not reach the
    // filters.
    auto unitsWhere = [&](auto&& keep) {
        std::vector<const Unit*> out;
        for (const Unit& u : units_)
            if (IsCollectable(u.unitID) && keep(u)) out.push_back(&u);
        return out;
    };
    auto rarityOf = [](const Unit& u) { return std::stoi(u.unitRarity); };
    // Units and shares run in parallel, one share for each unit. The shares may have any positive
    // total, because Weights turns them into chances that add up to 1.
    auto fragmentPool = [&](std::string desc, const std::vector<const Unit*>& units, const std::vector<double>& shares,
                            auto&& countOf) {
        ServerDataLootBox::itemPoolStruct pool;
        pool.itemPoolDesc = std::move(desc);
        const std::vector<int> weights = Weights(shares);
        for (size_t i = 0; i < units.size(); ++i) {
            // A share too small for one unit of chance would give an entry that can't be drawn.
            // Leaving it out does not change the sum, but the positions in the pool may then
            // differ from those in the unit list.
            if (weights[i] == 0) continue;
            const Unit& u = *units[i];
            pool.poolItems.push_back(Entry(fmt::format("{} fragments", u.unitName),
                                           float(weights[i]) / float(tuning::kChanceUnits),
                                           MakeItem(ItemType::Fragment, countOf(u), u.unitID)));
        }
        return pool;
    };
    auto single = [](std::string desc, float chance, Item item) {
        ServerDataLootBox::itemPoolStruct pool;
        // The text is used twice: it has to be copied here before the next line moves it away.
        pool.itemPoolDesc = desc;
        pool.poolItems.push_back(Entry(std::move(desc), chance, item));
        return pool;
    };

    ServerDataLootBox table;
    // The counter runs through the gacha boxes and then the coin sack, so adding a gacha or
    // changing their order shifts the sprites after it. The chests take numbers of their own.
    int sprite = 1;
    for (const tuning::GachaTuning& g : tuning::kGachas) {
        std::vector<const Unit*> units;
        std::vector<double> shares;
        std::array<int, 5> perRarity{};
        int heroes = 0;
        // The first pass counts the units, so that the second can split a rarity's share evenly:
        // 0.6 over three units gives 0.2 each. A divisor can't be 0, since the unit being handled
        // was itself counted.
        for (const Unit* u : unitsWhere([](const Unit&) { return true; })) {
            if (u->unitCategory == "Hero") ++heroes;
            else ++perRarity[size_t(rarityOf(*u) - 1)];
        }
        for (const Unit* u : unitsWhere([](const Unit&) { return true; })) {
            double share = u->unitCategory == "Hero" ? g.heroShare / heroes
                                                     : g.rarityShare[size_t(rarityOf(*u) - 1)] / perRarity[size_t(rarityOf(*u) - 1)];
            // The bonus comes on top, and Weights then scales everything back to 1. Shares of 0.6
            // and 0.4 with a bonus of 0.25 on the second end up as 0.48 and 0.52.
            if (u->unitID == g.featuredUnit) share += g.featuredShare;
            if (share <= 0) continue;
            units.push_back(u);
            shares.push_back(share);
        }
        ServerDataLootBox::boxStruct box;
        box.boxDesc = std::string(g.desc);
        box.boxID = g.boxID;
        box.boxSpriteID = sprite++;
        box.boxOpenMinReq = 0;
        box.itemPools.push_back(fragmentPool("One fragment bundle", units, shares, [&](const Unit& u) {
            return u.unitCategory == "Hero" ? g.heroFragments : g.fragments[size_t(rarityOf(u) - 1)];
        }));
        table.boxList.push_back(std::move(box));
    }
    {
        ServerDataLootBox::boxStruct box;
        box.boxDesc = "Sack of coins (in-game currency pack)";
        box.boxID = tuning::kCurrencyPackBox;
        box.boxSpriteID = sprite++;
        ServerDataLootBox::itemPoolStruct pool;
        pool.itemPoolDesc = "Coins";
        // Each chance is rounded by itself, without the correction that Weights makes. The prizes
        // add up to 1 only as far as the tuning table does.
        for (const tuning::CoinPrize& p : tuning::kCurrencyPack)
            pool.poolItems.push_back(Entry(fmt::format("{} coins", p.coins), Chance(p.chance), MakeItem(ItemType::Coin, p.coins)));
        box.itemPools.push_back(std::move(pool));
        table.boxList.push_back(std::move(box));
    }
    for (const tuning::ChestTuning& c : tuning::kChests) {
        ServerDataLootBox::boxStruct box;
        box.boxDesc = std::string(c.desc);
        box.boxID = c.boxID;
        // Chests numbered 1xx have a sprite each, so 101 gives 11. The 2xx chests share sprite 20,
        // the 3xx chests share 30 and all others use 40.
        box.boxSpriteID = c.boxID / 100 == 1 ? 10 + c.boxID % 100 : c.boxID / 100 == 2 ? 20 : c.boxID / 100 == 3 ? 30 : 40;
        box.boxOpenMinReq = c.minutes;
        box.itemPools.push_back(single(fmt::format("{} coins", c.coins), 1.0f, MakeItem(ItemType::Coin, c.coins)));
        // Fragments of the rarity band, each rarity half as likely as the one below.
        auto band = unitsWhere([&](const Unit& u) {
            return u.unitCategory != "Hero" && rarityOf(u) >= c.minRarity && rarityOf(u) <= c.maxRarity;
        });
        std::vector<double> shares;
        // The share is given to each unit, not to the rarity as a whole. In a band from 1 to 3, a
        // unit gets 4, 2 or 1, so a rarity with more units is also drawn more often.
        for (const Unit* u : band) shares.push_back(std::ldexp(1.0, c.maxRarity - rarityOf(*u)));
        box.itemPools.push_back(fragmentPool("Soldier fragments", band, shares, [&](const Unit& u) {
            // The bundle halves with each rarity step: 20 fragments at the lowest rarity become 10
            // and then 5. The lower bound of 1 matters for small bundles, where 3 >> 2 would give
            // 0.
            return std::max(1, c.fragments >> (rarityOf(u) - c.minRarity));
        }));
        box.itemPools.push_back(single(fmt::format("{} common fragments", c.commonFrags), Chance(c.commonFragChance),
                                       MakeItem(ItemType::CommonFragment, c.commonFrags)));
        if (c.heroChance > 0) {
            auto heroes = unitsWhere([](const Unit& u) { return u.unitCategory == "Hero"; });
            std::vector<double> heroShares(heroes.size(), 1.0);
            ServerDataLootBox::itemPoolStruct pool =
                fragmentPool("Hero fragments", heroes, heroShares, [&](const Unit&) { return c.heroFragments; });
            // Scale the whole pool down to the chance of finding a hero at all.
            const std::vector<int> weights = Weights(heroShares);
            // Pool items and weights share an index, which holds only if fragmentPool dropped no
            // hero for a weight of 0. Equal shares ensure that as long as there are no more heroes
            // than units of chance. Two heroes with a heroChance of 0.1 get 0.05 each.
            for (size_t i = 0; i < pool.poolItems.size(); ++i)
                pool.poolItems[i].itemChance = Chance(double(weights[i]) / tuning::kChanceUnits * c.heroChance);
            box.itemPools.push_back(std::move(pool));
        }
        // A chest without gems gets no gem pool at all, rather than one with an empty prize.
        if (c.gems > 0)
            box.itemPools.push_back(single(fmt::format("{} gems", c.gems), 0.5f, MakeItem(ItemType::Gem, c.gems)));
        table.boxList.push_back(std::move(box));
    }
    AddTable(kLootBoxTableFile, table);
}

// ---------------------------------------------------------------- sprites and album

void ContentGenerator::AddSprites() {
    ServerDataSpriteData table;
    auto entry = [](int id, std::string key) {
        ServerDataSpriteData::spriteStruct s;
        s.targetID = id;
        s.targetSprite = std::move(key);
        return s;
    };
    // Every unit has a sprite, but only collectable ones have fragments and only heroes have the
    // third kind. The placeholder is added to the first two lists and not to the hero list.
    for (const Unit& u : units_) {
        table.unitSpriteList.push_back(entry(u.unitID, fmt::format("unit/{}", u.unitID)));
        if (IsCollectable(u.unitID)) table.fragmentSpriteList.push_back(entry(u.unitID, fmt::format("frag/{}", u.unitID)));
        if (u.unitCategory == "Hero") table.unitTriSpriteList.push_back(entry(u.unitID, fmt::format("tri/{}", u.unitID)));
    }
    table.unitSpriteList.push_back(entry(ServerDataSpriteData::kPlaceholderID, "unit/placeholder"));
    table.fragmentSpriteList.push_back(entry(ServerDataSpriteData::kPlaceholderID, "frag/placeholder"));
    AddTable(kSpriteDataTableFile, table);
}

void ContentGenerator::AddAlbum() {
    ServerDataAlbum table;
    for (const Unit& u : units_) {
        if (!IsCollectable(u.unitID)) continue;
        ServerDataAlbum::unitAlbumDataStruct a;
        a.unitID = u.unitID;
        a.unitSkins.push_back({0, "Standard"});
        // Skin 0 is present for each listed unit; heroes alone have a second one.
        if (u.unitCategory == "Hero") a.unitSkins.push_back({1, "Ceremonial"});
        table.unitAlbumDataList.push_back(std::move(a));
    }
    AddTable(kAlbumTableFile, table);
}

// ---------------------------------------------------------------- missions, shop, status and login

void ContentGenerator::AddMissions() {
    auto build = [](const std::vector<tuning::MissionTuning>& list) {
        std::vector<ServerDataMission::missionStruct> out;
        for (const tuning::MissionTuning& t : list) {
            ServerDataMission::missionStruct m;
            m.missionID = t.id;
            m.missionName = t.name;
            // The number in the text and the number that completes the mission come from the same
            // field, so the two cannot drift apart.
            m.missionDesc = fmt::format(fmt::runtime(t.desc), t.required);
            m.baseExp = t.exp;
            m.baseCoin = t.coin;
            m.baseGem = t.gem;
            m.lootBoxID = t.lootBox;
            m.eventRequired = t.required;
            out.push_back(std::move(m));
        }
        return out;
    };
    ServerDataMission table;
    table.missionLists_Fix = build(tuning::kMissionsFix);
    table.missionLists_A = build(tuning::kMissionsA);
    table.missionLists_B = build(tuning::kMissionsB);
    table.missionLists_C = build(tuning::kMissionsC);
    table.missionLists_System = build(tuning::kMissionsSystem);
    AddTable(kMissionTableFile, table);
}

void ContentGenerator::AddShop() {
    ServerDataShop table;
    table.inGameCurrencyPack_GemCost = tuning::kCurrencyPackGemCost;
    table.inGameCurrencyPack_LootBoxID = tuning::kCurrencyPackBox;
    // Each pack goes into two lists, one for its display data and one for its contents. They are
    // filled in step and carry the same productID.
    for (const tuning::PackTuning& p : tuning::kPacks) {
        ServerDataShop::IAPPackInfo_Struct info;
        info.productID = p.productID;
        info.packBannerName = p.banner;
        info.productActive = p.active;
        info.productSprite = p.sprite;
        info.purchaseLimit = p.purchaseLimit;
        info.purchaseCountUpdateCode = 1;
        table.iapPackInfoList.push_back(info);
        ServerDataShop::IAP_Struct product;
        product.productID = p.productID;
        // Gem packs grant gems first: the store button reads the first item's count.
        if (p.gems) product.productItemList.push_back(MakeItem(ItemType::Gem, p.gems));
        // Amounts of 0 are skipped, so a pack lists only what it grants. For hero fragments the
        // test is on the unit ID, not on the count.
        if (p.coins) product.productItemList.push_back(MakeItem(ItemType::Coin, p.coins));
        if (p.commonFrags) product.productItemList.push_back(MakeItem(ItemType::CommonFragment, p.commonFrags));
        if (p.heroFragID) product.productItemList.push_back(MakeItem(ItemType::Fragment, p.heroFrags, p.heroFragID));
        table.iapProductList.push_back(std::move(product));
    }
    table.normalGacha_LootBoxID = tuning::kNormalGachaBox;
    table.premiumGacha_LootBoxID = tuning::kPremiumGachaBox;
    // The banner's box, prices and sprites are written whether it is active or not; the active
    // flag is a field of its own.
    const tuning::EventBanner& e0 = tuning::kEventBanner0;
    const tuning::EventBanner& e1 = tuning::kEventBanner1;
    table.activeEventGacha_0 = e0.active;
    table.eventGacha_0_LootBoxID = e0.boxID;
    table.eventGacha_0_price_1 = e0.price1;
    table.eventGacha_0_price_10 = e0.price10;
    table.eventGacha_0_sprite = e0.sprite;
    table.eventGacha_0_Navsprite = e0.navSprite;
    table.activeEventGacha_1 = e1.active;
    table.eventGacha_1_LootBoxID = e1.boxID;
    table.eventGacha_1_price_1 = e1.price1;
    table.eventGacha_1_price_10 = e1.price10;
    table.eventGacha_1_sprite = e1.sprite;
    table.eventGacha_1_Navsprite = e1.navSprite;
    table.normalRarityAdditionalCommonFrag.assign(tuning::kNormalCommonFrag.begin(), tuning::kNormalCommonFrag.end());
    table.premiumRarityAdditionalCommonFrag.assign(tuning::kPremiumCommonFrag.begin(), tuning::kPremiumCommonFrag.end());
    AddTable(kShopTableFile, table);
}

void ContentGenerator::AddServerStatus() {
    // Nothing here comes from the tuning tables, so the result is the same on each run.
    ServerDataServerStatus table;
    table.serverAvaliable = true;
    table.serverNotice = "";
    AddTable(kServerStatusTableFile, table);
}

void ContentGenerator::AddDailyLogin() {
    ServerDataDailyLoginReward table;
    for (size_t day = 0; day < tuning::kLoginDays.size(); ++day) {
        ServerDataDailyLoginReward::dailyRewardStruct d;
        d.inspectorDesc = tuning::kLoginDays[day].desc;
        // Days are numbered from 0 in the table, and each has exactly one reward item.
        d.dayNumber = int(day);
        d.rewardItemList.push_back(MakeItem(ItemType(tuning::kLoginDays[day].itemType), tuning::kLoginDays[day].count));
        table.dailyLoginRewardList.push_back(std::move(d));
    }
    for (int week = 0; week < ServerDataDailyLoginReward::kWeeksPerCycle; ++week) {
        ServerDataDailyLoginReward::day7RewardStruct w;
        w.inspectorDesc = fmt::format("Week {}: day 7 box", week + 1);
        w.weekNumber = week;
        // The weekly boxes must have consecutive IDs from kFirstLoginBox on. Week 0 is described
        // as "Week 1" and takes the first of them.
        w.lootBoxID = tuning::kFirstLoginBox + week;
        table.dailyLoginDay7RewardList.push_back(w);
    }
    AddTable(kDailyLoginRewardTableFile, table);
}

void ContentGenerator::AddDependencies() {
    // Downloading the tables brings every server-data file; the stage table
    // brings the stage texts it names.
    JsonText::Json rules = JsonText::Json::object();
    rules["ServerDataAddressableObj"] = {"server_data/"};
    rules["server_data/ServerDataStageData"] = {"server_data/stages/"};
    // GeneratedOnDisk does not look into config/, so this file is written and compared like the
    // others, but is not found as a leftover if this step goes away.
    files_["config/dependencies.json"] = JsonText::Print(rules);
}

// ---------------------------------------------------------------- files

template <class Table>
void ContentGenerator::AddTable(const char* fileName, const Table& table) {
    // A second table under the same file name would replace the first. The template is defined in
    // this source file, so calls from other source files would not find a body to instantiate.
    files_[std::string(kServerData) + fileName] = JsonText::Print(JsonText::ToJson(table));
}

ContentGenerator::Files ContentGenerator::Generate() {
    // Clearing the results first lets the same object generate again without keeping units or
    // errors from the last run.
    files_.clear();
    errors_.clear();
    units_.clear();
    AddUnits();
    AddSkills();
    AddUnitUpgrades();
    AddBuildings();
    AddStages();
    AddLootBoxes();
    AddSprites();
    AddAlbum();
    AddMissions();
    AddShop();
    AddServerStatus();
    AddDailyLogin();
    AddDependencies();
    AddModels();
    AddUnitPrefabs();
    AddStructurePrefabs();
    AddEffectPrefabs();
    AddSkillPrefabs();
    AddSpriteManagerPrefab();
    AddSpriteDescriptors();
    // A partly built package is never returned. Errors have to be checked before the result goes
    // to Write, because an empty map there makes every generated file on disk a leftover to be
    // removed.
    if (!errors_.empty()) files_.clear();
    return files_;
}

namespace {

// Generated files on disk: everything under server_data/ but its README, the
// part models, and the unit, squad, model and effect templates and the skills'
// volumes and effects.
std::vector<std::string> GeneratedOnDisk(const fs::path& dir) {
    // Passing an error code makes a folder that does not exist count as empty instead of throwing,
    // so an empty package folder works too.
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& item : fs::recursive_directory_iterator(dir / "server_data", ec)) {
        if (!item.is_regular_file() || item.path().filename() == "README.md") continue;
        // Forward slashes on every platform, to match the keys of the file map.
        out.push_back(fs::relative(item.path(), dir).generic_string());
    }
    for (auto& item : fs::directory_iterator(dir / "prefabs", ec)) {
        const std::string name = item.path().filename().string();
        bool generated = false;
        // Other files in prefabs/ are left alone, so ownership is decided by the start of the
        // name. A new kind of generated template needs its prefix here, or its leftovers are not
        // found; a handmade file must not use one of these prefixes, or Write deletes it.
        for (const char* prefix : {"Unit_", "Squad_", "Effect_", "Halo_", "Burst_", "SkillArea_", "SkillPoint_", "CastEffect_",
                                   "Bolt_", "Stone_", "Arrow_", "Broken_", "Gate_", "Stakes_", "Trap_", "Model_",
                                   "Banner"})
            generated = generated || name.starts_with(prefix);
        if (item.is_regular_file() && generated) out.push_back(fs::relative(item.path(), dir).generic_string());
    }
    for (auto& item : fs::directory_iterator(dir / "models", ec))
        if (item.is_regular_file()) out.push_back(fs::relative(item.path(), dir).generic_string());
    // Directories are listed in no fixed order, so sorting keeps the reports the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

bool ContentGenerator::Write(const Files& files, const fs::path& dir) {
    // The list is complete before anything is deleted, so no directory is being walked while its
    // files disappear. This remove throws if a file cannot be deleted.
    for (const std::string& stale : GeneratedOnDisk(dir))
        if (!files.count(stale)) fs::remove(dir / stale);
    for (const auto& [relative, text] : files) {
        const fs::path file = dir / relative;
        // The error code is not looked at, because a folder that could not be made shows up as a
        // failed stream below.
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        // Binary mode keeps line endings as generated; Differences reads the same way and compares
        // byte for byte.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            // The first failure ends the run. Files written before it stay, and the leftovers are
            // already gone.
            std::cerr << file.string() << ": cannot be written\n";
            return false;
        }
    }
    return true;
}

// Changes nothing on disk and returns one message for each file that is missing, different or left
// over. An empty list means that the package matches the generator.
std::vector<std::string> ContentGenerator::Differences(const Files& files, const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& [relative, text] : files) {
        std::ifstream in(dir / relative, std::ios::binary);
        if (!in) {
            out.push_back(relative + ": missing");
            continue;
        }
        std::ostringstream disk;
        disk << in.rdbuf();
        if (disk.str() != text) out.push_back(relative + ": differs from what the generator writes");
    }
    for (const std::string& f : GeneratedOnDisk(dir))
        if (!files.count(f)) out.push_back(f + ": not written by the generator any more");
    return out;
}

} // namespace korvath::contentgen
