// The package check: catalog against files, templates against their schema,
// tables through the loader, and every cross-reference of the server data.

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/content/ContentValidator.h"
#include "platform/content/Catalog.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Writes small content packages to a temporary folder, runs the validator over them and compares
// the fault texts. The first tests build their packages by hand; the later ones copy the embedded
// server data and break it. A broken case is a row in a table: its edit changes one file's text
// and returns the line where the fault is expected, and a single parameterised test applies the
// edit and looks for the resulting text. Files are written before the catalog is saved wherever a
// test wants no fault about an outdated entry.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps line ends as they are given, and the temporary stream closes at the end of
    // the statement, so the file is complete before anything reads it.
    std::ofstream(file, std::ios::binary) << text;
}

// Keeps the order in which the validator reports, which the tests with ElementsAre and fixed
// indices depend on.
std::vector<std::string> Faults(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& f : ContentValidator(dir).Run()) out.push_back(f.ToText());
    return out;
}

TEST(ContentValidatorTest, ASoundPackagePassesAndEveryFaultIsNamedWithItsFile) {
    test::TempFolder dir;
    const fs::path p = dir.path();
    WriteFile(p / "prefabs/Good.json", R"({"name":"Good"})");
    WriteFile(p / "prefabs/Syntax.json", "{\n  \"name\": \"Syntax\",\n  oops\n}");
    WriteFile(p / "maps/Map_x.json", R"({"name":"Map_x","children":[{"name":"Ground","colour":"green"}]})");
    // Without a catalog this is the only fault: the broken template and the unknown member are not
    // reported yet.
    EXPECT_THAT(Faults(p), ElementsAre("catalog.json: missing; run `korvath-sim content catalog` after changing the package"));

    // With the catalog in place the same files are now checked for their content, and Good.json
    // must stay silent.
    ASSERT_TRUE(Catalog::Build(p).Save(p / "catalog.json"));
    auto faults = Faults(p);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "maps/Map_x.json: Map_x/Ground: unknown member \"colour\"");
    // The stray word stands on the third line. Only the start is compared, because the parser's
    // own message follows.
    EXPECT_THAT(faults[1], ::testing::StartsWith("prefabs/Syntax.json:3: not valid JSON"));

    // Both files are now sound, but they changed after the catalog was saved, so each gets a fault
    // about its entry instead.
    WriteFile(p / "prefabs/Syntax.json", R"({"name":"Syntax"})");
    WriteFile(p / "maps/Map_x.json", R"({"name":"Map_x"})");
    EXPECT_THAT(Faults(p), ElementsAre("maps/Map_x.json: its catalog entry is out of date; run `korvath-sim content "
                                       "catalog` after changing the package",
                                       "prefabs/Syntax.json: its catalog entry is out of date; run `korvath-sim "
                                       "content catalog` after changing the package"));
    // Saving a fresh catalog is all that is needed to clear the two faults.
    ASSERT_TRUE(Catalog::Build(p).Save(p / "catalog.json"));
    EXPECT_TRUE(Faults(p).empty());
}

TEST(ContentValidatorTest, ModelsAndSpritesMustParseAndEveryMeshMustExist) {
    test::TempFolder dir;
    const fs::path p = dir.path();
    WriteFile(p / "models/Mesh_ok.json",
              R"({"name":"Mesh_ok","parts":[{"name":"body","shape":"box","size":[1,1,1],"color":"primary"}]})");
    // The only part names a parent that the file does not define, and the fault has to mention
    // that parent.
    WriteFile(p / "models/Mesh_bad.json", R"({"name":"Mesh_bad","parts":[{"name":"arm","parent":"body"}]})");
    WriteFile(p / "sprites/icon/bad.json", R"({"kind":"icon","shapes":"round"})");
    // Three meshes, one of each kind: a model of the package, a primitive, and a name that is
    // neither.
    WriteFile(p / "prefabs/Thing.json", R"({"name":"Thing","components":[{"type":"MeshRenderer","mesh":"Mesh_ok"}],
        "children":[{"name":"Lid","components":[{"type":"MeshRenderer","mesh":"Box"}]},
                    {"name":"Flag","components":[{"type":"MeshRenderer","mesh":"Mesh_missing"}]}]})");
    ASSERT_TRUE(Catalog::Build(p).Save(p / "catalog.json"));
    auto faults = Faults(p);
    // The exact count also shows that Mesh_ok and Box raise nothing.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_THAT(faults[0], ::testing::StartsWith("models/Mesh_bad.json: "));
    EXPECT_THAT(faults[0], HasSubstr("body"));
    EXPECT_THAT(faults[1], ::testing::StartsWith("sprites/icon/bad.json: "));
    EXPECT_EQ(faults[2], "prefabs/Thing.json: object \"Flag\": mesh \"Mesh_missing\" is neither a primitive nor a "
                         "model of models/");
}

// ---------------------------------------------------------------- server data

const fs::path kEmbedded = fs::path(KORVATH_TEST_DATA) / ".." / ".." / "content";

// Reads in binary so that a text goes back through WriteFile with its line ends unchanged. A file
// that cannot be opened gives an empty text, in which Replace and SetLine find nothing to change.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The embedded package's server data and configuration in a temporary package of its own, with a fresh catalog.
class ServerDataPackage : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own copy, so its edits never reach the embedded package.
        fs::copy(kEmbedded / "server_data", dir_.path() / "server_data", fs::copy_options::recursive);
        fs::copy(kEmbedded / "config", dir_.path() / "config", fs::copy_options::recursive);
        // The catalog describes the unbroken copy. A failed ASSERT in SetUp also keeps the test
        // body from running.
        ASSERT_TRUE(Catalog::Build(dir_.path()).Save(dir_.path() / "catalog.json"));
    }
    fs::path Path(const std::string& file) const { return dir_.path() / file; }
    test::TempFolder dir_;
};

// This is the baseline for the broken cases: as the untouched copy has no fault, one found after
// an edit comes from that edit. The copy holds no maps or prefabs, and their absence must not
// count as a fault either.
TEST_F(ServerDataPackage, TheGeneratedServerDataHasNoFault) { EXPECT_THAT(Faults(dir_.path()), IsEmpty()); }

// One broken package per case: an edit of one file, and the fault it must give.
struct BrokenCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // within its instantiation.
    const char* name;
    const char* file;  // relative to the package
    // Edits the text; returns the 1-based line of the edit (0: the fault has no line).
    std::function<int(std::string&)> edit;
    // The exact text that follows the file and line in the report.
    std::string cause;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BrokenCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

int LineAt(const std::string& text, size_t pos) { return 1 + int(std::count(text.begin(), text.begin() + long(pos), '\n')); }

// Replaces the first `from` after `anchor`; the fault is on that line, plus `delta`.
std::function<int(std::string&)> Replace(std::string anchor, std::string from, std::string to, int delta = 0) {
    // Captures by value, because the returned function runs long after the parameters are gone.
    return [=](std::string& text) {
        size_t at = text.find(anchor);
        // The search starts at the anchor's first character, not behind it, so `from` may be a
        // part of the anchor, as with "303" inside "\"unitID\": 303".
        at = at == std::string::npos ? at : text.find(from, at);
        // -1 tells the test that the data no longer holds what the case wants to change.
        if (at == std::string::npos) return -1;
        text.replace(at, from.size(), to);
        // `delta` serves faults reported on another line than the edit: the gacha case changes a
        // chance, but its fault names the pool, which starts five lines higher, so it passes -5.
        return LineAt(text, at) + delta;
    };
}
// The same edit, for a fault that names no line.
std::function<int(std::string&)> ReplaceNoLine(std::string anchor, std::string from, std::string to) {
    auto edit = Replace(std::move(anchor), std::move(from), std::move(to));
    // Keeps the -1 of an edit that found nothing and turns any real line into 0.
    return [=](std::string& text) { return edit(text) < 0 ? -1 : 0; };
}
// Replaces line `index` (0-based) of a stage text; the fault is on that line.
std::function<int(std::string&)> SetLine(size_t index, std::string line) {
    return [=](std::string& text) {
        std::vector<std::string> lines;
        std::stringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        // getline does not return the empty line after a final line break. Adding it lets the join
        // below restore the end of the file: "a\nb\n" is read as two lines, and the third, empty
        // one brings the last break back.
        if (!text.empty() && text.back() == '\n') lines.emplace_back();
        // A text that is too short is reported like a missing anchor, not extended.
        if (index >= lines.size()) return -1;
        lines[index] = line;
        text.clear();
        // Breaks go between lines only, so the text gains none at its end.
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
        return int(index) + 1;
    };
}

// Joins the prepared package with the case parameter, so SetUp makes a new copy for each case.
class ServerDataFault : public ServerDataPackage, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ServerDataFault, IsReportedWithItsFileAndLine) {
    const BrokenCase& c = GetParam();
    std::string text = ReadFile(Path(c.file));
    const int line = c.edit(text);
    // Stops a case that has gone stale: without this check, an unchanged file would be searched
    // for a fault that was never put in.
    ASSERT_GE(line, 0) << "the case's edit found nothing to change in " << c.file;
    WriteFile(Path(c.file), text);
    // Builds the expected text through the validator's own type, so the cases need not repeat how
    // file, line and cause are joined.
    const std::string expected = ContentFault{c.file, line, c.cause}.ToText();
    // The catalog still describes the file before its edit, so other faults may stand beside the
    // expected one.
    EXPECT_THAT(Faults(dir_.path()), Contains(expected));
}

// These paths both open the file and begin the expected report, so they are relative to the
// package and use forward slashes.
const char* kUnits = "server_data/ServerDataUnitStat.json";
const char* kBoxes = "server_data/ServerDataLootBox.json";
const char* kMissions = "server_data/ServerDataMission.json";
const char* kStage1 = "server_data/stages/stage_1.csv";

// Each row breaks one reference or rule between tables. Replace edits the first match after its
// anchor, so an anchor must lead to the entry that the cause names. A missing entry is made by
// renumbering it, as when unit 303 becomes 399, and such a fault has no line. In the gacha case
// 0.1201171875 becomes 0.0201171875, which takes 0.1 off a sum of 1 and gives the 0.9 of the
// message.
INSTANTIATE_TEST_SUITE_P(
    CrossReferences, ServerDataFault,
    ::testing::Values(
        BrokenCase{"ValueOfTheWrongType", kUnits, Replace("\"unitID\": 101", "\"hp\": 420.0", "\"hp\": \"a lot\""),
                   "unitStatList[0] (unitID 101).hp: expected a number, got a string"},
        BrokenCase{"UnknownPassiveSkill", kUnits, Replace("\"unitID\": 105", "1006,", "9999,"),
                   "unitStatList[4] (unitID 105).skillPassive_1ID: passive skill 9999 is not in ServerDataSkillData.json"},
        BrokenCase{"CategoryOutsideItsIdentifierRange", kUnits,
                   Replace("\"unitID\": 105", "\"Swordsman\"", "\"Rider\""),
                   "unitStatList[4] (unitID 105).unitCategory: a unit 1xx is a Swordsman, not a Rider"},
        BrokenCase{"RarityWithoutUpgradeCosts", kUnits, Replace("\"unitID\": 105", "\"unitRarity\": \"5\"", "\"unitRarity\": \"6\""),
                   "unitStatList[4] (unitID 105).unitRarity: rarity \"6\" has no upgrade costs in "
                   "ServerDataUnitLvEconRequirement.json"},
        BrokenCase{"RandomModeUnitMissing", kUnits, ReplaceNoLine("\"unitID\": 303", "303", "399"),
                   "unit 303 is missing: random mode fields it"},
        BrokenCase{"FragmentOfAnUnknownUnit", kBoxes, Replace("\"boxID\": 101", "\"fragID\": 101", "\"fragID\": 150"),
                   "boxList[5] (boxID 101).itemPools[1].poolItems[0].item.fragID: fragments of unit 150, which is not "
                   "a collectable unit of ServerDataUnitStat.json"},
        BrokenCase{"GachaPoolBelowOne", kBoxes, Replace("\"boxID\": 1,", "0.1201171875", "0.0201171875", -5),
                   "boxList[0] (boxID 1).itemPools[0]: a gacha pool's chances add up to 0.9, not exactly 1: a paid "
                   "draw can come back empty"},
        BrokenCase{"MissionWithUnknownBox", kMissions, Replace("\"missionID\": 101", "\"lootBoxID\": 401", "\"lootBoxID\": 499"),
                   "missionLists_Fix[1] (missionID 101).lootBoxID: loot box 499 is not in ServerDataLootBox.json"},
        BrokenCase{"MissionOfThePartMissing", kMissions, ReplaceNoLine("\"missionID\": 500", "500", "501"),
                   "mission 500 is missing: the game counts its event"},
        BrokenCase{"BuildingGatesAnUnknownCategory", "server_data/ServerDataBuildingLvEconRequirement.json",
                   Replace("\"Stables\"", "\"Rider\"", "\"Knight\""),
                   "buildingLvRequirementDataList[4] (buildingID 4).compatibleUnitCategory[0]: unknown unit category "
                   "\"Knight\""},
        BrokenCase{"ShopGachaBoxMissing", "server_data/ServerDataShop.json",
                   Replace("normalGacha_LootBoxID", "1,", "77,"), "normalGacha_LootBoxID: loot box 77 is not in ServerDataLootBox.json"},
        BrokenCase{"LoginBoxMissing", "server_data/ServerDataDailyLoginReward.json", Replace("\"lootBoxID\": 301", "301", "399"),
                   "dailyLoginDay7RewardList[0] (weekNumber 0).lootBoxID: loot box 399 is not in ServerDataLootBox.json"},
        BrokenCase{"SpriteOfAnUnknownUnit", "server_data/ServerDataSpriteData.json", Replace("unitSpriteList", "\"targetID\": 101", "\"targetID\": 111"),
                   "unitSpriteList[0] (targetID 111): unit 111 is not in ServerDataUnitStat.json"},
        BrokenCase{"StarterAlbumHoldsAnUnknownUnit", "config/initial_save/DataAlbum.json",
                   Replace("\"unitID\": 201", "201", "299"),
                   "unitData[1].unitID: unit 299 is not a collectable unit of ServerDataUnitStat.json"},
        BrokenCase{"AlbumOfAnUnknownUnit", "server_data/ServerDataAlbum.json", Replace("\"unitID\": 102", "102", "199"),
                   "unitAlbumDataList[1] (unitID 199): unit 199 is not a collectable unit of ServerDataUnitStat.json"},
        BrokenCase{"StageTextMissing", "server_data/ServerDataStageData.json", Replace("stage_7.csv", "stage_7.csv", "stage_7b.csv"),
                   "stageDataList[31] (stageNumber 7).csvFile: cannot read stage text \"stages/stage_7b.csv\""}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    StageTextShape, ServerDataFault,
    ::testing::Values(
        BrokenCase{"TooFewLines", kStage1, [](std::string& t) { t = t.substr(0, t.find("rule,")); return 0; },
                   "has 20 lines; a stage text needs at least 39"},
        BrokenCase{"GridLineShort", kStage1, SetLine(1, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"),
                   "a grid line needs at least 18 cells, has 17"},
        BrokenCase{"GridUnitUnknown", kStage1, SetLine(0, "999,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"),
                   "cell 0: unit 999 is not in ServerDataUnitStat.json"},
        BrokenCase{"GridHoldsADailyObject", kStage1, SetLine(0, "0,901,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"),
                   "cell 1: unit 901 is a DailyObject; a stage grid holds swordsmen to siege engines only"},
        BrokenCase{"UnknownRule", kStage1, SetLine(19, "rule,,,,,,,destroy,,,,,,,,"),
                   "cell 7: unknown rule \"destroy\" (eliminate, killTarget or timer)"},
        BrokenCase{"TimerWithoutTime", kStage1, SetLine(19, "rule,,,,,,,timer,,,,,,,,"),
                   "cell 15: time \"\" is not a whole number of seconds above 0"},
        BrokenCase{"TimerLineShort", kStage1, SetLine(19, "rule,,,,,,,timer"), "a timer rule line needs at least 16 cells, has 8"},
        BrokenCase{"KeyTargetNotOnTheGrid", kStage1, SetLine(19, "rule,,,,,,,killTarget,,,,,Siege,,,"),
                   "cell 12: no enemy on the grid is a Siege; the battle would be won at once"},
        BrokenCase{"KeyTargetNotAUnitType", kStage1, SetLine(19, "rule,,,,,,,killTarget,,,,,hero,,,"),
                   "cell 12: key target \"hero\" is not a unit type name"},
        BrokenCase{"MaxCostNotANumber", kStage1, SetLine(20, "maxCost,,,,,,,lots"),
                   "cell 7: maxCost \"lots\" must be a whole number of at least 1"},
        BrokenCase{"LevelLineShort", kStage1, SetLine(21, "enemyLevel,,,4"), "the unitBaseLevel line needs at least 8 cells, has 4"},
        BrokenCase{"ChestUnknown", kStage1, SetLine(25, "chest,,,,,,,999"), "cell 7: loot box 999 is not in ServerDataLootBox.json"},
        BrokenCase{"BonusNotANumber", kStage1, SetLine(26, "bonusCoin,,,,,,,many"),
                   "cell 7: bonus_coin \"many\" must be empty or a whole number"},
        BrokenCase{"UnitLimitAboveTheFloor", kStage1, SetLine(28, "unitLimit,,,20"),
                   "cell 3: unit limit \"20\" must be empty or 0 to 16"},
        BrokenCase{"BannedUnitUnknown", kStage1, SetLine(29, "banUnitID,,,999,,,"), "cell 3: unit 999 is not in ServerDataUnitStat.json"},
        BrokenCase{"BannedCategoryUnknown", kStage1, SetLine(30, "banCategory,,,knight,,,"), "cell 3: unknown unit category \"knight\""},
        BrokenCase{"TileMapShort", kStage1, SetLine(33, "o,o,o,o,o,o,"),
                   "the tile map has 6 entries; it needs none, or one for each of the 30 deployment tiles (the last "
                   "cell of each line is not read)"},
        BrokenCase{"OverrideLineShort", kStage1, [](std::string& t) { t += "\noverride,,,101,5,1.0,1.0,1.0,1.0"; return 41; },
                   "an override line needs at least 10 cells, has 9"},
        BrokenCase{"OverrideOfAnUnknownUnit", kStage1, [](std::string& t) { t += "\noverride,,,999,5,1.0,1.0,1.0,1.0,1.0"; return 41; },
                   "cell 3: unit 999 is not in ServerDataUnitStat.json"},
        BrokenCase{"OverrideMultiplierNotANumber", kStage1,
                   [](std::string& t) { t += "\noverride,,,101,5,1.0,strong,1.0,1.0,1.0"; return 41; },
                   "cell 6: multiplier \"strong\" is not a number"},
        BrokenCase{"EmptyLineAfterTheOverrides", "server_data/stages/stage_0.csv", [](std::string& t) { t += "\n"; return 42; },
                   "an override line (an empty last line counts: end the file after the last override) needs at least "
                   "4 cells, has 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerDataPackage, ATableThatIsNotJsonIsReportedAtTheLineOfTheSyntaxFault) {
    WriteFile(Path("server_data/ServerDataShop.json"), "{\n  \"normalGacha_LootBoxID\": 1,\n  oops\n}");
    // A fresh catalog matches the broken text, so the fault under test does not depend on an
    // outdated entry.
    ASSERT_TRUE(Catalog::Build(dir_.path()).Save(Path("catalog.json")));
    const auto faults = Faults(dir_.path());
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
        // rfind with position 0 can match only at the start, which makes it a prefix test; the
        // parser's message after it is left open.
        return f.rfind("server_data/ServerDataShop.json:3: not readable as JSON: ", 0) == 0;
    })) << ::testing::PrintToString(faults);
}

TEST_F(ServerDataPackage, MapsAndUnitTemplatesAreCheckedOnceThePackageShipsThem) {
    // One map and one unit template are enough to turn both checks on; everything else that the
    // server data names is then missing.
    WriteFile(Path("maps/Map_a.json"), R"({"name":"Map_a"})");
    WriteFile(Path("prefabs/Unit_101.json"), R"({"name":"Unit_101"})");
    ASSERT_TRUE(Catalog::Build(dir_.path()).Save(Path("catalog.json")));
    const auto faults = Faults(dir_.path());
    // Stage 11 is the first of the woods.
    EXPECT_THAT(faults, Contains("server_data/stages/stage_11.csv:23: cell 7: map \"Map_forest\" is not a map of the "
                                 "package (maps/)"));
    const std::string units = ReadFile(Path(kUnits));
    // A missing template is reported at the line where the unit's entry opens, so the search goes
    // back from the identifier to the nearest opening brace. This holds while no nested object
    // stands before "unitID" in the entry.
    const int line102 = LineAt(units, units.rfind('{', units.find("\"unitID\": 102")));
    EXPECT_THAT(faults, Contains(fmt::format("{}:{}: unitStatList[1] (unitID 102): no template Unit_102 in prefabs/",
                                             kUnits, line102)));
    // The two shipped files must not be reported. The text after each name keeps the match exact:
    // the closing quote in the next check stops it from matching longer names that begin with
    // Map_a.
    for (const std::string& f : faults) EXPECT_THAT(f, ::testing::Not(HasSubstr("Unit_101 in"))) << f;
    for (const std::string& f : faults) EXPECT_THAT(f, ::testing::Not(HasSubstr("Map_a\""))) << f;
}

} // namespace
} // namespace korvath
