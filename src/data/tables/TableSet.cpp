/*
 * Turns a folder of JSON tables into typed structs held by one TableSet. LoadTables runs LoadTable
 * once per table: the file is read whole, parsed, and handed to a TableReader that fills the
 * struct and collects notes. Only if that leaves no error does the Check overload for the table's
 * type run, which can add errors of its own. The notes are then logged and copied into the shared
 * TableSet, and a table with an error comes back as null while the others still load.
 */
#include "data/tables/TableSet.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/tables/TableReader.h"
#include "platform/log/Log.h"

namespace korvath {
namespace {

using nlohmann::json;

// The place of element `index` of a top-level list, named as the reader names it.
std::string ListPlace(const json& doc, const char* list, size_t index) {
    // at() throws when the list or the index is absent, and LoadTable's handler turns that into an
    // error of this table. One index serves both sides, so the records must be in the order of the
    // JSON list.
    return TableReader::ElementPlace(list, index, doc.at(list).at(index));
}

template <class Record>
void CheckEach(const json& doc, const char* list, const std::vector<Record>& records, TableReader& reader,
               auto&& check) {
    for (size_t i = 0; i < records.size(); ++i) check(records[i], ListPlace(doc, list, i), reader);
}

// Checks of what a type alone cannot say, run once every member has read cleanly.
void Check(const json& doc, ServerDataUnitStat& table, const std::filesystem::path&, TableReader& reader) {
    CheckEach(
        doc, "unitStatList", table.unitStatList, reader, [](const auto& unit, const std::string& place, TableReader& r) {
            if (unit.skillCount < 0 || unit.skillCount > 3)
                r.Error(TableReader::MemberPlace(place, "skillCount"),
                        fmt::format("expected 0 to 3 skills, got {}", unit.skillCount));
        });
}

void Check(const json& doc, ServerDataSkillData& table, const std::filesystem::path&, TableReader& reader) {
    // A generic lambda, so one set of rules serves both lists whatever their record types. The
    // three members are counted separately, so one skill can give up to three errors.
    auto perLevel = [](const auto& skill, const std::string& place, TableReader& r) {
        auto count = [&](const char* member, size_t size) {
            if (size != size_t(ServerDataSkillData::kSkillLevels))
                r.Error(TableReader::MemberPlace(place, member),
                        fmt::format("expected one entry per skill level ({}), got {}",
                                    ServerDataSkillData::kSkillLevels, size));
        };
        count("skillName", skill.skillName.size());
        count("skillDesc", skill.skillDesc.size());
        count("skillCD", skill.skillCD.size());
    };
    CheckEach(doc, "activeSkillDataList",
                                                                         table.activeSkillDataList, reader, perLevel);
    CheckEach(doc, "passiveSkillDataList",
                                                                         table.passiveSkillDataList, reader, perLevel);
}

// Walks the struct and the JSON side by side, because the place of a value is built from its
// parents: the boxList element, the itemPools element, the poolItems element, then itemChance.
void Check(const json& doc, ServerDataLootBox& table, const std::filesystem::path&, TableReader& reader) {
    for (size_t b = 0; b < table.boxList.size(); ++b) {
        const std::string boxPlace = ListPlace(doc, "boxList", b);
        const json& poolsJson = doc["boxList"][b]["itemPools"];
        const auto& pools = table.boxList[b].itemPools;
        for (size_t p = 0; p < pools.size(); ++p) {
            const std::string poolPlace =
                TableReader::ElementPlace(TableReader::MemberPlace(boxPlace, "itemPools"), p, poolsJson[p]);
            const auto& entries = pools[p].poolItems;
            for (size_t e = 0; e < entries.size(); ++e) {
                const float chance = entries[e].itemChance;
                // Each chance is judged alone: 0 and 1 pass, 1.5 is reported, and the sum over a
                // pool is not looked at.
                if (chance < 0.0f || chance > 1.0f)
                    reader.Error(TableReader::MemberPlace(
                                     TableReader::ElementPlace(TableReader::MemberPlace(poolPlace, "poolItems"), e,
                                                               poolsJson[p]["poolItems"][e]),
                                     "itemChance"),
                                 fmt::format("expected a chance from 0 to 1, got {}", chance));
            }
        }
    }
}

void Check(const json& doc, ServerDataDailyLoginReward& table, const std::filesystem::path&, TableReader& reader) {
    CheckEach(
        doc, "dailyLoginRewardList", table.dailyLoginRewardList, reader,
        [](const auto& day, const std::string& place, TableReader& r) {
            // Day index 6 is the loot-box day of the other list.
            if (day.dayNumber < 0 || day.dayNumber > ServerDataDailyLoginReward::kDaysPerWeek - 2)
                r.Error(TableReader::MemberPlace(place, "dayNumber"),
                        fmt::format("expected a day index 0 to 5, got {}", day.dayNumber));
        });
    CheckEach(
        doc, "dailyLoginDay7RewardList", table.dailyLoginDay7RewardList, reader,
        [](const auto& week, const std::string& place, TableReader& r) {
            // The bound comes from the constant but the message spells the range out, so a change
            // of kWeeksPerCycle needs the text changed too.
            if (week.weekNumber < 0 || week.weekNumber > ServerDataDailyLoginReward::kWeeksPerCycle - 1)
                r.Error(TableReader::MemberPlace(place, "weekNumber"),
                        fmt::format("expected a week index 0 to 3, got {}", week.weekNumber));
        });
}

void Check(const json&, ServerDataMission& table, const std::filesystem::path&, TableReader& reader) {
    // A new day draws two different missions of A and of B, one of C and of System.
    auto atLeast = [&](const char* list, size_t size, size_t needed) {
        // The place is the list name alone, as the fault belongs to no single element. With one
        // mission in missionLists_A the message says 2 are needed and 1 is there.
        if (size < needed)
            reader.Error(list, fmt::format("needs at least {} missions for the daily draw, has {}", needed, size));
    };
    atLeast("missionLists_A", table.missionLists_A.size(), 2);
    atLeast("missionLists_B", table.missionLists_B.size(), 2);
    atLeast("missionLists_C", table.missionLists_C.size(), 1);
    atLeast("missionLists_System", table.missionLists_System.size(), 1);
}

// Replaces each stage's csvFile, which arrives as a relative path, with the text of that file, so
// users of the loaded table find the content there and not a path.
void Check(const json& doc, ServerDataStageData& table, const std::filesystem::path& dir, TableReader& reader) {
    for (size_t i = 0; i < table.stageDataList.size(); ++i) {
        std::string& csv = table.stageDataList[i].csvFile;
        const std::string place = TableReader::MemberPlace(ListPlace(doc, "stageDataList", i), "csvFile");
        const std::filesystem::path relative(csv);
        bool inside = !csv.empty() && relative.is_relative();
        // A ".." part is refused even where the path would end up inside again: "a/b.csv" passes,
        // "a/../b.csv" does not.
        for (const auto& part : relative) inside = inside && part != "..";
        if (!inside) {
            reader.Error(place, fmt::format("\"{}\" is not a file inside the table folder", csv));
            continue;
        }
        std::ifstream in(dir / relative, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        // An empty file is accepted: inserting nothing sets the fail state of text, not of in, and
        // the stage text becomes "".
        if (!in || in.bad()) {
            reader.Error(place, fmt::format("cannot read stage text \"{}\"", csv));
            continue;
        }
        csv = text.str();
    }
}

// Tables whose every value a type check covers.
void Check(const json&, auto&, const std::filesystem::path&, TableReader&) {}

// The Check call prefers the overload written for Table over the catch-all template. A new
// overload has to stand above this function; placed below, it would be passed over and the
// catch-all quietly taken.
template <class Table>
std::shared_ptr<const Table> LoadTable(const std::filesystem::path& dir, const char* fileName, TableSet& set) {
    const std::filesystem::path file = dir / fileName;
    TableReader reader(file.string());
    auto table = std::make_shared<Table>();
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    const std::string content = text.str();
    try {
        if (!in) {
            reader.Error("", "cannot open the file");
        } else {
            json doc = json::parse(content);
            reader.Read(doc, *table, "");
            if (reader.errors().empty()) Check(doc, *table, dir, reader);
        }
    } catch (const json::parse_error& e) {
        // The byte position can lie past the end when the text breaks off early, hence the min.
        // For a brace, two newlines, a space and a stray x, the fault is at byte 5, two newlines
        // are counted and the line is 3.
        const size_t upTo = std::min(e.byte, content.size());
        const int line = 1 + int(std::count(content.begin(), content.begin() + std::ptrdiff_t(upTo), '\n'));
        reader.Error("", fmt::format("not readable as JSON: {}", e.what()), line);
    } catch (const std::exception& e) {
        // Exceptions out of the reader or a Check land here too, so they cost this table only and
        // LoadTables goes on.
        reader.Error("", fmt::format("not readable as JSON: {}", e.what()));
    }
    // Used after the try block, so notes gathered before an exception are reported along with the
    // exception's own.
    auto report = [&](const TableNote& note, bool error) {
        const std::string message = reader.Message(note);
        // The values are matched by position and must follow the field order of TableFault.
        set.faults.push_back({fileName, note.place, note.what, note.line, error});
        if (error) {
            Log::Error(message);
            set.errors.push_back(message);
        } else {
            Log::Warning(message);
            set.warnings.push_back(message);
        }
    };
    // Warnings go first, so within faults a table's warnings stand before its errors. They do not
    // cost the table; only errors make the result null.
    for (const TableNote& warning : reader.warnings()) report(warning, false);
    for (const TableNote& error : reader.errors()) report(error, true);
    if (!reader.errors().empty()) return nullptr;
    return table;
}

} // namespace

// A TableSet that was never loaded has no errors but only null tables, so both are tested. A new
// table needs its pointer added here as well as a load below.
bool TableSet::ok() const {
    return errors.empty() && inputServerDataAlbum && inputServerDataUnitStat && inputServerDataUnitLvEconRequirement &&
           inputServerDataBuildingLvEconRequirement && inputServerDataStageData && inputServerDataLootBox &&
           inputServerDataSpriteData && inputServerDataSkillData && inputServerDataMission && inputServerDataShop &&
           inputServerDataServerStatus && inputServerDataDailyLoginReward;
}

TableSet LoadTables(const std::filesystem::path& serverDataDir) {
    TableSet set;
    set.inputServerDataAlbum = LoadTable<ServerDataAlbum>(serverDataDir, kAlbumTableFile, set);
    set.inputServerDataUnitStat = LoadTable<ServerDataUnitStat>(serverDataDir, kUnitStatTableFile, set);
    set.inputServerDataUnitLvEconRequirement =
        LoadTable<ServerDataUnitLvEconRequirement>(serverDataDir, kUnitLvEconRequirementTableFile, set);
    set.inputServerDataBuildingLvEconRequirement =
        LoadTable<ServerDataBuildingLvEconRequirement>(serverDataDir, kBuildingLvEconRequirementTableFile, set);
    // This load also reads the stage texts from the same folder, and one unreadable text drops the
    // whole stage table.
    set.inputServerDataStageData = LoadTable<ServerDataStageData>(serverDataDir, kStageDataTableFile, set);
    set.inputServerDataLootBox = LoadTable<ServerDataLootBox>(serverDataDir, kLootBoxTableFile, set);
    set.inputServerDataSpriteData = LoadTable<ServerDataSpriteData>(serverDataDir, kSpriteDataTableFile, set);
    set.inputServerDataSkillData = LoadTable<ServerDataSkillData>(serverDataDir, kSkillDataTableFile, set);
    set.inputServerDataMission = LoadTable<ServerDataMission>(serverDataDir, kMissionTableFile, set);
    set.inputServerDataShop = LoadTable<ServerDataShop>(serverDataDir, kShopTableFile, set);
    set.inputServerDataServerStatus = LoadTable<ServerDataServerStatus>(serverDataDir, kServerStatusTableFile, set);
    set.inputServerDataDailyLoginReward =
        LoadTable<ServerDataDailyLoginReward>(serverDataDir, kDailyLoginRewardTableFile, set);
    return set;
}

} // namespace korvath
