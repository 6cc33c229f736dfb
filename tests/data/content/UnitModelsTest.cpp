// The part models of the embedded package: every file has the shape the
// renderer reads, every renderer names a model the package has, the unit
// models carry the clips their templates play, and the categories look apart.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/units/UnitAnimationController.h"
#include "battle/units/UnitComponents.h"
#include "battle/units/UnitStat.h"
#include "platform/anim/ModelAnimationPlayer.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both the raw JSON reads and the fixture further down use this one folder, so files and
// instantiated templates come from the same content.
const fs::path kContent = KORVATH_SOURCE_CONTENT_DIR;

// With exceptions turned off, text that is not valid JSON, including the empty text of a file that
// can't be opened, comes back as a discarded value instead of throwing.
json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return json::parse(in, nullptr, false);
}

// Keys the models by file stem, so models/Mesh_101.json becomes "Mesh_101", the form in which a
// prefab's MeshRenderer names its mesh.
std::map<std::string, json> Models() {
    std::map<std::string, json> out;
    for (const auto& e : fs::directory_iterator(kContent / "models"))
        if (e.path().extension() == ".json") out[e.path().stem().string()] = ReadJson(e.path());
    return out;
}

// That every model file parses and every renderer names a primitive or a
// model is the content check's job (ContentValidate.EmbeddedPackage).

std::set<std::string> PartNames(const json& model) {
    std::set<std::string> names;
    for (const json& p : model["parts"]) names.insert(p["name"].get<std::string>());
    return names;
}

// Height of the head's joint at rest, following the parents' pivots (rotations left out): the stature.
double Stature(const json& model) {
    // A joint's height is its parent's height plus its own pivot's y: hips at 0.9, a torso at 0.3
    // and a head at 0.5 give 1.7. The list must name a parent before its children, because
    // joint[parent] inserts 0 for a name not yet met and the child would lose the parent's share.
    std::map<std::string, double> joint;
    for (const json& p : model["parts"]) {
        const std::string parent = p["parent"];
        joint[p["name"]] = (parent.empty() ? 0 : joint[parent]) + p["pivot"][1].get<double>();
    }
    // A model without a head measures 0, so a hero without one fails the height check.
    return joint.count("head") ? joint["head"] : 0;
}

TEST(UnitModelsTest, EachCategoryLooksApartAndEachUnitDiffersFromItsFellows) {
    const auto models = Models();
    struct Category {
        int first;             // x01; x02 to x05 (or x08 for heroes) follow
        int count;
        std::vector<std::string> has;     // parts every model of the category has
        std::vector<std::string> lacks;   // parts none of them has
    };
    // The 101 row has to stay ahead of the 601 row: the loop gathers the greatest stature of the
    // 101 models first, and the 601 models are measured against it.
    const Category categories[] = {
        {101, 5, {"blade", "shield", "legL", "armR"}, {"horseBody", "bow", "spearHead"}},
        {201, 5, {"spearHead", "legL"}, {"horseBody", "bow", "blade"}},
        {301, 5, {"horseBody", "legFL", "legBR", "horseHead", "hips"}, {"bow"}},
        {401, 5, {"bow", "bowString", "quiver"}, {"horseBody", "blade", "shield"}},
        {501, 5, {"shield", "shieldRim"}, {"horseBody", "bow"}},
        {601, 8, {"cape", "crest"}, {"horseBody"}},
    };
    double soldierHeight = 0;
    for (const Category& c : categories) {
        std::set<std::string> seen;
        for (int id = c.first; id < c.first + c.count; ++id) {
            const std::string key = "Mesh_" + std::to_string(id);
            ASSERT_TRUE(models.count(key)) << key;
            const json& model = models.at(key);
            const auto names = PartNames(model);
            for (const std::string& p : c.has) EXPECT_TRUE(names.count(p)) << key << " lacks " << p;
            for (const std::string& p : c.lacks) EXPECT_FALSE(names.count(p)) << key << " has " << p;
            // The dump writes object keys in sorted order, so two models match only when their
            // parts agree in values and in list order. The set starts empty for each category, so
            // units of different categories are not compared.
            EXPECT_TRUE(seen.insert(model["parts"].dump()).second) << key << " looks like another unit of its category";
            if (c.first == 101) soldierHeight = std::max(soldierHeight, Stature(model));
            if (c.first == 601) {
                // With a tallest soldier of 1.6, a hero's head joint must lie above 1.68.
                EXPECT_GT(Stature(model), soldierHeight * 1.05) << key << " is no taller than a soldier";
            }
        }
    }
    // A tower shield covers more than a swordsman's buckler.
    auto shieldArea = [&](const std::string& key) {
        // The first side times the longer of the other two, so a thin side drops out whether it is
        // the second or the third: a size of 0.5, 0.1, 0.6 gives 0.3. Without a shield the area is
        // 0.
        for (const json& p : models.at(key)["parts"])
            if (p["name"] == "shield") return p["size"][0].get<double>() * std::max(p["size"][1].get<double>(), p["size"][2].get<double>());
        return 0.0;
    };
    EXPECT_GT(shieldArea("Mesh_501"), 2 * shieldArea("Mesh_101"));
}

// The unit clips of a model: name -> (length, loop, parts it moves).
struct ClipInfo {
    double length;
    bool loop;
    std::set<std::string> parts;
};

std::map<std::string, ClipInfo> Clips(const json& model) {
    std::map<std::string, ClipInfo> out;
    for (const json& c : model["clips"]) {
        ClipInfo info{c["length"].get<double>(), c["loop"].get<bool>(), {}};
        for (const json& t : c["tracks"]) info.parts.insert(t["part"].get<std::string>());
        // A repeated clip name keeps the data of the last clip that bears it.
        out[c["name"].get<std::string>()] = info;
    }
    return out;
}

class UnitTemplateModelsTest : public test::WorldTest {
protected:
    UnitTemplateModelsTest() { UseContent(kContent); }
};

TEST_F(UnitTemplateModelsTest, EveryDisplayModelPlaysTheClipsOfItsPartModelAndTheRunMovesTheLegs) {
    const auto models = Models();
    int checked = 0;
    for (const auto& e : fs::directory_iterator(kContent / "prefabs")) {
        const std::string key = e.path().stem().string();
        // Accepting a match at position 0 alone makes this a starts-with test; other prefabs are
        // skipped.
        if (key.rfind("Model_", 0) != 0) continue;
        const json prefab = ReadJson(e.path());
        std::string mesh;
        // Stays null when the prefab has no animation player. A null value iterates as empty, so
        // the search for the first clip then fails the test.
        json players;
        for (const json& c : prefab["components"]) {
            if (c["type"] == "MeshRenderer") mesh = c["mesh"];
            if (c["type"] == "ModelAnimationPlayer") players = c["clips"];
        }
        ASSERT_TRUE(models.count(mesh)) << key << " shows " << mesh;
        const auto clips = Clips(models.at(mesh));
        for (const char* name : {"idle", "run", "attack", "sweepfall", "hoursegetup", "gettingup", "win", "as"}) {
            ASSERT_TRUE(clips.count(name)) << mesh << " has no clip " << name;
            const auto it = std::find_if(players.begin(), players.end(), [&](const json& c) { return c["name"] == name; });
            ASSERT_NE(it, players.end()) << key << "'s player lacks " << name;
            EXPECT_FLOAT_EQ(float((*it)["length"].get<double>()), float(clips.at(name).length)) << key << " " << name;
            // A player entry that omits loop counts as looping and must match a looping clip.
            EXPECT_EQ((*it).value("loop", true), clips.at(name).loop) << key << " " << name;
        }
        const auto& run = clips.at("run").parts;
        // Skips the six characters of "Model_" and reads three digits: "Model_305" gives 305, and
        // 305 / 100 = 3 selects the horse's part names below.
        const int id = std::stoi(key.substr(6, 3));
        // The remaining ids from 700 up need the clips checked above, but no particular part has
        // to move in them.
        if (id < 700 || id == 851) {
            EXPECT_TRUE(run.count(id / 100 == 3 ? "legFL" : "legL")) << mesh << "'s run leaves the legs still";
            EXPECT_FALSE(clips.at("attack").parts.empty()) << mesh;
            EXPECT_TRUE(clips.at("sweepfall").parts.count(id / 100 == 3 ? "horseBody" : "hips")) << mesh;
        }
        ++checked;
    }
    // Keeps the test from passing on a folder where few or no names matched the prefix.
    EXPECT_GE(checked, 40);
}

TEST_F(UnitTemplateModelsTest, AUnitTemplateShowsItsModelInTheEnemysColoursAndAnimatesIt) {
    for (const char* key : {"Unit_101", "Unit_305", "Unit_602", "Unit_702"}) {
        SCOPED_TRACE(key);
        const Prefab* prefab = PrefabLibrary::Current().Get(key);
        ASSERT_NE(prefab, nullptr);
        GameObject& unit = Instantiate(*prefab);
        unit.GetComponent<UnitStat>()->ChangeFaction(UnitStat::Faction::Enemy);
        const UnitComponents& registry = *unit.GetComponent<UnitComponents>();
        ASSERT_TRUE(registry.unitAnimationController);
        Frames(2);
        const auto* renderer = unit.GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Dropping the five characters of "Unit_" leaves the number, so "Unit_305" must show
        // "Mesh_305".
        EXPECT_EQ(renderer->mesh, "Mesh_" + std::string(key).substr(5));
        EXPECT_TRUE(renderer->gameObject().activeInHierarchy());
        EXPECT_EQ(renderer->material.name, "enemy");
        EXPECT_EQ(renderer->material.primary, glm::vec4(0.80f, 0.16f, 0.14f, 1));
        const auto* player = renderer->gameObject().GetComponent<ModelAnimationPlayer>();
        // The player found beside the visible mesh must be the very one the controller drives; a
        // second player elsewhere in the unit would animate nothing that is seen.
        EXPECT_EQ(registry.unitAnimationController->animationPlayer.get(), player);
        EXPECT_EQ(player->currentClip(), "idle");
        Destroy(unit);
        // Lets the destruction take effect before the next template is instantiated.
        Frames(1);
    }
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    // The units stand outside a stage, so only the model's own complaints count here.
    EXPECT_FALSE(log_.Contains("UnitMaterialController"));
    EXPECT_FALSE(log_.Contains("ModelAnimationPlayer"));
}

} // namespace
} // namespace korvath
