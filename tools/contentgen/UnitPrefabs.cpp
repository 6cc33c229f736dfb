// The unit and squad templates: "Unit_<id>" is one unit with every battle
// component, "Squad_<id>" places a collectable unit's number of soldiers in
// rows inside one deployment tile.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ContentGenerator.h"
#include "JsonText.h"
#include "ModelPrefabs.h"
#include "Tuning.h"

namespace korvath::contentgen {

namespace {

using Json = JsonText::Json;

// Physics layer of battle units (the masks of raycasts and skills name it).
constexpr int kUnitLayer = 9;
constexpr int kPickUpLayer = 10;
// The "Unit" hit box that skills, auras and charges look for, and their volumes' layer.
constexpr int kHitBoxLayer = 12;
constexpr int kSkillLayer = 13;

// UnitStat's unitType by the table's category name.
int TypeOf(std::string_view category) {
    // The index found here also picks the rows of tuning::kBodies and tuning::kCriticalChance, so
    // reordering kUnitCategories means reordering those tables with it.
    const auto& names = ServerDataUnitStat::kUnitCategories;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == category) return int(i);
    // An unknown category gives -1, which callers must test before using the result as an index;
    // AddUnitPrefabs does so before it builds a template.
    return -1;
}



// The opening charge rides on a trigger volume just in front of a melee unit.
Json ChargeVolume(int type, int unitID, const tuning::BodyTuning& body) {
    // The numbers are TypeOf's indexes. Types without a charge get a null Json, which UnitTemplate
    // leaves out of the children.
    const bool melee = type == 0 || type == 1 || type == 2 || type == 4;
    if (!melee) return nullptr;
    const float half = body.height * 0.5f;
    Json trigger = JsonText::Component("BoxCollider", {{"isTrigger", true},
                                             {"center", JsonText::Vec3(0, half, 0)},
                                             {"size", JsonText::Vec3(body.radius * 2 + 0.4f, body.height, 0.5f)}});
    // The box is 0.5 deep, so a centre at radius + 0.25 puts its back face exactly on the body's
    // front. With a radius of 0.5 the centre is at z 0.75 and the volume spans 0.5 to 1.0.
    Json volume = {{"name", "Charge"}, {"layer", kSkillLayer}, {"transform", {{"position", JsonText::Vec3(0, 0, body.radius + 0.25f)}}}};
    const auto& cavalry = tuning::kCavalryRiders;
    // Riders are told apart by unit ID, not by type. Their volume carries Cavalry and has no
    // Impact child.
    if (std::find(cavalry.begin(), cavalry.end(), unitID) != cavalry.end()) {
        volume["components"] = Json::array({trigger, JsonText::Component("Cavalry")});
        return volume;
    }
    // impactPSLocation spells the names of this volume and of the child added below, so renaming
    // either one means changing the path too.
    volume["components"] = Json::array({trigger, JsonText::Component("SprintImpactEffect", {{"impactPSLocation", "Charge/Impact"}})});
    volume["children"] = Json::array({{{"name", "Impact"}, {"prefab", "Effect_Impact"}}});
    return volume;
}

Json UnitTemplate(const ServerDataUnitStat::unitStatStruct& u, const tuning::BodyTuning& body, float critical) {
    const int type = TypeOf(u.unitCategory);
    // The temp values and the plain ones come from the same table row, and lives equals maxLives,
    // so the template describes an unhurt unit.
    Json stat = {
        {"unitID", u.unitID},       {"myType", type},           {"heroSubType", type},
        {"unitPower", u.unitPower}, {"attackTag", "Enemy"},     {"tempLives", u.hp},
        {"tempAttack", u.atk},      {"tempDefense", u.def},     {"tempMoveSpeed", u.moveSpd},
        {"tempAttackSpeed", u.atkSpd}, {"tempAttackRange", u.atkRange}, {"maxLives", u.hp},
        {"lives", u.hp},            {"attack", u.atk},          {"defense", u.def},
        {"moveSpeed", u.moveSpd},   {"attackSpeed", u.atkSpd},  {"attackRange", u.atkRange},
        {"animationDelay", u.animationDelay}, {"criticalRange", critical},
    };
    // Colliders are centred at half the height so that they stand on the unit's origin: a height
    // of 2 gives a centre at y 1 and a span from 0 to 2.
    const float half = body.height * 0.5f;
    // The agent and both root colliders are written disabled. The agent's speed is four times the
    // table's moveSpd, while UnitStat keeps the plain value: 1.5 there is 6 here.
    Json components = Json::array({
        JsonText::Component("UnitStat", stat),
        JsonText::Component("UnitAI"),
        JsonText::Component("UnitNavigator"),
        JsonText::Component("UnitHitBox", {{"knockBackForce", tuning::kKnockBackForce}}),
        JsonText::Component("UnitParticleController"),
        JsonText::Component("UnitAudioController"),
        JsonText::Component("UnitComponents"),
        JsonText::Component("NavAgent", {{"enabled", false},
                               {"speed", u.moveSpd * 4},
                               {"acceleration", body.acceleration},
                               {"angularSpeed", 360},
                               {"radius", body.radius},
                               {"height", body.height},
                               {"avoidancePriority", 50}}),
        JsonText::Component("Rigidbody", {{"mass", body.mass}, {"isKinematic", true}, {"freezeRotation", true}}),
        JsonText::Component("CapsuleCollider", {{"enabled", false},
                                      {"center", JsonText::Vec3(0, half, 0)},
                                      {"radius", body.radius},
                                      {"height", body.height}}),
        JsonText::Component("BoxCollider", {{"enabled", false},
                                  {"isTrigger", true},
                                  {"center", JsonText::Vec3(0, half, 0)},
                                  {"size", JsonText::Vec3(body.radius * 2, body.height, body.radius * 2)}}),
    });
    // The model holder, with the unit's animation controller and skin 0's model.
    Json model = ModelPrefabs::ModelHolder(u.unitID, type == 5, type == 9);
    // The hit box is a child because it needs its own tag and layer beside the root's "Knight" and
    // kUnitLayer. Its box has the size of the root's disabled trigger, but nothing here disables
    // it.
    Json hitBox = {
        {"name", "HitBox"},
        {"tag", "Unit"},
        {"layer", kHitBoxLayer},
        {"components", Json::array({JsonText::Component("BoxCollider", {{"isTrigger", true},
                                                               {"center", JsonText::Vec3(0, half, 0)},
                                                               {"size", JsonText::Vec3(body.radius * 2, body.height, body.radius * 2)}})})},
    };
    Json children = Json::array({model, hitBox});
    // A null must not be pushed, or the children would hold an entry that is no object.
    if (Json charge = ChargeVolume(type, u.unitID, body); !charge.is_null()) children.push_back(charge);
    Json unit = {
        {"name", fmt::format("Unit_{}", u.unitID)},
        {"tag", "Knight"},
        {"layer", kUnitLayer},
        {"components", components},
        {"children", children},
    };
    return unit;
}

// A block of soldiers centred on the tile, the first row facing the enemy.
Json SquadTemplate(const ServerDataUnitStat::unitStatStruct& u, const tuning::BodyTuning& body) {
    Json children = Json::array();
    // A group size of zero or less still places one soldier, which also keeps the column count
    // from becoming zero through count.
    const int count = std::max(u.groupSize, 1);
    // A group smaller than a full row narrows the block, so it still stands centred.
    const int columns = std::min(body.columns, count);
    // Division rounded up: 7 soldiers in 3 columns give (7 + 2) / 3 = 3 rows, the last holding one
    // soldier.
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        int row = i / columns, column = i % columns;
        // Halving as float keeps even counts centred: 2 columns stand at -0.5 and +0.5 spacings. A
        // short last row fills from the left and is not centred by itself.
        float x = (float(column) - float(columns - 1) / 2) * body.spacing;
        // Row 0 gets the largest z: 3 rows stand at +1, 0 and -1 spacings.
        float z = (float(rows - 1) / 2 - float(row)) * body.spacing;
        // Each soldier refers to the unit's template by name, so the squad repeats none of its
        // components. Numbering starts at 1.
        children.push_back({{"name", fmt::format("Unit_{}_{}", u.unitID, i + 1)},
                            {"prefab", fmt::format("Unit_{}", u.unitID)},
                            {"transform", {{"position", JsonText::Vec3(x, 0, z)}}}});
    }
    // The root is what a finger picks up on the deployment floor: a trigger
    // the size of a tile on a layer that meets nothing else.
    Json pickUp = JsonText::Component("BoxCollider", {{"isTrigger", true},
                                            {"center", JsonText::Vec3(0, tuning::kPickUpHeight / 2, 0)},
                                            {"size", JsonText::Vec3(tuning::kPickUpWidth, tuning::kPickUpHeight, tuning::kPickUpWidth)}});
    return {{"name", fmt::format("Squad_{}", u.unitID)},
            {"tag", "PlaceUnit"},
            {"layer", kPickUpLayer},
            {"components", Json::array({pickUp})},
            {"children", children}};
}

} // namespace

// Turns each row of units_ into entries of files_. A bad row adds to errors_ and is skipped, so
// one run reports them all; main writes nothing once there is an error.
void ContentGenerator::AddUnitPrefabs() {
    for (const auto& u : units_) {
        const int type = TypeOf(u.unitCategory);
        // This test has to come before the cast to size_t below, which would turn -1 into a huge
        // index.
        if (type < 0) {
            errors_.push_back(fmt::format("unit {}: category \"{}\" has no unit body", u.unitID, u.unitCategory));
            continue;
        }
        const auto& body = tuning::kBodies[size_t(type)];
        // Each body row names its category, so a table out of step with kUnitCategories is
        // reported instead of giving units the wrong body.
        if (body.category != u.unitCategory) {
            errors_.push_back(fmt::format("unit body table out of order at {}", body.category));
            continue;
        }
        Json unit = UnitTemplate(u, body, tuning::kCriticalChance[size_t(type)]);
        // Skills come after the fixed components, in the order SkillComponents returns them.
        for (Json& skill : SkillComponents(u)) unit["components"].push_back(std::move(skill));
        // The unit is moved into the printer, so whatever belongs in the template must be added
        // before this.
        files_[fmt::format("prefabs/Unit_{}.json", u.unitID)] = JsonText::PrintTemplate(std::move(unit));
        // Squads exist for the player's units only.
        if (type <= 5) files_[fmt::format("prefabs/Squad_{}.json", u.unitID)] = JsonText::PrintTemplate(SquadTemplate(u, body));
    }
}

} // namespace korvath::contentgen
