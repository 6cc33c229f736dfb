// The embedded package's structures and siege engines as the stages use
// them: a stage is fought on a fortified map and another over deadly ground,
// and the engines that stages field are built so that they really shoot.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "battle/stage/Building.h"
#include "battle/stage/FieldObstacles.h"
#include "battle/stage/Fortifications.h"
#include "battle/stage/Tower.h"
#include "battle/stage/Trap.h"
#include "battle/units/Ballista.h"
#include "battle/units/Ballista_Arrow.h"
#include "battle/units/Catapult.h"
#include "battle/units/Catapult_Bullet.h"
#include "battle/units/UnitAI.h"
#include "battle/units/UnitStat.h"
#include "platform/content/Prefab.h"
#include "platform/content/PrefabLibrary.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

namespace fs = std::filesystem;

struct StageCells {
    std::string file;
    std::string map;
    std::set<int> units;  // identifiers on the enemy grid
};

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) out.push_back(part);
    return out;
}

// The map cell and the grid of every stage text of the package.
std::vector<StageCells> ReadStages() {
    std::vector<StageCells> stages;
    for (const auto& entry : fs::directory_iterator(fs::path(KORVATH_SOURCE_CONTENT_DIR) / "server_data/stages")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<std::string> lines = Split(text.str(), '\n');
        if (lines.size() < 23) continue;
        StageCells s;
        s.file = entry.path().filename().string();
        const std::vector<std::string> mapLine = Split(lines[22], ',');
        if (mapLine.size() > 7) s.map = mapLine[7];
        for (size_t row = 0; row < 18; ++row)
            for (const std::string& cell : Split(lines[row], ','))
                if (!cell.empty() && cell != "\r" && cell != "0") s.units.insert(std::stoi(cell));
        stages.push_back(std::move(s));
    }
    return stages;
}

class SiegeContentTest : public test::WorldTest {
protected:
    SiegeContentTest() {
        // The fixture's world has no content folder; these templates live in the embedded package.
        world_.reset();
        WorldOptions o;
        o.dataDir = data_.path();
        o.contentDir = KORVATH_SOURCE_CONTENT_DIR;
        world_ = std::make_unique<World>(o);
        stages_ = ReadStages();
    }

    GameObject* Make(const std::string& key) {
        const Prefab* prefab = PrefabLibrary::Current().Get(key);
        return prefab ? &Instantiate(*prefab) : nullptr;
    }

    std::vector<StageCells> stages_;
};

// What a map offers a siege: the kinds of structure found in it.
struct Defences {
    bool partedWall = false, gate = false, tower = false, trap = false, fortification = false, deadlyGround = false;
    bool Fortified() const { return partedWall && gate && tower && trap && fortification; }
};

Defences Survey(GameObject& map) {
    Defences d;
    for (Building* b : map.GetComponentsInChildren<Building>()) {
        const bool parted = b->subBuild.size() >= 2 &&
                            std::all_of(b->subBuild.begin(), b->subBuild.end(), [](const auto& p) { return bool(p); });
        if (b->myType == Building::buildType::Wall && parted) d.partedWall = true;
        if (b->myType == Building::buildType::Gate && parted) d.gate = true;
        // A tower shoots only with statistics that aim at the player's side, and shows it with arrows.
        const UnitStat* stat = b->GetComponent<UnitStat>();
        const Tower* tower = b->GetComponent<Tower>();
        if (b->myType == Building::buildType::Tower && stat && stat->unitFaction == UnitStat::Faction::Enemy && tower &&
            tower->arrow && tower->arrow.Get() && tower->arrowSpawner)
            d.tower = true;
    }
    for (Trap* t : map.GetComponentsInChildren<Trap>())
        if (t->gameObject().tag == "Enemy" && t->groupType == Trap::group::enemy) d.trap = true;
    for (Fortifications* f : map.GetComponentsInChildren<Fortifications>())
        if (f->GetComponentInParent<UnitStat>()) d.fortification = true;
    d.deadlyGround = !map.GetComponentsInChildren<FieldObstacles>().empty();
    return d;
}

TEST_F(SiegeContentTest, SomeStagesAreFoughtAtAFortifiedLineOrOverDeadlyGround) {
    ASSERT_FALSE(stages_.empty());
    std::string fortified, deadly;
    for (const StageCells& s : stages_) {
        GameObject* map = Make(s.map);
        ASSERT_NE(map, nullptr) << s.file << ": map " << s.map;
        const Defences d = Survey(*map);
        if (d.Fortified() && fortified.empty()) fortified = s.file;
        if (d.deadlyGround && deadly.empty()) deadly = s.file;
        DestroyImmediate(*map);
    }
    EXPECT_FALSE(fortified.empty()) << "no stage has walls of parts, a gate, a tower, a trap and stakes";
    EXPECT_FALSE(deadly.empty()) << "no stage has deadly ground";
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

// The engine part must come before the unit behaviour: the behaviour lowers
// the attack flag in the frame it is raised, and hooks run in component order.
template <class Engine>
bool SeesTheAttackFlag(GameObject& unit) {
    int engineAt = -1, aiAt = -1, index = 0;
    for (const auto& c : unit.components()) {
        if (dynamic_cast<Engine*>(c.get())) engineAt = index;
        if (dynamic_cast<UnitAI*>(c.get())) aiAt = index;
        ++index;
    }
    return engineAt >= 0 && (aiAt < 0 || engineAt < aiAt);
}

TEST_F(SiegeContentTest, StagesFieldBothShootingEnginesAndEachOneCanShoot) {
    bool ballista = false, catapult = false;
    std::set<int> fielded;
    for (const StageCells& s : stages_) fielded.insert(s.units.begin(), s.units.end());
    for (int id : fielded) {
        GameObject* unit = Make("Unit_" + std::to_string(id));
        ASSERT_NE(unit, nullptr) << "unit " << id;
        const UnitStat* stat = unit->GetComponent<UnitStat>();
        ASSERT_NE(stat, nullptr) << id;
        if (stat->myType == UnitStat::unitType::Siege) {
            SCOPED_TRACE("unit " + std::to_string(id));
            // The tower cycle on the engine is what raises the flag its shots follow.
            const Building* cycle = unit->GetComponent<Building>();
            ASSERT_NE(cycle, nullptr);
            EXPECT_EQ(cycle->myType, Building::buildType::Tower);
            if (const Ballista* b = unit->GetComponent<Ballista>()) {
                ballista = true;
                EXPECT_TRUE(SeesTheAttackFlag<Ballista>(*unit));
                ASSERT_TRUE(b->bullet);
                const Prefab* bolt = b->bullet.Get();
                ASSERT_NE(bolt, nullptr);
                GameObject& shot = Instantiate(*bolt);
                EXPECT_NE(shot.GetComponent<Ballista_Arrow>(), nullptr);
                // The bolt flies backwards along its own axis: the muzzle faces away from the turret's aim.
                ASSERT_TRUE(b->shootPoint && cycle->shootPoint);
                const float facing =
                    glm::dot(b->shootPoint->transform().forward(), cycle->shootPoint->transform().forward());
                EXPECT_LT(facing, -0.99f);
                DestroyImmediate(shot);
            }
            if (const Catapult* c = unit->GetComponent<Catapult>()) {
                catapult = true;
                EXPECT_TRUE(SeesTheAttackFlag<Catapult>(*unit));
                const Prefab* stone = c->bullet ? c->bullet.Get() : nullptr;
                ASSERT_NE(stone, nullptr);
                GameObject& shot = Instantiate(*stone);
                EXPECT_NE(shot.GetComponent<Catapult_Bullet>(), nullptr);
                DestroyImmediate(shot);
            }
        }
        DestroyImmediate(*unit);
    }
    EXPECT_TRUE(ballista) << "no stage fields a bolt engine";
    EXPECT_TRUE(catapult) << "no stage fields a stone thrower";
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace korvath
