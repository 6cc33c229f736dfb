// The siege engines' and the map structures' templates. An engine is a unit
// template with a tower's attack cycle on it (the only thing that raises the
// attack flag its shots follow) and, for the two shooters, the engine part and
// its projectile. Structures are map objects: the watchtower, the palisade and
// its gate in parts, the stakes that stop riders, the traps, and the broken
// models they leave behind.

#include <fmt/format.h>

#include "ContentGenerator.h"
#include "JsonText.h"
#include "ModelPrefabs.h"
#include "Tuning.h"

namespace korvath::contentgen {

namespace {

using Json = JsonText::Json;
using Unit = ServerDataUnitStat::unitStatStruct;

constexpr int kPropLayer = 8;  // map props: cut out of the walkable mesh
constexpr int kProjectileLayer = 0;

// Values of the game's enumerations as the templates hold them.
constexpr int kTypeBuilding = 7;
constexpr int kFactionEnemy = 1;
constexpr int kBuildWall = 0, kBuildGate = 1, kBuildTower = 2, kBuildFortifications = 3;
constexpr int kTrapEnemySide = 1;
constexpr int kTrapDamage = 0, kTrapSnow = 1, kTrapStun = 3, kTrapExplode = 4;

constexpr int kRam = 701, kStoneThrower = 702, kBoltEngine = 703, kWatchtower = 801, kPalisade = 802;

// One physics step of a launch force moves a body of this mass at the speed
// the engine's range asks for: the bolt crosses 16 m in its half second of
// life at chest height, the stone lands near its target at 15 to 18 m.
constexpr float kBoltMass = 1.25f;
constexpr float kStoneMass = 2.8f;

// The palisade: three stretches of stakes, 3.5 m each; the gate: two leaves of 2 m.
constexpr int kPalisadeParts = 3;
constexpr float kPalisadePartWidth = 3.5f;
constexpr float kGateLeafWidth = 2.0f;
constexpr float kWallHeight = 2.5f;
constexpr float kWallDepth = 0.6f;

struct TrapTuning {
    const char* key;
    int effect;
    float value;
    float time;
    bool once;
};

// Spikes cost a soldier about a third of his lives; the snare halves the pace
// of everyone who wades through it; caltrops hold a unit a moment; a powder
// keg throws the first one over.
constexpr TrapTuning kTraps[] = {
    {"Trap_Spikes", kTrapDamage, 150, 0, true},
    {"Trap_Snare", kTrapSnow, 50, 4, false},
    {"Trap_Caltrops", kTrapStun, 0, 1.5f, true},
    {"Trap_Powder", kTrapExplode, 200, 0, true},
};

// The stakes' attack is what a rider that runs into them takes.
constexpr float kStakesAttack = 120;
constexpr float kStakesLives = 800;
constexpr float kStakesDefence = 20;


// The statistics of a structure of the enemy's side: its values stay as the
// template gives them, since no stage setup fills them in.
Json StructureStat(int unitID, float lives, float attack, float defence, float attackSpeed, float range,
                   float animationDelay, float power) {
    return JsonText::Component("UnitStat", {{"unitID", unitID},         {"myType", kTypeBuilding},
                                  {"heroSubType", kTypeBuilding}, {"unitFaction", kFactionEnemy},
                                  {"unitPower", power},       {"attackTag", "Knight"},
                                  {"tempLives", lives},       {"tempAttack", attack},
                                  {"tempDefense", defence},   {"tempMoveSpeed", 0},
                                  {"tempAttackSpeed", attackSpeed}, {"tempAttackRange", range},
                                  {"maxLives", lives},        {"lives", lives},
                                  {"attack", attack},         {"defense", defence},
                                  {"moveSpeed", 0},           {"attackSpeed", attackSpeed},
                                  {"attackRange", range * range}, {"animationDelay", animationDelay}});
}

Json StructureStat(const Unit& u) {
    return StructureStat(u.unitID, u.hp, float(u.atk), float(u.def), u.atkSpd, u.atkRange, u.animationDelay,
                         u.unitPower);
}

Json Solid(float width, float height, float depth) {
    return Json::array({JsonText::Component("BoxCollider", {{"center", JsonText::Vec3(0, height / 2, 0)}, {"size", JsonText::Vec3(width, height, depth)}}),
                        JsonText::Component("NavModifier", {{"notWalkable", true}})});
}

// A stretch of a wall: its own lives, a solid body that the paths go round.
Json WallPart(const std::string& name, const std::string& mesh, float x, float width, float lives, float defence) {
    Json components = Solid(width, kWallHeight, kWallDepth);
    components.insert(components.begin(), StructureStat(kPalisade, lives, 0, defence, 1, 0, 0, 0));
    return {{"name", name},
            {"tag", "Enemy"},
            {"layer", kPropLayer},
            {"transform", {{"position", JsonText::Vec3(x, 0, 0)}}},
            {"components", components},
            {"children", Json::array({ModelPrefabs::Visual("Look", mesh, glm::vec3(0), glm::vec3(1), ModelPrefabs::EnemyMaterial())})}};
}

// What is left of a structure: rubble pushed over by its fall. Walls and
// gates fall one of two ways, by whether a siege stone broke them.
Json BrokenTemplate(const std::string& key, const std::string& mesh, float width, float height, bool fallsTwoWays) {
    Json components = Json::array({
        JsonText::Component("Rigidbody", {{"mass", 20}}),
        JsonText::Component("BoxCollider", {{"center", JsonText::Vec3(0, height / 2, 0)}, {"size", JsonText::Vec3(width, height, 1)}}),
    });
    Json rubble = {{"name", key}, {"layer", kPropLayer}, {"components", components}};
    if (!fallsTwoWays) rubble["children"] = Json::array({ModelPrefabs::Visual("Look", mesh)});
    else {
        Json parameters = Json::array({{{"name", "cannon"}, {"type", 3}}, {{"name", "normal"}, {"type", 3}}});
        Json states = Json::array({{{"name", "standing"}, {"length", 1}},
                                   {{"name", "shattered"}, {"length", 1.2f}},
                                   {{"name", "toppled"}, {"length", 1.6f}}});
        auto on = [](const char* to, const char* trigger) {
            return Json{{"from", "standing"}, {"to", to}, {"conditions", Json::array({{{"parameter", trigger}}})}};
        };
        Json transitions = Json::array({on("shattered", "cannon"), on("toppled", "normal")});
        // The heap is drawn on the animated object, so it falls with it.
        rubble["children"] = Json::array(
            {{{"name", "Model"},
              {"components", Json::array({JsonText::Component("MeshRenderer", {{"mesh", mesh}}),
                                          JsonText::Component("Animator", {{"parameters", parameters},
                                                                  {"states", states},
                                                                  {"transitions", transitions},
                                                                  {"defaultState", "standing"}})})}}});
    }
    return rubble;
}

Json WatchtowerTemplate(const Unit& u) {
    Json components = Json::array({
        StructureStat(u),
        JsonText::Component("Building", {{"myType", kBuildTower}, {"brokenBuilding", "Broken_801"}, {"shootPoint", "Top"}}),
        JsonText::Component("Tower", {{"arrow", "Arrow_801"}, {"arrowSpawner", "Top/ArrowSpawner"}}),
    });
    for (Json& c : Solid(3, 6, 3)) components.push_back(c);
    // The archers' platform turns toward the target; arrows leave from its front.
    Json top = {{"name", "Top"},
                {"transform", {{"position", JsonText::Vec3(0, 5.5f, 0)}}},
                {"children", Json::array({{{"name", "ArrowSpawner"}, {"transform", {{"position", JsonText::Vec3(0, 0, 1.2f)}}}}})}};
    return {{"name", fmt::format("Unit_{}", u.unitID)},
            {"tag", "Enemy"},
            {"layer", kPropLayer},
            {"components", components},
            {"children", Json::array({ModelPrefabs::Visual("Look", "Mesh_801", glm::vec3(0), glm::vec3(1), ModelPrefabs::EnemyMaterial()), top})}};
}

// A structure made of parts, whose lives are the parts' lives together.
Json PartsTemplate(const std::string& name, const std::string& mesh, const Unit& u, int buildType, int parts, float partWidth) {
    Json children = Json::array();
    Json paths = Json::array();
    for (int i = 0; i < parts; ++i) {
        const std::string part = fmt::format("Part_{}", i + 1);
        const float x = (float(i) - float(parts - 1) / 2) * partWidth;
        children.push_back(WallPart(part, mesh, x, partWidth, u.hp / float(parts), float(u.def)));
        paths.push_back(part);
    }
    return {{"name", name},
            {"tag", "Enemy"},
            {"layer", kPropLayer},
            {"components", Json::array({StructureStat(u), JsonText::Component("Building", {{"myType", buildType},
                                                                                  {"brokenBuilding", "Broken_802"},
                                                                                  {"subBuild", paths}})})},
            {"children", children}};
}

Json StakesTemplate() {
    Json components = Json::array({
        StructureStat(kPalisade, kStakesLives, kStakesAttack, kStakesDefence, 1, 0, 0, 0),
        JsonText::Component("Building", {{"myType", kBuildFortifications}}),
        JsonText::Component("Fortifications"),
        JsonText::Component("BoxCollider", {{"isTrigger", true}, {"center", JsonText::Vec3(0, 1, 0)}, {"size", JsonText::Vec3(4, 2, 1)}}),
    });
    return {{"name", "Stakes_802"}, {"tag", "Enemy"}, {"layer", kPropLayer}, {"components", components},
            {"children", Json::array({ModelPrefabs::Visual("Look", "Mesh_Stakes_802")})}};
}

Json TrapTemplate(const TrapTuning& t) {
    Json components = Json::array({
        JsonText::Component("Trap", {{"value", t.value},
                           {"time", t.time},
                           {"groupType", kTrapEnemySide},
                           {"once", t.once},
                           {"effectType", t.effect}}),
        JsonText::Component("BoxCollider", {{"isTrigger", true}, {"center", JsonText::Vec3(0, 0.25f, 0)}, {"size", JsonText::Vec3(2, 0.5f, 2)}}),
    });
    return {{"name", t.key}, {"tag", "Enemy"}, {"layer", kPropLayer}, {"components", components},
            {"children", Json::array({ModelPrefabs::Visual("Look", fmt::format("Mesh_{}", t.key))})}};
}

Json Projectile(const std::string& key, const std::string& mesh, Json collider, float mass, Json shot) {
    return {{"name", key},
            {"layer", kProjectileLayer},
            {"components", Json::array({JsonText::Component("Rigidbody", {{"mass", mass}, {"freezeRotation", true}}),
                                        std::move(collider), std::move(shot)})},
            {"children", Json::array({ModelPrefabs::Visual("Look", mesh)})}};
}

// The engine's own parts, put right after its statistics: they must see the
// attack flag in the frame it is raised, before the unit behaviour lowers it.
void AddEngineParts(Json& unit, Json parts, Json children) {
    Json& components = unit["components"];
    components.insert(components.begin() + 1, parts.begin(), parts.end());
    for (Json& child : children) unit["children"].push_back(std::move(child));
}

} // namespace

void ContentGenerator::AddStructurePrefabs() {
    auto record = [&](int unitID) -> const Unit* {
        for (const Unit& u : units_)
            if (u.unitID == unitID) return &u;
        errors_.push_back(fmt::format("structures: unit {} is not in the unit table", unitID));
        return nullptr;
    };
    auto write = [&](const std::string& key, Json json) {
        files_[fmt::format("prefabs/{}.json", key)] = JsonText::PrintTemplate(std::move(json));
    };
    // The engines start from the unit templates already written and gain their parts.
    auto engine = [&](int unitID, Json parts, Json children) {
        const std::string file = fmt::format("prefabs/Unit_{}.json", unitID);
        auto it = files_.find(file);
        if (it == files_.end()) {
            errors_.push_back(fmt::format("siege engine {}: no unit template to build on", unitID));
            return;
        }
        Json unit = Json::parse(it->second);
        AddEngineParts(unit, std::move(parts), std::move(children));
        it->second = JsonText::PrintTemplate(std::move(unit));
    };

    // The ram: a tower's attack cycle at its own short reach is its blow.
    engine(kRam, Json::array({JsonText::Component("Building", {{"myType", kBuildTower}})}), Json::array());

    // The bolt engine: the cycle turns the turret toward the target; the bolt
    // leaves the muzzle, which faces back down the turret, so that it flies
    // backwards along its own axis toward the target.
    engine(kBoltEngine,
           Json::array({JsonText::Component("Building", {{"myType", kBuildTower}, {"shootPoint", "Turret"}}),
                        JsonText::Component("Ballista", {{"bullet", "Bolt_703"}, {"shootPoint", "Turret/Muzzle"}})}),
           Json::array({{{"name", "Turret"},
                         {"transform", {{"position", JsonText::Vec3(0, 1.0f, 0.8f)}}},
                         {"components", Json::array({JsonText::Component("MeshRenderer", {{"mesh", "Mesh_703_Turret"}})})},
                         {"children", Json::array({{{"name", "Muzzle"},
                                                    {"transform", {{"position", JsonText::Vec3(0, 0, 0.6f)},
                                                                   {"rotation", JsonText::Vec3(0, 180, 0)}}}}})}}}));
    write("Bolt_703", Projectile("Bolt_703", "Mesh_Bolt",
                                 JsonText::Component("BoxCollider", {{"isTrigger", true}, {"size", JsonText::Vec3(0.3f, 0.3f, 1.4f)}}),
                                 kBoltMass, JsonText::Component("Ballista_Arrow", {{"effect", "Effect_Impact"}})));

    // The stone thrower: the stone leaves the top of the arm and flies the
    // way the engine faces.
    engine(kStoneThrower,
           Json::array({JsonText::Component("Building", {{"myType", kBuildTower}}),
                        JsonText::Component("Catapult", {{"bullet", "Stone_702"}, {"shootPoint", "Arm"}})}),
           Json::array({{{"name", "Arm"}, {"transform", {{"position", JsonText::Vec3(0, 2.2f, -0.4f)}}}}}));
    write("Stone_702", Projectile("Stone_702", "Mesh_Stone", JsonText::Component("SphereCollider", {{"isTrigger", true}, {"radius", 0.7f}}),
                                  kStoneMass, JsonText::Component("Catapult_Bullet", {{"effect", "Effect_ImpactBlast"}})));

    if (const Unit* tower = record(kWatchtower)) {
        write(fmt::format("Unit_{}", kWatchtower), WatchtowerTemplate(*tower));
        write("Arrow_801", Projectile("Arrow_801", "Mesh_Arrow",
                                      JsonText::Component("BoxCollider", {{"isTrigger", true}, {"size", JsonText::Vec3(0.15f, 0.15f, 0.8f)}}),
                                      1, JsonText::Component("Tower_Arrow")));
        write("Broken_801", BrokenTemplate("Broken_801", "Mesh_Rubble_801", 3, 2, false));
    }
    if (const Unit* palisade = record(kPalisade)) {
        write(fmt::format("Unit_{}", kPalisade),
              PartsTemplate(fmt::format("Unit_{}", kPalisade), "Mesh_802", *palisade, kBuildWall, kPalisadeParts,
                            kPalisadePartWidth));
        write("Gate_802", PartsTemplate("Gate_802", "Mesh_802_Gate", *palisade, kBuildGate, 2, kGateLeafWidth));
        write("Broken_802", BrokenTemplate("Broken_802", "Mesh_Rubble_802", kPalisadePartWidth, 0.8f, true));
    }
    write("Stakes_802", StakesTemplate());
    for (const TrapTuning& t : kTraps) write(t.key, TrapTemplate(t));
}

} // namespace korvath::contentgen
