// The skills on the embedded package's unit templates: every collectable unit
// carries one component for each passive skill the unit table gives it, every
// hero its Hero and one active skill, and the volumes those components
// instantiate are triggers on the skill layer.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/ComponentType.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The layer of auras, skill areas and blasts: it meets only the units' hit boxes.
constexpr int kSkillLayer = 13;

// Unparsable text yields a discarded value instead of an exception here. Collectables would then
// throw when it asks that value for its list, so a broken unit table can't pass as an empty one.
json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return json::parse(in, nullptr, false);
}

// A component whose type is not resolved reads as an empty name and so matches none of the checks
// below.
std::string TypeName(const Prefab::ComponentNode& c) { return c.type ? c.type->name() : ""; }

// Passive_Halo shares the prefix but belongs on the area volumes, as the volume table below
// requires, so it must not count as one of a unit's table skills.
bool IsPassive(const std::string& type) { return type.starts_with("Passive_") && type != "Passive_Halo"; }
bool IsActive(const std::string& type) { return type == "AreaAttackMagic" || type == "AreaBuffSkill"; }

// Searches the node and then its children, depth first, so the trigger may sit at any level. A
// collider that doesn't state isTrigger counts as solid.
bool HasTrigger(const Prefab::Node& node) {
    for (const auto& c : node.components)
        if (TypeName(c).ends_with("Collider") && c.fields.value("isTrigger", false)) return true;
    return std::any_of(node.children.begin(), node.children.end(), HasTrigger);
}

// Looks at the given node alone and, unlike HasTrigger, does not descend into its children.
bool HasComponent(const Prefab::Node& node, const std::string& type) {
    return std::any_of(node.components.begin(), node.components.end(),
                       [&](const auto& c) { return TypeName(c) == type; });
}

class UnitSkillTemplatesTest : public test::WorldTest {
protected:
    UnitSkillTemplatesTest() {
        UseContent(KORVATH_SOURCE_CONTENT_DIR);
        units_ = ReadJson(fs::path(KORVATH_SOURCE_CONTENT_DIR) / "server_data/ServerDataUnitStat.json");
        skills_ = ReadJson(fs::path(KORVATH_SOURCE_CONTENT_DIR) / "server_data/ServerDataSkillData.json");
    }

    // Keeps ids 100 to 699. A record without unitID reads as 0 and is left out.
    std::vector<json> Collectables() const {
        std::vector<json> out;
        for (const json& u : units_.value("unitStatList", json::array()))
            if (int id = u.value("unitID", 0); id >= 100 && id < 700) out.push_back(u);
        return out;
    }

    const Prefab* UnitTemplate(int id) { return PrefabLibrary::Current().Get(fmt::format("Unit_{}", id)); }

    json units_, skills_;
};

// Builds two lists for each unit, the skill ids of its table record and those of the components on
// its template's root, and compares them. Heroes then go through further checks on component order
// and cooldown.
TEST_F(UnitSkillTemplatesTest, EveryCollectableUnitCarriesTheSkillsOfItsTableRecord) {
    const auto units = Collectables();
    ASSERT_FALSE(units.empty());
    for (const json& u : units) {
        const int id = u["unitID"].get<int>();
        SCOPED_TRACE(fmt::format("Unit_{}", id));
        const Prefab* unit = UnitTemplate(id);
        ASSERT_NE(unit, nullptr);

        std::vector<int> expected, carried;
        // A slot that is absent or 0 means no skill and adds nothing to the expected list.
        for (const char* slot : {"skillPassive_1ID", "skillPassive_2ID"})
            if (int skill = u.value(slot, 0)) expected.push_back(skill);
        int heroAt = -1, activeAt = -1, heroes = 0, actives = 0;
        const auto& components = unit->root().components;
        for (size_t i = 0; i < components.size(); ++i) {
            const std::string type = TypeName(components[i]);
            // A passive without skill_id is recorded as 0, a value the expected list can't hold,
            // so it fails the comparison.
            if (IsPassive(type)) carried.push_back(components[i].fields.value("skill_id", 0));
            if (type == "Hero") {
                ++heroes;
                heroAt = int(i);
            }
            if (IsActive(type)) {
                ++actives;
                activeAt = int(i);
                EXPECT_EQ(components[i].fields.value("activeSkill_ID", 0), u.value("skillActiveID", 0));
            }
        }
        // Sorting makes the order of slots and components irrelevant while duplicates still count:
        // a table with 12 in both slots needs two components with 12.
        std::sort(expected.begin(), expected.end());
        std::sort(carried.begin(), carried.end());
        EXPECT_EQ(carried, expected);

        if (u.value("unitCategory", "") != "Hero") {
            EXPECT_EQ(heroes + actives, 0);
            continue;
        }
        // Exactly one of each must be present before the positions are used; this also rules out
        // the starting value of -1 as an index.
        ASSERT_EQ(heroes, 1);
        ASSERT_EQ(actives, 1);
        // The spell copies its cooldowns into the Hero as it wakes, so the Hero comes first.
        EXPECT_LT(heroAt, activeAt);
        // A hero copies one cooldown once: the table's text must give the same at every level.
        const int active = u["skillActiveID"].get<int>();
        // A component without skillCD reads as -1, so it can't equal a table cooldown of zero or
        // more.
        const float cooldown = components[size_t(activeAt)].fields.value("skillCD", -1.0f);
        // Without this flag, a skill id that the table doesn't have would compare nothing and
        // pass.
        bool listed = false;
        for (const json& s : skills_.value("activeSkillDataList", json::array())) {
            if (s.value("skillID", 0) != active) continue;
            listed = true;
            for (const json& cd : s["skillCD"]) EXPECT_EQ(cd.get<float>(), cooldown) << "skill " << active;
        }
        EXPECT_TRUE(listed) << "skill " << active;
    }
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(UnitSkillTemplatesTest, TheTemplatesSkillsNameExistAndTheirVolumesAreTriggersOnTheSkillLayer) {
    // Field -> the component its template must carry ("" for none); volumes only.
    struct Volume {
        const char* field;
        const char* carries;
        const char* mustNotCarry;
    };
    const Volume kVolumes[] = {
        {"areaSize", "Passive_Halo", ""},
        {"skill_obj", "SkillData", ""},
        // The passive adds its own skill area to the blast.
        {"attackRange", "", "SkillData"},
    };
    // Counts the volumes that were found, so the test can't pass merely because no component names
    // one.
    int volumes = 0;
    for (const json& u : Collectables()) {
        const Prefab* unit = UnitTemplate(u["unitID"].get<int>());
        ASSERT_NE(unit, nullptr);
        for (const auto& c : unit->root().components) {
            const std::string type = TypeName(c);
            // Limits the check to skill components, since another component may use the same field
            // names for something else.
            if (!IsPassive(type) && !IsActive(type) && type != "Hero") continue;
            for (const char* marker : {"skillPoint", "useSkillEffect"}) {
                if (c.fields.contains(marker) && c.fields[marker].is_string()) {
                    EXPECT_NE(PrefabLibrary::Current().Get(c.fields[marker].get<std::string>()), nullptr) << marker;
                }
            }
            for (const Volume& v : kVolumes) {
                // A field that is absent or holds something other than a string names no template
                // and is skipped.
                if (!c.fields.contains(v.field) || !c.fields[v.field].is_string()) continue;
                const std::string key = c.fields[v.field].get<std::string>();
                SCOPED_TRACE(fmt::format("{} {} {}", type, v.field, key));
                const Prefab* volume = PrefabLibrary::Current().Get(key);
                ASSERT_NE(volume, nullptr);
                ++volumes;
                EXPECT_EQ(volume->root().layer, kSkillLayer);
                EXPECT_TRUE(HasTrigger(volume->root()));
                // Tests the first character, so the empty string in the table means there is
                // nothing to check.
                if (*v.carries) {
                    EXPECT_TRUE(HasComponent(volume->root(), v.carries));
                }
                if (*v.mustNotCarry) {
                    EXPECT_FALSE(HasComponent(volume->root(), v.mustNotCarry));
                }
            }
        }
        // A buff or heal aura without its volume is a single buff on its carrier.
        for (const auto& c : unit->root().components) {
            if (TypeName(c) == "Passive_Buff" || TypeName(c) == "Passive_Heal") {
                // An absent single counts as true, so a component with areaSize has to state
                // single as false, while one without areaSize may leave it out.
                EXPECT_EQ(c.fields.value("single", true), !c.fields.contains("areaSize")) << TypeName(c);
            }
        }
    }
    EXPECT_GT(volumes, 0);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace korvath
