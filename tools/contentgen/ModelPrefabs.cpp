// The part models (content/models/Mesh_<key>.json) and the display-model
// templates (Model_<id>): every unit's model built from boxes, capsules,
// spheres and cylinders on one rig per kind of body, with the clips the unit
// logic asks for, and the map props, projectiles, structures and the banner.
//
// Sections: model pieces; colours; humanoid rig; horse rig; clips; unit looks;
// engines, structures and daily objects; props; templates.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>

#include <fmt/format.h>

#include "ContentGenerator.h"
#include "JsonText.h"
#include "ModelPrefabs.h"
#include "Tuning.h"

namespace korvath::contentgen {

namespace {

using Json = JsonText::Json;
using V3 = std::array<float, 3>;

// ---------------------------------------------------------------- model pieces

struct Part {
    // Names must be unique within a model: parents, clip rows and Find refer to a part by name
    // alone, and ModelJson reports a second part with the same name.
    std::string name;
    // Empty for a root part. Otherwise the parent must have been added earlier, because ModelJson
    // checks the list from front to back.
    std::string parent;
    std::string shape;
    // Where the part's joint sits in its parent's joint frame. Clip rows turn and shift the part
    // about this point, so an arm's pivot is the shoulder and not the middle of the arm.
    V3 pivot;
    // Moves the drawn shape away from the joint without moving the children. An arm 0.56 long with
    // offset y -0.26 hangs below its shoulder, while the hand is placed by its own pivot at y
    // -0.56.
    V3 offset;
    // Full extents of the shape, not half extents: a body 0.56 tall with offset y 0.28 starts
    // exactly at its joint.
    V3 size;
    // Either an RGBA array or one of the strings "primary" and "secondary", which name the two
    // colours a material carries.
    Json color;
    // Rest rotation of the joint in degrees about x, y and z. Children turn with it, so a head
    // added to a tilted neck only needs the remaining angle.
    V3 rotation{0, 0, 0};
};

// One key of a track: seconds from the clip's start and a value. The tables write values relative
// to the rest pose: standing hips have a position key of 0 although their pivot is at y 0.92. A
// changed pivot or rest rotation therefore carries through the clips.
struct Key {
    float time;
    V3 value;
};

// One row of a clip table: a part's rotation or position keys in one clip.
struct TrackRow {
    std::string clip;
    std::string part;
    std::string property;  // "rotation" or "position"
    // In ascending time. ModelJson takes the last key's time as the row's end when it has to work
    // out a clip's length itself.
    std::vector<Key> keys;
};

// An ordered list of parts. The builders below append to it and ModelJson turns it into a file.
// The order matters, since parents have to come before their children. Nothing is checked while
// adding; ModelJson finds mistakes later.
class Model {
public:
    // The returned reference points into the vector, so it holds only until the next Add, which
    // may move the parts to new storage.
    Part& Add(std::string name, std::string parent, std::string shape, V3 pivot, V3 offset, V3 size, Json color,
              V3 rotation = {0, 0, 0}) {
        parts_.push_back({std::move(name), std::move(parent), std::move(shape), pivot, offset, size, std::move(color),
                          rotation});
        return parts_.back();
    }
    // ModelJson uses this to drop clip rows for parts a model does not have, which is what lets
    // one clip table serve bodies with and without a cape.
    bool Has(std::string_view name) const {
        return std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) { return p.name == name; });
    }
    // Null when no part has the name. As with Add's result, the pointer is good only until another
    // part is added.
    Part* Find(std::string_view name) {
        for (Part& p : parts_)
            if (p.name == name) return &p;
        return nullptr;
    }
    const std::vector<Part>& parts() const { return parts_; }

private:
    std::vector<Part> parts_;
};

// Builds the three numbers of a pivot, offset, size or rotation. Rotations are passed without a
// scale, since angles do not grow with the model.
Json Vec(V3 v, float scale = 1) { return Json::array({v[0] * scale, v[1] * scale, v[2] * scale}); }

// A model file: lengths in metres times `scale`; every clip of the table that
// names the model's parts, with the unit clips' lengths.
Json ModelJson(const std::string& key, const Model& model, const std::vector<TrackRow>& clips, bool unitClips,
               float scale, std::vector<std::string>& errors) {
    Json parts = Json::array();
    // Names of the parts written so far, which serves both checks below: the parent must be in it
    // already and the part's own name must not.
    std::set<std::string> known;
    for (const Part& p : model.parts()) {
        // The parent is looked up before the part's own name goes into the set, so a part that
        // names itself as parent is reported too. Errors are collected and the loop goes on, so
        // one run shows all the mistakes of a model.
        if (!p.parent.empty() && !known.count(p.parent))
            errors.push_back(fmt::format("{}: part {} comes before its parent {}", key, p.name, p.parent));
        if (!known.insert(p.name).second) errors.push_back(fmt::format("{}: two parts named {}", key, p.name));
        // Pivot, offset and size take the scale together, which keeps the parts joined at any
        // size. With scale 1.04 a leg's pivot at y -0.06 and its length 0.86 both grow by 4
        // percent.
        parts.push_back({{"name", p.name},
                         {"parent", p.parent},
                         {"shape", p.shape},
                         {"pivot", Vec(p.pivot, scale)},
                         {"rotation", Vec(p.rotation)},
                         {"offset", Vec(p.offset, scale)},
                         {"size", Vec(p.size, scale)},
                         {"color", p.color}});
    }
    Json out = {{"name", key}, {"parts", parts}, {"clips", Json::array()}};
    // Gathers the rows of one clip into tracks. A clip without a matching row is still written
    // with an empty track list, so a unit model has an entry for each clip of the tuning table
    // even if nothing moves in it.
    auto addClip = [&](std::string_view name, float length, bool loop) {
        Json tracks = Json::array();
        for (const TrackRow& row : clips) {
            // Rows for parts the model lacks are skipped silently. A soldier without a cape simply
            // loses the cape rows, but a misspelled part name in a table disappears the same way,
            // without an error.
            if (row.clip != name || !model.Has(row.part)) continue;
            Json keys = Json::array();
            for (const Key& k : row.keys) {
                // The small tolerance lets a key lie on the clip's end despite float rounding. A
                // key at 1.2 s in a clip of 1.0 s is reported, so shortening a clip in the tuning
                // table shows up here until its rows are adapted.
                if (k.time < 0 || k.time > length + 1e-4f)
                    errors.push_back(fmt::format("{}: clip {} key at {} s outside its {} s", key, name, k.time, length));
                // Position keys are lengths and follow the model's scale; rotation keys stay as
                // they are. Without this a larger hero would sink too little when it falls.
                const float s = row.property == "position" ? scale : 1;
                keys.push_back(Json::array({k.time, k.value[0] * s, k.value[1] * s, k.value[2] * s}));
            }
            tracks.push_back({{"part", row.part}, {"property", row.property}, {"keys", keys}});
        }
        // The clip's name, length and loop flag are stored beside the tracks, so the length can
        // reach past the last key of a row.
        out["clips"].push_back({{"name", std::string(name)}, {"length", length}, {"loop", loop}, {"tracks", tracks}});
    };
    if (unitClips)
        for (const auto& c : tuning::kModelClips) addClip(c.name, c.length, c.loop);
    else {
        // Models outside the unit clip list get their clips from the rows themselves, in the order
        // in which the names first appear. With no rows the clip list stays empty.
        std::vector<std::string> names;
        for (const TrackRow& row : clips)
            if (std::find(names.begin(), names.end(), row.clip) == names.end()) names.push_back(row.clip);
        for (const std::string& n : names) {
            // The length is the latest last key among the clip's rows, and the clip loops. The
            // banner's two rows both end at 1.2, which gives "wave" a length of 1.2 s.
            float length = 0;
            for (const TrackRow& row : clips)
                if (row.clip == n && !row.keys.empty()) length = std::max(length, row.keys.back().time);
            addClip(n, length, true);
        }
    }
    return out;
}

// Keys of a smooth back-and-forth: `amplitude` along `axis` (0 x, 1 y, 2 z),
// `phase` in cycles, `cycles` swings over `length` seconds, plus `bias`.
std::vector<Key> Wave(float length, float amplitude, int axis, float phase = 0, int cycles = 1, float bias = 0) {
    // Eight steps give nine keys, the last one exactly at the clip's end. With two cycles that
    // leaves four steps a swing, enough to meet both peaks; four cycles at phase 0 would hit only
    // the zero crossings and stand still.
    constexpr int kSamples = 8;
    std::vector<Key> keys;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = length * float(i) / kSamples;
        V3 v{0, 0, 0};
        // For a whole number of cycles the first and last keys are a full number of turns apart
        // and so have the same value, which lets the clip loop without a jump.
        const double angle = 2 * std::numbers::pi * (double(cycles) * i / kSamples + phase);
        // Rounding the sine to three decimals turns the tiny remainder at half a turn into a plain
        // 0 and keeps the printed numbers short. Wave(1.6, 2.5, 0) gives 0 at 0 s, 0.707 * 2.5 =
        // 1.7675 at 0.2 s and the full 2.5 at 0.4 s.
        v[size_t(axis)] = bias + amplitude * float(std::round(std::sin(angle) * 1000) / 1000);
        keys.push_back({t, v});
    }
    return keys;
}

// ---------------------------------------------------------------- colours

Json Rgb(float r, float g, float b) { return Json::array({r, g, b, 1.0f}); }
// A name instead of a colour, so one mesh can be shown in the player's or the enemy's material.
// Ceremonial also compares against these strings to find the trim.
const Json kPrimary = "primary";
const Json kSecondary = "secondary";
const Json kSkin = Rgb(0.93f, 0.76f, 0.62f);
const Json kMetal = Rgb(0.72f, 0.74f, 0.78f);
const Json kDarkMetal = Rgb(0.36f, 0.37f, 0.40f);
const Json kGold = Rgb(0.92f, 0.76f, 0.30f);
const Json kWood = Rgb(0.55f, 0.38f, 0.22f);
const Json kDarkWood = Rgb(0.36f, 0.24f, 0.14f);
const Json kLeather = Rgb(0.45f, 0.30f, 0.18f);
const Json kTrousers = Rgb(0.28f, 0.25f, 0.22f);
const Json kHair = Rgb(0.30f, 0.20f, 0.12f);
const Json kBone = Rgb(0.90f, 0.86f, 0.74f);
const Json kStraw = Rgb(0.86f, 0.74f, 0.40f);
const Json kWhite = Rgb(0.94f, 0.94f, 0.92f);
const Json kDark = Rgb(0.12f, 0.11f, 0.10f);

// ---------------------------------------------------------------- humanoid rig

enum class Helmet { Cap, Kettle, Great, Hood, Mask, Open, Crown, Horned, Hat };
// The weapon picks both the parts in the right hand and, unless the offhand overrides it in
// SwingOf, the attack motion.
enum class Weapon { None, Sword, Greatsword, Spear, Halberd, Lance, Mace, Staff, Hammer, Axe, BannerSpear };
enum class Offhand { None, Buckler, Kite, Tower, Bow, Axe, Horn };
// Bit flags, so one Look can combine several with |. A new value has to be the next free power of
// two.
enum Extra : unsigned {
    // Asks for a cape on a unit that would not get one otherwise: AddHumanoid also gives one to
    // heroes and from rarity 5 up.
    kCape = 1,
    kQuiver = 2,
    kBackpack = 4,
    kWings = 8,
    kSash = 16,
    kSpikes = 32,   // a tower shield with spikes
    kBarding = 64,  // an armoured horse
    kEmbers = 128,  // glowing arrow tips
    // Makes the bow 1.45 long instead of 1.15; it has an effect only together with Offhand::Bow.
    kLongBow = 256,
};

// What makes one unit's model its own.
struct Look {
    // The unit's ID. LookOf searches by it, and an ID without a row is built by the switch in
    // AddModels instead.
    int id;
    Helmet helmet;
    Weapon weapon;
    Offhand offhand;
    // Any combination of Extra bits, 0 for none.
    unsigned extras;
    std::array<float, 3> orb;    // a staff's orb, a cape's colour when not the trim
    std::array<float, 3> horse;  // riders' horse colour
};

// Stands for "not set". Since HasColour tests the sum of the channels, pure black cannot be chosen
// as a cape colour; a very dark value such as 0.05 still counts as a colour.
constexpr std::array<float, 3> kNoColour{0, 0, 0};
constexpr std::array<float, 3> kBay{0.45f, 0.30f, 0.20f};

bool HasColour(const std::array<float, 3>& c) { return c[0] + c[1] + c[2] > 0; }

// The weapon arm's joint sits at the hand.
constexpr V3 kHand{0, -0.56f, 0};

// Each branch adds a part called "helmet" on the head, even where it only draws hair, because the
// crest here and the plume of the ceremonial skin attach to that name.
void AddHelmet(Model& m, Helmet helmet, bool crest) {
    const V3 c{0, 0.14f, 0};  // the head's centre in its joint
    switch (helmet) {
    case Helmet::Cap:
        m.Add("helmet", "head", "sphere", c, {0, 0.06f, 0}, {0.29f, 0.21f, 0.29f}, kMetal);
        break;
    case Helmet::Kettle:
        m.Add("helmet", "head", "sphere", c, {0, 0.08f, 0}, {0.29f, 0.22f, 0.29f}, kMetal);
        m.Add("brim", "helmet", "cylinder", {0, 0.04f, 0}, {0, 0, 0}, {0.46f, 0.03f, 0.46f}, kMetal);
        break;
    case Helmet::Great:
        m.Add("helmet", "head", "box", c, {0, 0.02f, 0}, {0.31f, 0.34f, 0.31f}, kMetal);
        m.Add("visor", "helmet", "box", {0, 0.03f, 0.155f}, {0, 0, 0}, {0.24f, 0.03f, 0.02f}, kDark);
        break;
    // Both share the cloth hood in the unit's main colour; the mask adds one dark strip in front
    // of the face.
    case Helmet::Hood:
    case Helmet::Mask:
        m.Add("helmet", "head", "sphere", c, {0, 0.03f, -0.035f}, {0.31f, 0.33f, 0.31f}, kPrimary);
        if (helmet == Helmet::Mask) m.Add("mask", "helmet", "box", {0, -0.05f, 0.145f}, {0, 0, 0}, {0.2f, 0.08f, 0.03f}, kDark);
        break;
    case Helmet::Open:
        // An open head: the "helmet" is a cap of hair set slightly back so that the face stays
        // visible.
        m.Add("helmet", "head", "sphere", c, {0, 0.05f, -0.025f}, {0.275f, 0.22f, 0.275f}, kHair);
        break;
    case Helmet::Crown:
        m.Add("helmet", "head", "sphere", c, {0, 0.05f, -0.025f}, {0.275f, 0.22f, 0.275f}, kWhite);
        m.Add("crown", "helmet", "cylinder", {0, 0.12f, 0.02f}, {0, 0, 0}, {0.24f, 0.08f, 0.24f}, kGold);
        break;
    case Helmet::Horned:
        m.Add("helmet", "head", "sphere", c, {0, 0.06f, 0}, {0.29f, 0.21f, 0.29f}, kDarkMetal);
        // The positive z rotation tips the left horn outwards to -x and the negative one tips the
        // right horn to +x.
        m.Add("hornL", "helmet", "capsule", {-0.13f, 0.08f, 0}, {0, 0.1f, 0}, {0.05f, 0.22f, 0.05f}, kBone, {0, 0, 50});
        m.Add("hornR", "helmet", "capsule", {0.13f, 0.08f, 0}, {0, 0.1f, 0}, {0.05f, 0.22f, 0.05f}, kBone, {0, 0, -50});
        break;
    case Helmet::Hat:
        m.Add("helmet", "head", "cylinder", c, {0, 0.17f, 0}, {0.24f, 0.14f, 0.24f}, kLeather);
        m.Add("brim", "helmet", "cylinder", {0, 0.1f, 0}, {0, 0, 0}, {0.48f, 0.03f, 0.48f}, kLeather);
        break;
    }
    // The caller asks for a crest from rarity 4 up and for heroes; the rest stop here.
    if (!crest) return;
    // Metal helmets carry the rank as a ridge along the top. The others have no hard surface for
    // one and get a flat band round the head instead.
    const bool metal = helmet == Helmet::Cap || helmet == Helmet::Kettle || helmet == Helmet::Great ||
                       helmet == Helmet::Horned;
    if (metal) m.Add("crest", "helmet", "box", {0, 0.14f, 0}, {0, 0.06f, -0.03f}, {0.05f, 0.14f, 0.32f}, kSecondary);
    else m.Add("crest", "helmet", "cylinder", {0, 0.02f, 0.01f}, {0, 0, 0}, {0.3f, 0.04f, 0.3f}, kSecondary);
}

// Adds the right hand's weapon with its grip at the hand joint. The main part must be called
// "weapon", since the thrust clip turns that name against the arm. Call it after the arms exist.
void AddWeapon(Model& m, Weapon weapon, const Look& look) {
    const V3 zero{0, 0, 0};
    const V3 forward{90, 0, 0};  // a shaft's length (y) turned to point ahead
    // At 90 degrees a shaft would lie level, so 78 leaves the point 12 degrees above level.
    const V3 raised{78, 0, 0};   // a spear or lance, its point a little up
    switch (weapon) {
    case Weapon::None:
        break;
    case Weapon::Sword:
    case Weapon::Greatsword: {
        // Both swords share their parts and differ in numbers. They are laid out along z directly
        // and so need no rest rotation, unlike the shafts.
        const bool great = weapon == Weapon::Greatsword;
        m.Add("weapon", "armR", "box", kHand, zero, {0.045f, 0.045f, great ? 0.26f : 0.14f}, kLeather);
        m.Add("guard", "weapon", "box", {0, 0, great ? 0.13f : 0.07f}, zero, {great ? 0.3f : 0.2f, 0.04f, 0.04f},
              kDarkMetal);
        // The offset is half the blade's length, so the blade starts at its pivot: a sword reaches
        // from 0.09 to 0.81 ahead of the hand, a greatsword from 0.15 to 1.35.
        m.Add("blade", "weapon", "box", {0, 0, great ? 0.15f : 0.09f}, {0, 0, great ? 0.6f : 0.36f},
              {great ? 0.09f : 0.06f, 0.025f, great ? 1.2f : 0.72f}, kMetal);
        break;
    }
    case Weapon::Spear:
    case Weapon::Halberd:
    case Weapon::Lance: {
        const bool lance = weapon == Weapon::Lance;
        // The reach is how far the shaft's tip lies ahead of the hand; the rest of the length
        // sticks out behind it.
        const float length = lance ? 3.0f : 2.4f, reach = lance ? 2.2f : 1.7f;
        // The shaft's centre is at reach - length / 2. For a lance that is 2.2 - 1.5 = 0.7, so it
        // runs from 0.8 behind the hand to 2.2 ahead; a spear runs from 0.7 behind to 1.7 ahead.
        m.Add("weapon", "armR", "cylinder", kHand, {0, reach - length / 2, 0}, {lance ? 0.07f : 0.05f, length, lance ? 0.07f : 0.05f},
              lance ? kPrimary : kWood, raised);
        // Sits at the shaft's tip as a child of it, in the shaft's own frame where y is its
        // length. Changing the reach moves the head along.
        m.Add("spearHead", "weapon", "box", {0, reach, 0}, {0, 0.13f, 0}, {0.08f, 0.28f, 0.03f}, kMetal);
        if (weapon == Weapon::Halberd)
            m.Add("axeHead", "weapon", "box", {0, reach - 0.2f, 0}, {0, 0, -0.11f}, {0.03f, 0.24f, 0.22f}, kMetal);
        // The hand guard of the lance, 0.25 ahead of the grip and in the trim colour.
        if (lance) m.Add("vamplate", "weapon", "cylinder", {0, 0.25f, 0}, zero, {0.2f, 0.12f, 0.2f}, kSecondary);
        break;
    }
    case Weapon::Mace:
        // The shaft spans -0.03 to 0.47 along its length, which is why the head is placed at 0.47.
        m.Add("weapon", "armR", "cylinder", kHand, {0, 0.22f, 0}, {0.05f, 0.5f, 0.05f}, kWood, forward);
        m.Add("maceHead", "weapon", "sphere", {0, 0.47f, 0}, zero, {0.16f, 0.16f, 0.16f}, kDarkMetal);
        break;
    case Weapon::Staff:
        // Held upright, so without a rest rotation. The shaft ends 0.35 + 0.95 = 1.3 above the
        // hand and the orb at 1.32 rests on its tip.
        m.Add("weapon", "armR", "cylinder", kHand, {0, 0.35f, 0.04f}, {0.06f, 1.9f, 0.06f}, kDarkWood);
        m.Add("orb", "weapon", "sphere", {0, 1.32f, 0.04f}, zero, {0.22f, 0.22f, 0.22f},
              Rgb(look.orb[0], look.orb[1], look.orb[2]));
        break;
    case Weapon::Hammer:
        m.Add("weapon", "armR", "cylinder", kHand, {0, 0.38f, 0}, {0.06f, 0.95f, 0.06f}, kWood, forward);
        m.Add("hammerHead", "weapon", "box", {0, 0.84f, 0}, zero, {0.36f, 0.2f, 0.22f}, kDarkMetal);
        break;
    case Weapon::Axe:
        m.Add("weapon", "armR", "cylinder", kHand, {0, 0.28f, 0}, {0.05f, 0.7f, 0.05f}, kWood, forward);
        m.Add("axeHead", "weapon", "box", {0, 0.55f, 0}, {0, 0, -0.1f}, {0.03f, 0.18f, 0.22f}, kMetal);
        break;
    case Weapon::BannerSpear:
        // The pole stands upright like a staff and ends at 0.5 + 1.1 = 1.6, where the spearhead
        // sits. The pennant hangs behind it by about half its own depth.
        m.Add("weapon", "armR", "cylinder", kHand, {0, 0.5f, 0.04f}, {0.05f, 2.2f, 0.05f}, kWood);
        m.Add("spearHead", "weapon", "box", {0, 1.6f, 0.04f}, {0, 0.12f, 0}, {0.07f, 0.24f, 0.03f}, kMetal);
        m.Add("pennant", "weapon", "box", {0, 1.3f, 0.04f}, {0, 0, -0.3f}, {0.03f, 0.42f, 0.56f}, kSecondary);
        break;
    }
}

// Adds what the left side carries. Shields, bow and second axe hang on the left arm and follow its
// rows; the horn does not.
void AddOffhand(Model& m, Offhand offhand, unsigned extras) {
    const V3 zero{0, 0, 0};
    switch (offhand) {
    case Offhand::None:
        break;
    case Offhand::Buckler:
        // A cylinder's flat faces point along y, so the 90 degree turn makes the shield face
        // ahead. The boss is placed in the turned frame: its y of 0.03 is forward.
        m.Add("shield", "armL", "cylinder", {-0.03f, -0.4f, 0.1f}, zero, {0.44f, 0.05f, 0.44f}, kPrimary, {90, 0, 0});
        m.Add("shieldBoss", "shield", "sphere", {0, 0.03f, 0}, zero, {0.12f, 0.08f, 0.12f}, kMetal);
        break;
    case Offhand::Kite:
        m.Add("shield", "armL", "box", {-0.04f, -0.35f, 0.16f}, {0, -0.05f, 0}, {0.52f, 0.78f, 0.05f}, kPrimary);
        m.Add("shieldBoss", "shield", "box", {0, 0, 0.03f}, zero, {0.1f, 0.6f, 0.02f}, kSecondary);
        break;
    case Offhand::Tower:
        // The pivot is moved 0.08 towards the middle of the body, so the wide shield covers the
        // torso and not just the arm.
        m.Add("shield", "armL", "box", {0.08f, -0.32f, 0.2f}, {0, -0.05f, 0}, {0.64f, 1.18f, 0.06f}, kPrimary);
        m.Add("shieldRim", "shield", "box", {0, 0.53f, 0}, zero, {0.68f, 0.08f, 0.08f}, kSecondary);
        m.Add("shieldBoss", "shield", "sphere", {0, 0.02f, 0.04f}, zero, {0.2f, 0.2f, 0.08f}, kMetal);
        // The spikes only exist for tower shields; the flag does nothing with another offhand.
        // They sit at x -0.2, 0 and 0.2.
        if (extras & kSpikes)
            for (int i = 0; i < 3; ++i)
                m.Add(fmt::format("spike{}", i + 1), "shield", "box", {-0.2f + 0.2f * float(i), -0.25f, 0.05f},
                      {0, 0, 0.06f}, {0.04f, 0.04f, 0.14f}, kMetal);
        break;
    case Offhand::Bow: {
        const float length = extras & kLongBow ? 1.45f : 1.15f;
        // The grip sits at the hand, and the part is called "bow" because the draw clip turns it
        // by that name to keep it upright.
        m.Add("bow", "armL", "box", {0, -0.56f, 0.05f}, zero, {0.05f, length, 0.06f}, kWood);
        m.Add("bowString", "bow", "box", {0, 0, -0.07f}, zero, {0.012f, length - 0.05f, 0.012f}, kWhite);
        break;
    }
    case Offhand::Axe:
        // The same measures as the right hand's axe, under names of its own, since two parts
        // called "weapon" or "axeHead" would be an error.
        m.Add("axe2", "armL", "cylinder", kHand, {0, 0.28f, 0}, {0.05f, 0.7f, 0.05f}, kWood, {90, 0, 0});
        m.Add("axe2Head", "axe2", "box", {0, 0.55f, 0}, {0, 0, -0.1f}, {0.03f, 0.18f, 0.22f}, kMetal);
        break;
    case Offhand::Horn:
        // Hung on the hips and not in the hand, so the left arm stays free for the clips.
        m.Add("horn", "hips", "cylinder", {-0.22f, 0, 0.06f}, zero, {0.08f, 0.3f, 0.08f}, kBone, {0, 0, 70});
        break;
    }
}

// A standing soldier, feet on the ground at the origin, facing +z; `parent`
// and `seat` put it on a horse instead (legs astride).
void AddHumanoid(Model& m, const Look& look, int rarity, bool hero, const std::string& parent = "", V3 seat = {0, 0.92f, 0}) {
    // A rider is recognised by having a parent; this decides about the legs, the boots and the
    // length of the cape.
    const bool riding = !parent.empty();
    const V3 zero{0, 0, 0};
    // The root of a standing figure. The clips move and tip the whole body through this part, so
    // everything else must hang below it. At 0.92 the boots come out about level with the ground:
    // 0.92 - 0.06 - 0.88 = -0.02.
    m.Add("hips", parent, "box", seat, zero, {0.36f, 0.2f, 0.22f}, kTrousers);
    // The body's joint is at the waist and its shape starts there, so bending and twisting carry
    // the head and arms but leave the legs.
    m.Add("body", "hips", "box", {0, 0.08f, 0}, {0, 0.28f, 0}, {0.44f, 0.56f, 0.26f}, kPrimary);
    // Rank shows in steps: a belt from rarity 2, pauldrons from 3, a crest from 4 and a cape from
    // 5. Heroes get all four whatever their rarity.
    if (rarity >= 2 || hero) m.Add("belt", "hips", "box", {0, 0.09f, 0}, zero, {0.4f, 0.07f, 0.26f}, kSecondary);
    if (rarity >= 3 || hero) {
        m.Add("pauldronL", "body", "sphere", {-0.25f, 0.52f, 0}, zero, {0.2f, 0.14f, 0.24f}, kSecondary);
        m.Add("pauldronR", "body", "sphere", {0.25f, 0.52f, 0}, zero, {0.2f, 0.14f, 0.24f}, kSecondary);
    }
    if (look.extras & kSash) m.Add("sash", "body", "box", {0, 0.3f, 0}, zero, {0.58f, 0.08f, 0.28f}, kSecondary, {0, 0, 35});
    m.Add("head", "body", "sphere", {0, 0.6f, 0}, {0, 0.14f, 0}, {0.26f, 0.28f, 0.26f}, kSkin);
    // The head has to be added first, since the helmet attaches to it.
    AddHelmet(m, look.helmet, rarity >= 4 || hero);
    // The joint is at the shoulder and the arm hangs straight down at rest. A negative x rotation
    // lifts it forwards: -90 points it ahead and -180 straight up.
    m.Add("armL", "body", "capsule", {-0.29f, 0.5f, 0}, {0, -0.26f, 0}, {0.13f, 0.56f, 0.13f}, kPrimary);
    m.Add("handL", "armL", "sphere", kHand, zero, {0.11f, 0.11f, 0.11f}, kSkin);
    m.Add("armR", "body", "capsule", {0.29f, 0.5f, 0}, {0, -0.26f, 0}, {0.13f, 0.56f, 0.13f}, kPrimary);
    m.Add("handR", "armR", "sphere", kHand, zero, {0.11f, 0.11f, 0.11f}, kSkin);
    const V3 legL = riding ? V3{-55, 0, 28} : zero, legR = riding ? V3{-55, 0, -28} : zero;
    m.Add("legL", "hips", "capsule", {-0.1f, -0.06f, 0}, {0, -0.42f, 0}, {0.15f, 0.86f, 0.15f}, kTrousers, legL);
    m.Add("legR", "hips", "capsule", {0.1f, -0.06f, 0}, {0, -0.42f, 0}, {0.15f, 0.86f, 0.15f}, kTrousers, legR);
    // A rider's feet hang in the horse's cloth: no boots to draw.
    if (!riding) {
        m.Add("bootL", "legL", "box", {0, -0.8f, 0}, {0, -0.02f, 0.04f}, {0.15f, 0.12f, 0.24f}, kLeather);
        m.Add("bootR", "legR", "box", {0, -0.8f, 0}, {0, -0.02f, 0.04f}, {0.15f, 0.12f, 0.24f}, kLeather);
    }
    // Binds as (extras & kCape) || rarity >= 5 || hero, because & comes before ||.
    if (look.extras & kCape || rarity >= 5 || hero) {
        // The orb field doubles as the cape's colour, except for staff carriers, whose orb needs
        // it. Unit 607 with an axe wears its dark red as a cape; 602 with a staff has a fiery orb
        // and a cape in the trim colour.
        const Json colour = HasColour(look.orb) && look.weapon != Weapon::Staff ? Rgb(look.orb[0], look.orb[1], look.orb[2])
                                                                                 : kSecondary;
        m.Add("cape", "body", "box", {0, 0.52f, -0.15f}, {0, -0.42f, -0.02f}, {0.46f, riding ? 0.7f : 0.9f, 0.03f},
              colour, {8, 0, 0});
    }
    // The quiver leans across the back; the ember flag only changes the colour of the arrow ends
    // and so needs the quiver flag too.
    if (look.extras & kQuiver) {
        m.Add("quiver", "body", "cylinder", {0.12f, 0.32f, -0.18f}, zero, {0.14f, 0.55f, 0.14f}, kLeather, {0, 0, -20});
        m.Add("fletching", "quiver", "box", {0, 0.32f, 0}, zero, {0.1f, 0.14f, 0.1f},
              look.extras & kEmbers ? Rgb(1.0f, 0.55f, 0.15f) : kWhite);
    }
    if (look.extras & kBackpack) {
        m.Add("pack", "body", "box", {0, 0.3f, -0.28f}, zero, {0.5f, 0.6f, 0.3f}, kLeather);
        m.Add("bedroll", "pack", "cylinder", {0, 0.36f, 0}, zero, {0.16f, 0.52f, 0.16f}, kSecondary, {0, 0, 90});
    }
    if (look.extras & kWings) {
        m.Add("wingL", "body", "box", {-0.12f, 0.5f, -0.16f}, {0, 0.45f, 0}, {0.04f, 1.0f, 0.12f}, kWhite, {-10, 0, 12});
        m.Add("wingR", "body", "box", {0.12f, 0.5f, -0.16f}, {0, 0.45f, 0}, {0.04f, 1.0f, 0.12f}, kWhite, {-10, 0, -12});
    }
    // Last, because weapon and offhand attach to the arms and hips, and a part may not come before
    // its parent.
    AddWeapon(m, look.weapon, look);
    AddOffhand(m, look.offhand, look.extras);
}

// ---------------------------------------------------------------- horse rig

void AddHorse(Model& m, const Look& look) {
    const Json coat = Rgb(look.horse[0], look.horse[1], look.horse[2]);
    // Mane and tail take the coat's colour at 40 percent, so they stay darker than the coat for
    // any horse.
    const Json mane = Rgb(look.horse[0] * 0.4f, look.horse[1] * 0.4f, look.horse[2] * 0.4f);
    const V3 zero{0, 0, 0};
    // The root of the whole rider model. AddHumanoid seats the rider on this name, so rearing and
    // falling of the horse carry the rider along.
    m.Add("horseBody", "", "box", {0, 1.12f, 0}, zero, {0.55f, 0.58f, 1.45f}, coat);
    m.Add("caparison", "horseBody", "box", {0, 0.16f, -0.05f}, zero, {0.6f, 0.34f, 0.72f}, kPrimary);
    if (look.extras & kBarding) m.Add("barding", "horseBody", "box", {0, 0, 0.45f}, zero, {0.6f, 0.5f, 0.5f}, kMetal);
    // The neck leans 30 degrees forwards and the head adds 60 in the neck's frame, which together
    // makes the head point level ahead.
    m.Add("neck", "horseBody", "box", {0, 0.18f, 0.62f}, {0, 0.32f, 0}, {0.28f, 0.7f, 0.34f}, coat, {30, 0, 0});
    m.Add("mane", "neck", "box", {0, 0.35f, -0.17f}, zero, {0.07f, 0.62f, 0.08f}, mane);
    m.Add("horseHead", "neck", "box", {0, 0.62f, 0}, {0, 0.2f, 0}, {0.24f, 0.56f, 0.3f}, coat, {60, 0, 0});
    // The names differ from the rider's "legL" and "legR", so both sets can live in one model and
    // the clips can address them separately.
    for (const auto& [name, x, z] : {std::tuple{"legFL", -0.18f, 0.6f}, std::tuple{"legFR", 0.18f, 0.6f},
                                     std::tuple{"legBL", -0.18f, -0.6f}, std::tuple{"legBR", 0.18f, -0.6f}}) {
        m.Add(name, "horseBody", "capsule", {x, -0.22f, z}, {0, -0.44f, 0}, {0.14f, 0.9f, 0.14f}, coat);
        // Takes the corner from the leg's name: "legFL" without its first three letters gives
        // "hoofFL".
        m.Add(fmt::format("hoof{}", std::string_view(name).substr(3)), name, "box", {0, -0.86f, 0}, zero,
              {0.16f, 0.1f, 0.18f}, kDark);
    }
    m.Add("tail", "horseBody", "capsule", {0, 0.18f, -0.72f}, {0, -0.3f, 0}, {0.1f, 0.6f, 0.1f}, mane, {30, 0, 0});
}

// ---------------------------------------------------------------- clips
// The lengths come from tuning::kModelClips: idle 1.6, run 0.8, attack 1.0,
// sweepfall 1.0, hoursegetup 1.2, gettingup 1.5, win 1.2, as 1.0.

enum class Swing { Chop, Thrust, Draw, Bash, Sweep, Cast, Smash, TwinChop };

// A shorthand that lets the clip tables below write keys as {time, {x, y, z}} pairs in one line.
std::vector<Key> Keys(std::initializer_list<std::pair<float, V3>> list) {
    std::vector<Key> keys;
    for (const auto& [t, v] : list) keys.push_back({t, v});
    return keys;
}

// Adds the rows of one attack, 1.0 s long. In each swing the last key of a row repeats the first,
// so the strike returns to the pose it started from. A changed start value has to be changed at
// the end as well.
void AttackRows(std::vector<TrackRow>& rows, Swing swing, const std::string& clip = "attack") {
    auto row = [&](const char* part, const char* property, std::vector<Key> keys) {
        rows.push_back({clip, part, property, std::move(keys)});
    };
    switch (swing) {
    case Swing::Chop:
        // A slow lift to -150 over 0.4 s and a drop to -35 within 0.2 s: the uneven timing is what
        // makes the move read as a strike.
        row("armR", "rotation", Keys({{0, {-30, 0, 0}}, {0.4f, {-150, 0, 0}}, {0.6f, {-35, 0, 0}}, {1.0f, {-30, 0, 0}}}));
        row("body", "rotation", Keys({{0, {0, 0, 0}}, {0.4f, {0, -15, 0}}, {0.6f, {6, 15, 0}}, {1.0f, {0, 0, 0}}}));
        // Two equal keys hold the arm raised for the whole clip, which keeps a buckler in front
        // during the blow.
        row("armL", "rotation", Keys({{0, {-35, 0, 0}}, {1.0f, {-35, 0, 0}}}));
        break;
    case Swing::Thrust:
        // The arm comes up level with the shoulder while the shaft turns back the
        // other way, so the point stays on the target through the lunge.
        row("armR", "rotation", Keys({{0, {-30, 0, 0}}, {0.3f, {-45, 0, 0}}, {0.5f, {-80, 0, 0}}, {0.7f, {-70, 0, 0}}, {1.0f, {-30, 0, 0}}}));
        // The opposite angles of the arm's row at the same times: -80 on the arm and 80 on the
        // weapon add up to 0, leaving the shaft at its rest angle. Edit both rows together, or the
        // point dips during the lunge.
        row("weapon", "rotation", Keys({{0, {30, 0, 0}}, {0.3f, {45, 0, 0}}, {0.5f, {80, 0, 0}}, {0.7f, {70, 0, 0}}, {1.0f, {30, 0, 0}}}));
        // The shoulder itself slides 0.1 back and then 0.12 ahead, which lengthens the thrust
        // beyond what the turning arm gives.
        row("armR", "position", Keys({{0, {0, 0, 0}}, {0.3f, {0, 0, -0.1f}}, {0.5f, {0, 0, 0.12f}}, {1.0f, {0, 0, 0}}}));
        row("body", "rotation", Keys({{0, {0, 0, 0}}, {0.3f, {-4, -12, 0}}, {0.5f, {10, 10, 0}}, {1.0f, {0, 0, 0}}}));
        break;
    case Swing::Draw:
        row("armL", "rotation", Keys({{0, {-85, 0, 0}}, {1.0f, {-85, 0, 0}}}));
        // Cancels the 85 degrees of the raised arm, so the bow stands upright in front of the
        // archer instead of lying flat.
        row("bow", "rotation", Keys({{0, {85, 0, 0}}, {1.0f, {85, 0, 0}}}));
        row("armR", "rotation", Keys({{0, {-85, 0, 0}}, {0.2f, {-85, 0, 0}}, {0.65f, {-80, 0, 0}}, {0.7f, {-95, 0, 0}}, {1.0f, {-85, 0, 0}}}));
        // The string hand starts ahead at the bow, pulls back to -0.12 by 0.65 s and jumps
        // forwards within 0.05 s: the release.
        row("armR", "position", Keys({{0, {0, 0, 0.2f}}, {0.2f, {0, 0, 0.2f}}, {0.65f, {0, 0, -0.12f}}, {0.7f, {0, 0, 0.1f}}, {1.0f, {0, 0, 0.2f}}}));
        row("body", "rotation", Keys({{0, {0, -20, 0}}, {1.0f, {0, -20, 0}}}));
        break;
    case Swing::Bash:
        // Two blows in one clip: the shield is pushed 0.3 ahead at 0.45 s, then the right arm
        // lifts and comes down by 0.85 s.
        row("armL", "position", Keys({{0, {0, 0, 0}}, {0.3f, {0, 0, -0.08f}}, {0.45f, {0, 0, 0.3f}}, {1.0f, {0, 0, 0}}}));
        row("armR", "rotation", Keys({{0, {-40, 0, 0}}, {0.5f, {-40, 0, 0}}, {0.7f, {-140, 0, 0}}, {0.85f, {-45, 0, 0}}, {1.0f, {-40, 0, 0}}}));
        row("body", "rotation", Keys({{0, {0, 0, 0}}, {0.45f, {8, 8, 0}}, {0.8f, {4, -10, 0}}, {1.0f, {0, 0, 0}}}));
        break;
    case Swing::Sweep:
        // The swing goes round the y axis: both arms and the body wind up until 0.4 s and cross to
        // the other side by 0.55 s, so the wide blade moves level instead of down.
        row("armR", "rotation", Keys({{0, {-70, -40, 0}}, {0.4f, {-80, 60, 0}}, {0.55f, {-75, -70, 0}}, {1.0f, {-70, -40, 0}}}));
        row("armL", "rotation", Keys({{0, {-60, 30, 0}}, {0.4f, {-70, 60, 0}}, {0.55f, {-65, -40, 0}}, {1.0f, {-60, 30, 0}}}));
        row("body", "rotation", Keys({{0, {0, 0, 0}}, {0.4f, {0, 40, 0}}, {0.55f, {0, -40, 0}}, {1.0f, {0, 0, 0}}}));
        break;
    case Swing::Cast:
        row("armR", "rotation", Keys({{0, {-40, 0, 0}}, {0.35f, {-110, 0, 0}}, {0.5f, {-85, 0, 0}}, {1.0f, {-40, 0, 0}}}));
        row("armL", "rotation", Keys({{0, {-20, 0, 0}}, {0.4f, {-90, 0, -10}}, {1.0f, {-20, 0, 0}}}));
        row("body", "rotation", Keys({{0, {0, 0, 0}}, {0.4f, {-6, 0, 0}}, {0.55f, {6, 0, 0}}, {1.0f, {0, 0, 0}}}));
        break;
    case Swing::Smash:
        // Both arms go overhead together and come down at 0.62 s, when the body bends furthest and
        // the hips dip by 0.1.
        row("armR", "rotation", Keys({{0, {-40, 0, 0}}, {0.45f, {-175, 0, 0}}, {0.62f, {-45, 0, 0}}, {1.0f, {-40, 0, 0}}}));
        row("armL", "rotation", Keys({{0, {-40, 0, 0}}, {0.45f, {-165, 0, 0}}, {0.62f, {-50, 0, 0}}, {1.0f, {-40, 0, 0}}}));
        row("body", "rotation", Keys({{0, {0, 0, 0}}, {0.45f, {-12, 0, 0}}, {0.62f, {18, 0, 0}}, {1.0f, {0, 0, 0}}}));
        row("hips", "position", Keys({{0, {0, 0, 0}}, {0.62f, {0, -0.1f, 0}}, {1.0f, {0, 0, 0}}}));
        break;
    case Swing::TwinChop:
        row("armR", "rotation", Keys({{0, {-30, 0, 0}}, {0.25f, {-150, 0, 0}}, {0.4f, {-35, 0, 0}}, {1.0f, {-30, 0, 0}}}));
        // The left arm waits until the right one has struck at 0.4 s, then lifts from 0.5 s and
        // strikes at 0.9 s. The body's twist follows the same two moments.
        row("armL", "rotation", Keys({{0, {-30, 0, 0}}, {0.5f, {-30, 0, 0}}, {0.75f, {-150, 0, 0}}, {0.9f, {-35, 0, 0}}, {1.0f, {-30, 0, 0}}}));
        row("body", "rotation", Keys({{0, {0, 0, 0}}, {0.4f, {0, 15, 0}}, {0.9f, {0, -15, 0}}, {1.0f, {0, 0, 0}}}));
        break;
    }
}

// Clips of a standing humanoid: one table, the attack row by the weapon's swing.
std::vector<TrackRow> HumanoidClips(Swing swing) {
    // Builds the full table without looking at the unit's equipment; rows for a missing cape, bow
    // or weapon fall away in ModelJson. The times must fit the clip lengths of the tuning table.
    std::vector<TrackRow> rows;
    auto row = [&](const char* clip, const char* part, const char* property, std::vector<Key> keys) {
        rows.push_back({clip, part, property, std::move(keys)});
    };
    // idle 1.6: breathing and a slow look round
    row("idle", "body", "rotation", Wave(1.6f, 2.5f, 0));
    // A quarter cycle of phase starts the head at its full 8 degrees, so the look round and the
    // breathing do not peak together.
    row("idle", "head", "rotation", Wave(1.6f, 8, 1, 0.25f));
    // The bias holds the arm a little forward: it moves between -11 and -5 degrees and does not
    // swing through the body.
    row("idle", "armR", "rotation", Wave(1.6f, 3, 0, 0, 1, -8));
    row("idle", "cape", "rotation", Wave(1.6f, 3, 0));
    // run 0.8: legs and arms swing against each other, the hips bob twice
    row("run", "legL", "rotation", Wave(0.8f, 35, 0));
    // Half a cycle behind the left leg. The left arm shares this phase, so each arm goes with the
    // leg of the other side.
    row("run", "legR", "rotation", Wave(0.8f, 35, 0, 0.5f));
    row("run", "armL", "rotation", Wave(0.8f, 25, 0, 0.5f));
    row("run", "armR", "rotation", Wave(0.8f, 25, 0, 0, 1, -10));
    // Two bobs a stride, one per step. With the quarter phase the hips are lowest at 0.2 s and 0.6
    // s, when the legs are spread widest, and highest as they pass each other.
    row("run", "hips", "position", Wave(0.8f, 0.04f, 1, 0.25f, 2));
    // Leans 8 degrees ahead and rocks 2 degrees around that, so the lean stays between 6 and 10.
    row("run", "body", "rotation", Wave(0.8f, 2, 0, 0, 2, 8));
    // The wind lifts the cape by 19 to 31 degrees on top of its rest angle.
    row("run", "cape", "rotation", Wave(0.8f, 6, 0, 0, 2, 25));
    AttackRows(rows, swing);
    // sweepfall 1.0: thrown backwards onto the ground
    row("sweepfall", "hips", "rotation", Keys({{0, {0, 0, 0}}, {0.35f, {-50, 0, 0}}, {0.7f, {-90, 0, 0}}, {1.0f, {-88, 0, 0}}}));
    // The hips end at 0.92 - 0.76 = 0.16 above the ground, about the thickness of a body lying on
    // its back.
    row("sweepfall", "hips", "position", Keys({{0, {0, 0, 0}}, {0.3f, {0, 0.1f, -0.3f}}, {0.7f, {0, -0.76f, -0.8f}}, {1.0f, {0, -0.76f, -0.8f}}}));
    row("sweepfall", "armL", "rotation", Keys({{0, {0, 0, 0}}, {0.5f, {-150, 0, -30}}, {1.0f, {-170, 0, -20}}}));
    row("sweepfall", "armR", "rotation", Keys({{0, {0, 0, 0}}, {0.5f, {-150, 0, 30}}, {1.0f, {-170, 0, 20}}}));
    row("sweepfall", "legL", "rotation", Keys({{0, {0, 0, 0}}, {0.5f, {-40, 0, 0}}, {1.0f, {-5, 0, -8}}}));
    row("sweepfall", "legR", "rotation", Keys({{0, {0, 0, 0}}, {0.5f, {-30, 0, 0}}, {1.0f, {-5, 0, 8}}}));
    // hoursegetup 1.2: brace and raise the shield (or the weapon across) to block
    const float lift = swing == Swing::Bash ? -30.0f : -80.0f;  // a tower shield is braced, a small one raised
    // Reaches the guard at 0.25 s, holds it until 0.95 s through two equal keys, and lowers it by
    // the end. The rows below use the same four times so that the whole body braces at once.
    row("hoursegetup", "armL", "rotation", Keys({{0, {0, 0, 0}}, {0.25f, {lift, 0, 20}}, {0.95f, {lift, 0, 20}}, {1.2f, {0, 0, 0}}}));
    row("hoursegetup", "armR", "rotation", Keys({{0, {0, 0, 0}}, {0.25f, {-60, 0, -30}}, {0.95f, {-60, 0, -30}}, {1.2f, {0, 0, 0}}}));
    // The hips sink as the legs step apart; without this the stance would lift the feet off the
    // ground.
    row("hoursegetup", "hips", "position", Keys({{0, {0, 0, 0}}, {0.25f, {0, -0.12f, -0.05f}}, {0.95f, {0, -0.12f, -0.05f}}, {1.2f, {0, 0, 0}}}));
    row("hoursegetup", "legL", "rotation", Keys({{0, {0, 0, 0}}, {0.25f, {-25, 0, 0}}, {0.95f, {-25, 0, 0}}, {1.2f, {0, 0, 0}}}));
    row("hoursegetup", "legR", "rotation", Keys({{0, {0, 0, 0}}, {0.25f, {15, 0, 0}}, {0.95f, {15, 0, 0}}, {1.2f, {0, 0, 0}}}));
    // gettingup 1.5: from lying on the back to standing
    row("gettingup", "hips", "rotation", Keys({{0, {-88, 0, 0}}, {0.6f, {-40, 0, 0}}, {1.1f, {10, 0, 0}}, {1.5f, {0, 0, 0}}}));
    // The first keys of this clip repeat the last keys of "sweepfall" for hips, arms and legs. If
    // the fallen pose changes there, it has to change here too, or the unit jumps as it starts to
    // rise.
    row("gettingup", "hips", "position", Keys({{0, {0, -0.76f, -0.8f}}, {0.6f, {0, -0.55f, -0.5f}}, {1.1f, {0, -0.2f, -0.1f}}, {1.5f, {0, 0, 0}}}));
    row("gettingup", "legL", "rotation", Keys({{0, {-5, 0, -8}}, {0.6f, {-90, 0, 0}}, {1.1f, {-30, 0, 0}}, {1.5f, {0, 0, 0}}}));
    row("gettingup", "legR", "rotation", Keys({{0, {-5, 0, 8}}, {0.6f, {-70, 0, 0}}, {1.1f, {-20, 0, 0}}, {1.5f, {0, 0, 0}}}));
    row("gettingup", "armL", "rotation", Keys({{0, {-170, 0, -20}}, {0.6f, {-30, 0, -10}}, {1.5f, {0, 0, 0}}}));
    row("gettingup", "armR", "rotation", Keys({{0, {-170, 0, 20}}, {0.6f, {-30, 0, 10}}, {1.5f, {0, 0, 0}}}));
    // win 1.2: the weapon raised high, a hop
    row("win", "armR", "rotation", Keys({{0, {-160, 0, 0}}, {0.6f, {-175, 0, 10}}, {1.2f, {-160, 0, 0}}}));
    row("win", "armL", "rotation", Keys({{0, {-20, 0, -20}}, {0.6f, {-30, 0, -30}}, {1.2f, {-20, 0, -20}}}));
    // The hop is over at 0.6 s, and the second half stays on the ground.
    row("win", "hips", "position", Keys({{0, {0, 0, 0}}, {0.3f, {0, 0.12f, 0}}, {0.6f, {0, 0, 0}}, {1.2f, {0, 0, 0}}}));
    row("win", "head", "rotation", Keys({{0, {-10, 0, 0}}, {1.2f, {-10, 0, 0}}}));
    // as 1.0: a skill: both arms thrown up, the body leaning back
    row("as", "armL", "rotation", Keys({{0, {0, 0, 0}}, {0.3f, {-165, 0, -25}}, {0.75f, {-165, 0, -25}}, {1.0f, {0, 0, 0}}}));
    row("as", "armR", "rotation", Keys({{0, {0, 0, 0}}, {0.3f, {-165, 0, 25}}, {0.75f, {-165, 0, 25}}, {1.0f, {0, 0, 0}}}));
    row("as", "body", "rotation", Keys({{0, {0, 0, 0}}, {0.3f, {-12, 0, 0}}, {0.75f, {-12, 0, 0}}, {1.0f, {0, 0, 0}}}));
    row("as", "head", "rotation", Keys({{0, {0, 0, 0}}, {0.3f, {-20, 0, 0}}, {1.0f, {0, 0, 0}}}));
    return rows;
}

// Clips of a rider: the horse gallops, rears to block and goes down on its side.
std::vector<TrackRow> RiderClips(Swing swing) {
    // The rider's own legs get no rows, so they keep their grip on the horse. Hips, arms and cape
    // use the names of the standing rig, which is why the attack rows work for both.
    std::vector<TrackRow> rows;
    auto row = [&](const char* clip, const char* part, const char* property, std::vector<Key> keys) {
        rows.push_back({clip, part, property, std::move(keys)});
    };
    row("idle", "neck", "rotation", Wave(1.6f, 5, 0));
    row("idle", "tail", "rotation", Wave(1.6f, 12, 2, 0.25f));
    row("idle", "body", "rotation", Wave(1.6f, 2, 0));
    // A gallop: the right leg of each pair follows the left by a tenth of a cycle, 0.08 s, and the
    // hind pair moves half a cycle apart from the front pair.
    row("run", "legFL", "rotation", Wave(0.8f, 40, 0));
    row("run", "legFR", "rotation", Wave(0.8f, 40, 0, 0.1f));
    row("run", "legBL", "rotation", Wave(0.8f, 35, 0, 0.5f));
    row("run", "legBR", "rotation", Wave(0.8f, 35, 0, 0.6f));
    row("run", "horseBody", "rotation", Wave(0.8f, 4, 0, 0.25f));
    row("run", "horseBody", "position", Wave(0.8f, 0.06f, 1, 0.25f, 2));
    row("run", "neck", "rotation", Wave(0.8f, 8, 0, 0.5f));
    row("run", "tail", "rotation", Wave(0.8f, 10, 0, 0, 2, 25));
    // The rider bobs a quarter of a swing out of step with the horse's body, so the seat gives a
    // little instead of moving as one block.
    row("run", "hips", "position", Wave(0.8f, 0.03f, 1, 0.5f, 2));
    row("run", "cape", "rotation", Wave(0.8f, 6, 0, 0, 2, 30));
    AttackRows(rows, swing);
    // Added to the same clip as the swing. This works because no swing has a row for the neck; two
    // rows for one part and property would both be written.
    row("attack", "neck", "rotation", Keys({{0, {0, 0, 0}}, {0.5f, {-8, 0, 0}}, {1.0f, {0, 0, 0}}}));
    // sweepfall 1.0: horse and rider go down on their side
    row("sweepfall", "horseBody", "rotation", Keys({{0, {0, 0, 0}}, {0.5f, {0, 0, 50}}, {0.8f, {0, 0, 88}}, {1.0f, {0, 0, 86}}}));
    // Lying on its side, the horse's centre is at 1.12 - 0.78 = 0.34, a little more than half its
    // width of 0.55.
    row("sweepfall", "horseBody", "position", Keys({{0, {0, 0, 0}}, {0.8f, {-0.2f, -0.78f, 0}}, {1.0f, {-0.2f, -0.78f, 0}}}));
    row("sweepfall", "legFL", "rotation", Keys({{0, {0, 0, 0}}, {1.0f, {-30, 0, 0}}}));
    row("sweepfall", "legBR", "rotation", Keys({{0, {0, 0, 0}}, {1.0f, {25, 0, 0}}}));
    row("sweepfall", "armL", "rotation", Keys({{0, {0, 0, 0}}, {1.0f, {-120, 0, -40}}}));
    // hoursegetup 1.2: the horse rears
    row("hoursegetup", "horseBody", "rotation", Keys({{0, {0, 0, 0}}, {0.35f, {-32, 0, 0}}, {0.9f, {-32, 0, 0}}, {1.2f, {0, 0, 0}}}));
    row("hoursegetup", "horseBody", "position", Keys({{0, {0, 0, 0}}, {0.35f, {0, 0.32f, -0.25f}}, {0.9f, {0, 0.32f, -0.25f}}, {1.2f, {0, 0, 0}}}));
    // The forelegs paw in turn: while the left one stretches at 0.6 s, the right one folds.
    row("hoursegetup", "legFL", "rotation", Keys({{0, {0, 0, 0}}, {0.35f, {-70, 0, 0}}, {0.6f, {-30, 0, 0}}, {0.9f, {-70, 0, 0}}, {1.2f, {0, 0, 0}}}));
    row("hoursegetup", "legFR", "rotation", Keys({{0, {0, 0, 0}}, {0.35f, {-40, 0, 0}}, {0.6f, {-80, 0, 0}}, {0.9f, {-40, 0, 0}}, {1.2f, {0, 0, 0}}}));
    // The hind legs turn 32 degrees against the body's -32 at the same times, so they stay upright
    // and the horse seems to stand on them. The angles have to change together.
    row("hoursegetup", "legBL", "rotation", Keys({{0, {0, 0, 0}}, {0.35f, {32, 0, 0}}, {0.9f, {32, 0, 0}}, {1.2f, {0, 0, 0}}}));
    row("hoursegetup", "legBR", "rotation", Keys({{0, {0, 0, 0}}, {0.35f, {32, 0, 0}}, {0.9f, {32, 0, 0}}, {1.2f, {0, 0, 0}}}));
    // The rider leans 25 degrees into the horse's 32, which leaves a backward tilt of 7 degrees.
    row("hoursegetup", "hips", "rotation", Keys({{0, {0, 0, 0}}, {0.35f, {25, 0, 0}}, {0.9f, {25, 0, 0}}, {1.2f, {0, 0, 0}}}));
    // gettingup 1.5: back on its feet
    row("gettingup", "horseBody", "rotation", Keys({{0, {0, 0, 86}}, {0.7f, {0, 0, 40}}, {1.2f, {-10, 0, 0}}, {1.5f, {0, 0, 0}}}));
    // As for the standing rig, the first keys take over the pose in which "sweepfall" ends, for
    // the horse, its two bent legs and the rider's arm.
    row("gettingup", "horseBody", "position", Keys({{0, {-0.2f, -0.78f, 0}}, {0.7f, {-0.1f, -0.4f, 0}}, {1.5f, {0, 0, 0}}}));
    row("gettingup", "legFL", "rotation", Keys({{0, {-30, 0, 0}}, {0.7f, {-60, 0, 0}}, {1.5f, {0, 0, 0}}}));
    row("gettingup", "legBR", "rotation", Keys({{0, {25, 0, 0}}, {1.5f, {0, 0, 0}}}));
    row("gettingup", "armL", "rotation", Keys({{0, {-120, 0, -40}}, {1.5f, {0, 0, 0}}}));
    // win 1.2: a small rear and the weapon up
    row("win", "horseBody", "rotation", Keys({{0, {0, 0, 0}}, {0.4f, {-15, 0, 0}}, {0.8f, {0, 0, 0}}, {1.2f, {0, 0, 0}}}));
    row("win", "armR", "rotation", Keys({{0, {-150, 0, 0}}, {0.6f, {-170, 0, 10}}, {1.2f, {-150, 0, 0}}}));
    row("as", "armL", "rotation", Keys({{0, {0, 0, 0}}, {0.3f, {-165, 0, -25}}, {0.75f, {-165, 0, -25}}, {1.0f, {0, 0, 0}}}));
    row("as", "armR", "rotation", Keys({{0, {0, 0, 0}}, {0.3f, {-165, 0, 25}}, {0.75f, {-165, 0, 25}}, {1.0f, {0, 0, 0}}}));
    row("as", "neck", "rotation", Keys({{0, {0, 0, 0}}, {0.3f, {-20, 0, 0}}, {1.0f, {0, 0, 0}}}));
    return rows;
}

// Chooses the attack motion. The offhand is asked first, since a bow, a tower shield or a second
// axe shapes the move more than the weapon does: unit 505 carries a sword but bashes with its
// tower shield.
Swing SwingOf(Weapon weapon, Offhand offhand) {
    if (offhand == Offhand::Bow) return Swing::Draw;
    if (offhand == Offhand::Tower) return Swing::Bash;
    if (offhand == Offhand::Axe) return Swing::TwinChop;
    switch (weapon) {
    case Weapon::Spear:
    case Weapon::Halberd:
    case Weapon::Lance:
    case Weapon::BannerSpear: return Swing::Thrust;
    case Weapon::Greatsword: return Swing::Sweep;
    case Weapon::Staff: return Swing::Cast;
    case Weapon::Hammer: return Swing::Smash;
    // Sword, mace, single axe and empty hands. A lance with a kite shield does not come here: the
    // kite is not among the offhands above, so it thrusts.
    default: return Swing::Chop;
    }
}

// ---------------------------------------------------------------- unit looks

constexpr std::array<float, 3> kFire{1.0f, 0.45f, 0.1f};
constexpr std::array<float, 3> kLife{0.4f, 0.95f, 0.45f};
constexpr std::array<float, 3> kFrost{0.7f, 0.9f, 1.0f};
constexpr std::array<float, 3> kGrey{0.55f, 0.56f, 0.58f};
constexpr std::array<float, 3> kBlood{0.45f, 0.05f, 0.05f};

// One row per unit with a humanoid body, riders included. The hundreds of the ID give the kind,
// which AddModels uses to choose between the foot and the horse rig, so a horse colour matters
// only for the 300s.
const std::vector<Look> kLooks{
    {101, Helmet::Cap, Weapon::Sword, Offhand::Buckler, 0, kNoColour, kNoColour},
    {102, Helmet::Kettle, Weapon::Sword, Offhand::Buckler, 0, kNoColour, kNoColour},
    {103, Helmet::Open, Weapon::Sword, Offhand::Buckler, kSash, kNoColour, kNoColour},
    {104, Helmet::Mask, Weapon::Sword, Offhand::Buckler, 0, kNoColour, kNoColour},
    {105, Helmet::Great, Weapon::Sword, Offhand::Buckler, kCape, kNoColour, kNoColour},
    {201, Helmet::Cap, Weapon::Spear, Offhand::None, 0, kNoColour, kNoColour},
    {202, Helmet::Kettle, Weapon::Spear, Offhand::None, 0, kNoColour, kNoColour},
    {203, Helmet::Kettle, Weapon::Halberd, Offhand::None, 0, kNoColour, kNoColour},
    {204, Helmet::Great, Weapon::Spear, Offhand::None, 0, kNoColour, kNoColour},
    {205, Helmet::Great, Weapon::Spear, Offhand::Buckler, kCape, kNoColour, kNoColour},
    {301, Helmet::Cap, Weapon::Sword, Offhand::None, 0, kNoColour, kBay},
    {302, Helmet::Hood, Weapon::Lance, Offhand::None, 0, kNoColour, {0.76f, 0.62f, 0.42f}},
    {303, Helmet::Great, Weapon::Lance, Offhand::None, kBarding, kNoColour, {0.16f, 0.14f, 0.13f}},
    {304, Helmet::Kettle, Weapon::Lance, Offhand::None, kWings, kNoColour, {0.6f, 0.6f, 0.62f}},
    {305, Helmet::Great, Weapon::Lance, Offhand::Kite, kCape, kNoColour, {0.92f, 0.92f, 0.9f}},
    {401, Helmet::Hood, Weapon::None, Offhand::Bow, kQuiver, kNoColour, kNoColour},
    {402, Helmet::Cap, Weapon::None, Offhand::Bow, kQuiver | kLongBow, kNoColour, kNoColour},
    {403, Helmet::Open, Weapon::None, Offhand::Bow, kQuiver | kEmbers, kNoColour, kNoColour},
    {404, Helmet::Hood, Weapon::None, Offhand::Bow, kQuiver | kLongBow, kNoColour, kNoColour},
    {405, Helmet::Hood, Weapon::None, Offhand::Bow, kQuiver | kLongBow | kEmbers | kCape, kNoColour, kNoColour},
    {501, Helmet::Cap, Weapon::Mace, Offhand::Tower, 0, kNoColour, kNoColour},
    {502, Helmet::Kettle, Weapon::Mace, Offhand::Tower, kSpikes, kNoColour, kNoColour},
    {503, Helmet::Great, Weapon::Mace, Offhand::Tower, 0, kNoColour, kNoColour},
    {504, Helmet::Great, Weapon::Mace, Offhand::Tower, kSpikes, kNoColour, kNoColour},
    {505, Helmet::Great, Weapon::Sword, Offhand::Tower, kCape, kNoColour, kNoColour},
    {601, Helmet::Great, Weapon::Sword, Offhand::Kite, kCape, kNoColour, kNoColour},
    {602, Helmet::Hood, Weapon::Staff, Offhand::None, kCape, kFire, kNoColour},
    {603, Helmet::Open, Weapon::Greatsword, Offhand::None, kCape, kGrey, kNoColour},
    {604, Helmet::Hood, Weapon::Staff, Offhand::None, kCape, kLife, kNoColour},
    {605, Helmet::Horned, Weapon::Hammer, Offhand::None, kCape, kNoColour, kNoColour},
    {606, Helmet::Kettle, Weapon::BannerSpear, Offhand::Horn, kCape, kNoColour, kNoColour},
    {607, Helmet::Horned, Weapon::Axe, Offhand::Axe, kCape, kBlood, kNoColour},
    {608, Helmet::Crown, Weapon::Staff, Offhand::None, kCape, kFrost, kNoColour},
    {851, Helmet::Hat, Weapon::None, Offhand::None, kBackpack, kNoColour, kNoColour},
};

// Null for an ID without a row, which AddModels takes as the sign to look for an engine or
// structure. The pointer refers to the constant table and stays valid.
const Look* LookOf(int id) {
    for (const Look& l : kLooks)
        if (l.id == id) return &l;
    return nullptr;
}

// Height of the standing rig (feet to helmet top) that the scale fits to the unit's body.
constexpr float kHumanoidHeight = 1.85f;

// The ceremonial skin: gold trim wherever the unit's own trim colour shows.
void Ceremonial(Model& m) {
    // Finds the trim by comparing with the "secondary" name, so parts with a fixed colour keep it,
    // among them the capes of 603 and 607. Looking the part up again by name relies on unique
    // names and gives a writable pointer without changing the list under the loop.
    for (const Part& p : m.parts())
        if (p.color == kSecondary) m.Find(p.name)->color = kGold;
    // Added after the loop, since Add may move the list that the loop walks over.
    m.Add("plume", "helmet", "sphere", {0, 0.22f, -0.04f}, {0, 0.06f, 0}, {0.1f, 0.24f, 0.1f}, kWhite);
}

// ---------------------------------------------------------------- engines, structures and daily objects

std::vector<TrackRow> WheelRows() {
    // Expects the four wheel names of AddCarriage; an engine with other names would roll without
    // turning wheels.
    std::vector<TrackRow> rows;
    // A quarter turn every 0.2 s makes a full turn in 0.8 s, the length of the run clip. As 360
    // and 0 are the same position, the loop has no visible seam.
    for (const char* wheel : {"wheelFL", "wheelFR", "wheelBL", "wheelBR"})
        rows.push_back({"run", wheel, "rotation",
                        Keys({{0, {0, 0, 0}}, {0.2f, {90, 0, 0}}, {0.4f, {180, 0, 0}}, {0.6f, {270, 0, 0}}, {0.8f, {360, 0, 0}}})});
    return rows;
}

// The common base of the engines: a root called "frame", which the fall and recoil rows move, and
// four wheels that hang on it.
void AddCarriage(Model& m, float width, float length, float wheel) {
    // The frame is 0.6 wheel diameters up and the wheels sit 0.1 lower, at half a diameter, so
    // they touch the ground at any size: for 0.8 that is 0.48 - 0.08 = 0.40.
    m.Add("frame", "", "box", {0, wheel * 0.6f, 0}, {0, 0, 0}, {width, 0.25f, length}, kWood);
    // The second and third numbers are signs that pick the corner. The wheels stand clear of the
    // frame by half their thickness, with their outer edge level with the frame's end.
    for (const auto& [name, x, z] : {std::tuple{"wheelFL", -1.0f, 1.0f}, std::tuple{"wheelFR", 1.0f, 1.0f},
                                     std::tuple{"wheelBL", -1.0f, -1.0f}, std::tuple{"wheelBR", 1.0f, -1.0f}})
        m.Add(name, "frame", "cylinder", {x * (width / 2 + 0.06f), -wheel * 0.1f, z * (length / 2 - wheel / 2)}, {0, 0, 0},
              {wheel, 0.12f, wheel}, kDarkWood, {0, 0, 90});
}

// The fall of an engine: it tips over onto one side.
void TipOverRows(std::vector<TrackRow>& rows, const char* root) {
    rows.push_back({"sweepfall", root, "rotation", Keys({{0, {0, 0, 0}}, {0.6f, {0, 0, 30}}, {1.0f, {0, 0, 28}}})});
    // Starts at the 28 degrees where the fall has settled; keep the two numbers equal.
    rows.push_back({"gettingup", root, "rotation", Keys({{0, {0, 0, 28}}, {1.5f, {0, 0, 0}}})});
}

// Builds the parts and appends the ram's own rows to the caller's table, which is then written
// with the unit clip list. The other engines work the same way.
Model RamModel(std::vector<TrackRow>& rows) {
    Model m;
    AddCarriage(m, 1.5f, 2.6f, 0.8f);
    for (const auto& [name, x, z] : {std::tuple{"postFL", -0.65f, 1.1f}, std::tuple{"postFR", 0.65f, 1.1f},
                                     std::tuple{"postBL", -0.65f, -1.1f}, std::tuple{"postBR", 0.65f, -1.1f}})
        m.Add(name, "frame", "box", {x, 0.8f, z}, {0, 0, 0}, {0.14f, 1.6f, 0.14f}, kWood);
    m.Add("roofL", "frame", "box", {-0.45f, 1.75f, 0}, {0, 0, 0}, {1.05f, 0.1f, 2.8f}, kPrimary, {0, 0, 28});
    m.Add("roofR", "frame", "box", {0.45f, 1.75f, 0}, {0, 0, 0}, {1.05f, 0.1f, 2.8f}, kPrimary, {0, 0, -28});
    m.Add("ridge", "frame", "box", {0, 2.0f, 0}, {0, 0, 0}, {0.12f, 0.12f, 2.9f}, kSecondary);
    // The log's length runs along its own y, turned to lie ahead. The head is its child at y 1.55,
    // just past half the length of 3.0, and so moves with each stroke.
    m.Add("log", "frame", "cylinder", {0, 0.75f, 0.2f}, {0, 0, 0}, {0.34f, 3.0f, 0.34f}, kDarkWood, {90, 0, 0});
    m.Add("ramHead", "log", "sphere", {0, 1.55f, 0}, {0, 0, 0}, {0.46f, 0.36f, 0.46f}, kDarkMetal);
    for (TrackRow& r : WheelRows()) rows.push_back(std::move(r));
    rows.push_back({"idle", "log", "position", Wave(1.6f, 0.03f, 2)});
    // Draws the log back by 0.6 in half a second and drives it 0.7 ahead in 0.2 s, while frame and
    // roof stand still.
    rows.push_back({"attack", "log", "position",
                    Keys({{0, {0, 0, 0}}, {0.5f, {0, 0, -0.6f}}, {0.7f, {0, 0, 0.7f}}, {1.0f, {0, 0, 0}}})});
    TipOverRows(rows, "frame");
    return m;
}

Model CatapultModel(std::vector<TrackRow>& rows) {
    Model m;
    AddCarriage(m, 1.6f, 2.4f, 0.8f);
    m.Add("uprightL", "frame", "box", {-0.6f, 0.7f, 0.3f}, {0, 0, 0}, {0.16f, 1.4f, 0.16f}, kWood);
    m.Add("uprightR", "frame", "box", {0.6f, 0.7f, 0.3f}, {0, 0, 0}, {0.16f, 1.4f, 0.16f}, kWood);
    m.Add("crossbar", "frame", "box", {0, 1.35f, 0.3f}, {0, 0, 0}, {1.3f, 0.16f, 0.16f}, kSecondary);
    m.Add("axle", "frame", "cylinder", {0, 0.3f, -0.3f}, {0, 0, 0}, {0.18f, 1.1f, 0.18f}, kDarkMetal, {0, 0, 90});
    // The joint is at the axle and the shape starts there, so the arm turns about its foot and
    // carries the bucket. It rests leaning back by 55 degrees.
    m.Add("arm", "frame", "box", {0, 0.3f, -0.3f}, {0, 1.0f, 0}, {0.14f, 2.0f, 0.14f}, kDarkWood, {-55, 0, 0});
    m.Add("bucket", "arm", "box", {0, 2.0f, 0}, {0, 0.08f, 0}, {0.5f, 0.16f, 0.5f}, kPrimary);
    m.Add("counterweight", "frame", "box", {0, 0.55f, 0.75f}, {0, 0, 0}, {0.7f, 0.5f, 0.5f}, kDarkMetal);
    for (TrackRow& r : WheelRows()) rows.push_back(std::move(r));
    // Relative to that rest angle: the arm first settles to -63, then whips over to -55 + 100 = 45
    // degrees ahead within 0.15 s and is slowly drawn back.
    rows.push_back({"attack", "arm", "rotation",
                    Keys({{0, {0, 0, 0}}, {0.2f, {-8, 0, 0}}, {0.35f, {100, 0, 0}}, {0.55f, {100, 0, 0}}, {1.0f, {0, 0, 0}}})});
    TipOverRows(rows, "frame");
    return m;
}

// Only the carriage, mount and shield. The bow is a mesh of its own, "Mesh_703_Turret", because it
// turns apart from the carriage.
Model BallistaModel(std::vector<TrackRow>& rows) {
    Model m;
    AddCarriage(m, 1.4f, 2.2f, 0.7f);
    m.Add("mount", "frame", "cylinder", {0, 0.35f, 0.6f}, {0, 0, 0}, {0.5f, 0.3f, 0.5f}, kSecondary);
    m.Add("shield", "frame", "box", {0, 0.5f, -0.9f}, {0, 0, 0}, {1.3f, 0.8f, 0.08f}, kPrimary);
    for (TrackRow& r : WheelRows()) rows.push_back(std::move(r));
    // The recoil: the whole carriage jerks back by 0.12 within 0.1 s and rolls home by 0.4 s.
    rows.push_back({"attack", "frame", "position",
                    Keys({{0, {0, 0, 0}}, {0.1f, {0, 0, -0.12f}}, {0.4f, {0, 0, 0}}, {1.0f, {0, 0, 0}}})});
    TipOverRows(rows, "frame");
    return m;
}

// The bow and bolt on the engine's turning turret; wood and iron only.
Model BallistaTurretModel() {
    Model m;
    m.Add("stock", "", "box", {0, 0, 0}, {0, 0, -0.1f}, {0.22f, 0.18f, 1.5f}, kWood);
    // The two halves of the bow are angled 18 degrees in opposite directions, which gives the
    // shape a bend out of straight boxes.
    m.Add("bowL", "stock", "box", {-0.4f, 0, 0.55f}, {0, 0, 0}, {0.8f, 0.1f, 0.1f}, kDarkWood, {0, -18, 0});
    m.Add("bowR", "stock", "box", {0.4f, 0, 0.55f}, {0, 0, 0}, {0.8f, 0.1f, 0.1f}, kDarkWood, {0, 18, 0});
    m.Add("bolt", "stock", "box", {0, 0.12f, 0.1f}, {0, 0, 0}, {0.06f, 0.06f, 1.3f}, kDarkMetal);
    return m;
}

Model WatchtowerModel() {
    Model m;
    m.Add("base", "", "box", {0, 0.15f, 0}, {0, 0, 0}, {3.0f, 0.3f, 3.0f}, Rgb(0.5f, 0.5f, 0.48f));
    // The posts are centred 2.5 above the base's middle and 5.0 long, so they end at the same
    // height as the platform's top, 5.15 above the ground.
    for (const auto& [name, x, z] : {std::tuple{"postFL", -1.3f, 1.3f}, std::tuple{"postFR", 1.3f, 1.3f},
                                     std::tuple{"postBL", -1.3f, -1.3f}, std::tuple{"postBR", 1.3f, -1.3f}})
        m.Add(name, "base", "box", {x, 2.5f, z}, {0, 0, 0}, {0.3f, 5.0f, 0.3f}, kWood);
    m.Add("braceF", "base", "box", {0, 2.5f, 1.3f}, {0, 0, 0}, {3.2f, 0.14f, 0.14f}, kDarkWood, {0, 0, 55});
    m.Add("braceB", "base", "box", {0, 2.5f, -1.3f}, {0, 0, 0}, {3.2f, 0.14f, 0.14f}, kDarkWood, {0, 0, -55});
    m.Add("platform", "base", "box", {0, 4.85f, 0}, {0, 0, 0}, {3.2f, 0.3f, 3.2f}, kWood);
    for (const auto& [name, x, z, w, d] :
         {std::tuple{"railF", 0.0f, 1.55f, 3.2f, 0.1f}, std::tuple{"railB", 0.0f, -1.55f, 3.2f, 0.1f},
          std::tuple{"railL", -1.55f, 0.0f, 0.1f, 3.2f}, std::tuple{"railR", 1.55f, 0.0f, 0.1f, 3.2f}})
        m.Add(name, "platform", "box", {x, 0.5f, z}, {0, 0, 0}, {w, 0.7f, d}, kPrimary);
    // The quarter turn of 45 degrees sets the roof's corners over the middle of the sides.
    m.Add("roof", "platform", "box", {0, 1.9f, 0}, {0, 0, 0}, {2.6f, 0.9f, 2.6f}, kSecondary, {0, 45, 0});
    m.Add("roofPost", "platform", "box", {0, 0.9f, 0}, {0, 0, 0}, {0.16f, 1.7f, 0.16f}, kWood);
    return m;
}

// A stretch of sharpened stakes `width` wide, tied by two rails.
Model PalisadeModel(float width, float height, bool gate) {
    Model m;
    // About one stake per 0.35 m, rounded to a whole number: a wall 3.5 wide gets 10, the gate 2.0
    // wide gets 6.
    const int stakes = int(std::round(width / 0.35f));
    m.Add("railLow", "", "box", {0, height * 0.3f, 0.2f}, {0, 0, 0}, {width, 0.14f, 0.1f}, gate ? kDarkMetal : kDarkWood);
    // A child of the lower rail, so its height adds to the rail's 0.3 and puts it at 0.7 of the
    // full height.
    m.Add("railHigh", "railLow", "box", {0, height * 0.4f, 0}, {0, 0, 0}, {width, 0.14f, 0.1f}, gate ? kDarkMetal : kDarkWood);
    for (int i = 0; i < stakes; ++i) {
        // Spreads the stakes evenly round the middle and divides by the real count, so they fill
        // the width despite the rounding. With 10 stakes over 3.5 the first is at -1.575 and the
        // last at 1.575.
        const float x = (float(i) - float(stakes - 1) / 2) * width / float(stakes);
        const std::string stake = fmt::format("stake{}", i + 1);
        // Every second stake is 0.15 shorter for an uneven top; the pivot at half the height keeps
        // all feet on the ground.
        const float h = height - (i % 2 ? 0.15f : 0.0f);
        m.Add(stake, "", gate ? "box" : "cylinder", {x, h / 2, 0}, {0, 0, 0}, {0.3f, h, gate ? 0.16f : 0.3f},
              gate ? kWood : (i % 3 == 1 ? kDarkWood : kWood));
        // A small box turned on its corner serves as the sharpened point. Gates have flat planks
        // and get the emblem below instead.
        if (!gate) m.Add(stake + "Tip", stake, "box", {0, h / 2, 0}, {0, 0, 0}, {0.18f, 0.18f, 0.18f}, kWood, {45, 0, 45});
    }
    if (gate) m.Add("emblem", "railHigh", "box", {0, 0.3f, 0.06f}, {0, 0, 0}, {0.6f, 0.6f, 0.04f}, kPrimary, {0, 0, 45});
    return m;
}

// All measures follow width and height, so the same heap serves a fallen tower at 3 by 2 and a
// flat stretch of wall at 3.5 by 0.8.
Model RubbleModel(float width, float height) {
    Model m;
    m.Add("heap", "", "box", {0, height * 0.3f, 0}, {0, 0, 0}, {width * 0.9f, height * 0.6f, 0.9f}, kDarkWood, {0, 8, 4});
    m.Add("beamA", "heap", "box", {-width * 0.2f, height * 0.35f, 0.1f}, {0, 0, 0}, {width * 0.6f, 0.2f, 0.2f}, kWood, {0, 20, 12});
    m.Add("beamB", "heap", "box", {width * 0.2f, height * 0.3f, -0.1f}, {0, 0, 0}, {width * 0.5f, 0.2f, 0.2f}, kWood, {0, -25, -10});
    m.Add("stones", "heap", "sphere", {0, -height * 0.2f, 0.3f}, {0, 0, 0}, {width * 0.5f, height * 0.3f, 0.6f},
          Rgb(0.5f, 0.5f, 0.48f));
    return m;
}

Model StakesModel() {
    Model m;
    m.Add("beam", "", "cylinder", {0, 0.5f, 0}, {0, 0, 0}, {0.24f, 4.0f, 0.24f}, kDarkWood, {0, 0, 90});
    for (int i = 0; i < 5; ++i) {
        // Five pairs at 0.8 spacing, from -1.6 to 1.6. The second stake of a pair is moved by 0.4,
        // which puts it halfway to the next one.
        const float x = -1.6f + 0.8f * float(i);
        // Crossed pairs along the beam, points out to both sides.
        m.Add(fmt::format("stakeA{}", i + 1), "", "cylinder", {x, 0.5f, 0}, {0, 0, 0}, {0.12f, 2.0f, 0.12f}, kWood, {40, 0, 0});
        m.Add(fmt::format("stakeB{}", i + 1), "", "cylinder", {x + 0.4f, 0.5f, 0}, {0, 0, 0}, {0.12f, 2.0f, 0.12f}, kWood, {-40, 0, 0});
    }
    return m;
}

// Picks the model by the trap's name. A name that is not one of the first three gets the keg
// without an error, so a new trap needs its own branch here.
Model TrapModel(std::string_view key) {
    Model m;
    if (key == "Trap_Spikes") {
        m.Add("plate", "", "box", {0, 0.03f, 0}, {0, 0, 0}, {1.8f, 0.06f, 1.8f}, kDarkWood);
        // A grid of three by three: i % 3 gives the column and i / 3 the row, 0.6 apart.
        for (int i = 0; i < 9; ++i)
            m.Add(fmt::format("spike{}", i + 1), "plate", "box", {-0.6f + 0.6f * float(i % 3), 0.15f, -0.6f + 0.6f * float(i / 3)},
                  {0, 0, 0}, {0.08f, 0.3f, 0.08f}, kMetal, {0, 45, 0});
    } else if (key == "Trap_Snare") {
        m.Add("mire", "", "cylinder", {0, 0.02f, 0}, {0, 0, 0}, {2.0f, 0.04f, 2.0f}, Rgb(0.3f, 0.25f, 0.18f));
        m.Add("rope", "mire", "cylinder", {0, 0.03f, 0}, {0, 0, 0}, {1.2f, 0.03f, 1.2f}, kStraw);
    } else if (key == "Trap_Caltrops") {
        // The scatter comes from the index and not from random numbers, so each run writes the
        // same file. The z values are 0.3, 0.4, -0.3, -0.4, -0.3, 0.4 and 0.3.
        for (int i = 0; i < 7; ++i)
            m.Add(fmt::format("caltrop{}", i + 1), "", "box",
                  {-0.7f + 0.23f * float(i), 0.06f, (i % 2 ? 0.4f : -0.3f) * (i % 3 ? 1.0f : -1.0f)}, {0, 0, 0},
                  {0.14f, 0.14f, 0.14f}, kDarkMetal, {45, float(i) * 20, 45});
    } else {  // the powder keg
        m.Add("keg", "", "cylinder", {0, 0.4f, 0}, {0, 0, 0}, {0.6f, 0.8f, 0.6f}, kDarkWood);
        m.Add("hoopLow", "keg", "cylinder", {0, -0.22f, 0}, {0, 0, 0}, {0.63f, 0.06f, 0.63f}, kDarkMetal);
        m.Add("hoopHigh", "keg", "cylinder", {0, 0.22f, 0}, {0, 0, 0}, {0.63f, 0.06f, 0.63f}, kDarkMetal);
        m.Add("fuse", "keg", "cylinder", {0, 0.48f, 0}, {0, 0, 0}, {0.03f, 0.2f, 0.03f}, Rgb(0.9f, 0.5f, 0.1f));
    }
    return m;
}

// A projectile flies along +z.
Model ArrowModel(float length, float thickness, const Json& tip) {
    Model m;
    m.Add("shaft", "", "box", {0, 0, 0}, {0, 0, 0}, {thickness, thickness, length}, kWood);
    // Turned by 45 degrees so that the square end looks like a pointed head. Tip and fletching
    // grow with the shaft's thickness: 0.04 gives a tip 0.08 wide and feathers 0.16 wide.
    m.Add("tip", "shaft", "box", {0, 0, length / 2}, {0, 0, 0.05f}, {thickness * 2, thickness * 2, 0.14f}, tip, {0, 0, 45});
    m.Add("fletching", "shaft", "box", {0, 0, -length / 2 + 0.08f}, {0, 0, 0}, {thickness * 4, 0.01f, 0.14f}, kWhite);
    return m;
}

Model StoneModel() {
    Model m;
    m.Add("stone", "", "sphere", {0, 0, 0}, {0, 0, 0}, {1.4f, 1.25f, 1.35f}, Rgb(0.52f, 0.5f, 0.47f), {15, 30, 0});
    m.Add("chip", "stone", "sphere", {0.3f, 0.35f, 0.1f}, {0, 0, 0}, {0.6f, 0.5f, 0.6f}, Rgb(0.45f, 0.44f, 0.42f));
    return m;
}

// The resource under a daily tree's crown (the map dresses it with the tree
// itself): a golden sapling and the coin leaves heaped round its foot.
Model GoldleafTreeModel(std::vector<TrackRow>& rows) {
    Model m;
    m.Add("sapling", "", "cylinder", {0, 0, 0}, {0, 0.6f, 0}, {0.14f, 1.2f, 0.14f}, kWood);
    m.Add("leaves", "sapling", "sphere", {0, 1.3f, 0}, {0, 0, 0}, {0.7f, 0.55f, 0.7f}, Rgb(0.98f, 0.82f, 0.25f));
    for (int i = 0; i < 5; ++i) {
        // Five heaps in a circle of radius 0.9, 72 degrees apart; the remainders of i vary their
        // width and height a little.
        const double a = 2 * std::numbers::pi * i / 5;
        m.Add(fmt::format("coins{}", i + 1), "sapling", "cylinder", {float(std::cos(a)) * 0.9f, 0.06f, float(std::sin(a)) * 0.9f},
              {0, 0, 0}, {0.5f - 0.05f * float(i % 2), 0.12f + 0.06f * float(i % 3), 0.5f}, kGold);
    }
    m.Add("glow", "sapling", "sphere", {0, 0.02f, 0}, {0, 0, 0}, {1.6f, 0.1f, 1.6f}, Rgb(1.0f, 0.9f, 0.45f));
    // The only moving part. The row is named "idle" like the unit clip and takes the same 1.6 s.
    rows.push_back({"idle", "leaves", "rotation", Wave(1.6f, 6, 2)});
    return m;
}

Model DummyModel() {
    Model m;
    m.Add("post", "", "cylinder", {0, 0, 0}, {0, 1.0f, 0}, {0.14f, 2.0f, 0.14f}, kWood);
    m.Add("stand", "post", "box", {0, 0.05f, 0}, {0, 0, 0}, {0.9f, 0.1f, 0.9f}, kDarkWood);
    m.Add("straw", "post", "capsule", {0, 1.35f, 0}, {0, 0, 0}, {0.6f, 1.1f, 0.45f}, kStraw);
    m.Add("arms", "post", "cylinder", {0, 1.6f, 0}, {0, 0, 0}, {0.16f, 1.5f, 0.16f}, kStraw, {0, 0, 90});
    m.Add("sack", "post", "sphere", {0, 2.2f, 0}, {0, 0, 0}, {0.42f, 0.45f, 0.42f}, Rgb(0.75f, 0.66f, 0.5f));
    // Tied to the straw and 0.02 wider than it, so the rope shows on the surface instead of
    // vanishing inside.
    m.Add("rope", "straw", "cylinder", {0, 0.1f, 0}, {0, 0, 0}, {0.62f, 0.06f, 0.47f}, kLeather);
    return m;
}

Model ArcheryButtModel() {
    Model m;
    m.Add("legL", "", "box", {-0.6f, 0.8f, -0.3f}, {0, 0, 0}, {0.12f, 1.7f, 0.12f}, kWood, {-15, 0, 0});
    m.Add("legR", "", "box", {0.6f, 0.8f, -0.3f}, {0, 0, 0}, {0.12f, 1.7f, 0.12f}, kWood, {-15, 0, 0});
    m.Add("bale", "", "cylinder", {0, 1.3f, 0}, {0, 0, 0}, {1.7f, 0.5f, 1.7f}, kStraw, {80, 0, 0});
    // The bale's face is at y 0.25 in its own frame. The three rings lie at 0.26, 0.27 and 0.28,
    // each 0.01 in front of the larger one, so their faces do not coincide and flicker.
    m.Add("ringOuter", "bale", "cylinder", {0, 0.26f, 0}, {0, 0, 0}, {1.3f, 0.02f, 1.3f}, kWhite);
    m.Add("ringMiddle", "bale", "cylinder", {0, 0.27f, 0}, {0, 0, 0}, {0.85f, 0.02f, 0.85f}, Rgb(0.85f, 0.15f, 0.12f));
    m.Add("bullseye", "bale", "cylinder", {0, 0.28f, 0}, {0, 0, 0}, {0.35f, 0.02f, 0.35f}, kGold);
    return m;
}

Model BannerModel(std::vector<TrackRow>& rows) {
    Model m;
    m.Add("pole", "", "cylinder", {0, 0, 0}, {0, 0.8f, 0}, {0.05f, 1.6f, 0.05f}, kWood);
    m.Add("finial", "pole", "sphere", {0, 1.62f, 0}, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, kGold);
    m.Add("crossbar", "pole", "cylinder", {0, 1.5f, -0.02f}, {0, 0, -0.3f}, {0.04f, 0.6f, 0.04f}, kWood, {90, 0, 0});
    m.Add("clothTop", "pole", "box", {0, 1.48f, -0.04f}, {0, -0.2f, -0.16f}, {0.02f, 0.4f, 0.32f}, kPrimary);
    // Hangs on the upper cloth, so its sway adds to that one and the lower end swings furthest.
    m.Add("clothBottom", "clothTop", "box", {0, -0.4f, -0.02f}, {0, -0.17f, -0.14f}, {0.02f, 0.34f, 0.28f}, kPrimary);
    m.Add("fringe", "clothBottom", "box", {0, -0.34f, 0}, {0, 0, -0.14f}, {0.025f, 0.05f, 0.28f}, kSecondary);
    // Both rows last 1.2 s. AddModels writes the same length into the banner's template by hand,
    // so the two have to be changed together.
    rows.push_back({"wave", "clothTop", "rotation", Wave(1.2f, 10, 1)});
    rows.push_back({"wave", "clothBottom", "rotation", Wave(1.2f, 14, 1, 0.2f)});
    return m;
}

// ---------------------------------------------------------------- props
// Every prop fits the unit box (-0.5 to 0.5) and is scaled to its collider by the map.

Model RockModel(const Json& stone) {
    // The stone's colour is the caller's, so rocks and boulders share one shape.
    Model m;
    m.Add("rock", "", "sphere", {0, -0.05f, 0}, {0, 0, 0}, {1.0f, 0.9f, 0.95f}, stone, {0, 20, 8});
    m.Add("rockTop", "rock", "box", {0.12f, 0.25f, -0.05f}, {0, 0, 0}, {0.5f, 0.35f, 0.5f}, stone, {10, 35, 12});
    m.Add("pebble", "rock", "sphere", {-0.3f, -0.3f, 0.3f}, {0, 0, 0}, {0.35f, 0.25f, 0.35f}, stone);
    return m;
}

Model BushModel(const Json& leaves) {
    Model m;
    m.Add("bush", "", "sphere", {0, -0.1f, 0}, {0, 0, 0}, {1.0f, 0.8f, 1.0f}, leaves);
    m.Add("bushL", "bush", "sphere", {-0.22f, 0.15f, 0.1f}, {0, 0, 0}, {0.55f, 0.5f, 0.55f}, leaves);
    m.Add("bushR", "bush", "sphere", {0.2f, 0.2f, -0.12f}, {0, 0, 0}, {0.5f, 0.45f, 0.5f}, leaves);
    return m;
}

Model TreeModel(const Json& leaves, bool pine) {
    Model m;
    // The trunk's joint is at the bottom of the unit box, and the heights of the crown are counted
    // from there: 0.7 in the trunk's frame is 0.2 in the box.
    m.Add("trunk", "", "cylinder", {0, -0.5f, 0}, {0, 0.25f, 0}, {0.16f, 0.5f, 0.16f}, kWood);
    if (pine) {
        // Three tiers, 0.9, 0.65 and 0.4 wide, the middle one turned by 45 degrees so that the
        // tree does not look like a stack of boxes.
        for (int i = 0; i < 3; ++i)
            m.Add(fmt::format("boughs{}", i + 1), "trunk", "box", {0, 0.45f + 0.2f * float(i), 0}, {0, 0, 0},
                  {0.9f - 0.25f * float(i), 0.26f, 0.9f - 0.25f * float(i)}, leaves, {0, 45.0f * float(i % 2), 0});
        m.Add("snowCap", "trunk", "box", {0, 0.95f, 0}, {0, 0, 0}, {0.22f, 0.1f, 0.22f}, kWhite, {0, 45, 0});
    } else {
        m.Add("crown", "trunk", "sphere", {0, 0.7f, 0}, {0, 0, 0}, {1.0f, 0.6f, 1.0f}, leaves);
        m.Add("crownTop", "crown", "sphere", {0.1f, 0.2f, -0.05f}, {0, 0, 0}, {0.6f, 0.35f, 0.6f}, leaves);
    }
    return m;
}

Model BoxProp(const Json& colour, const Json& trim) {
    Model m;
    m.Add("box", "", "box", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, colour);
    // The bands are 1.02 wide and stand 0.01 out of the box on each side; at exactly 1 their faces
    // would coincide with it.
    m.Add("bandLow", "box", "box", {0, -0.3f, 0}, {0, 0, 0}, {1.02f, 0.08f, 1.02f}, trim);
    m.Add("bandHigh", "box", "box", {0, 0.3f, 0}, {0, 0, 0}, {1.02f, 0.08f, 1.02f}, trim);
    return m;
}

Model LogModel() {
    Model m;
    m.Add("log", "", "cylinder", {0, 0, 0}, {0, 0, 0}, {0.95f, 1.0f, 0.95f}, kWood, {0, 0, 90});
    // Placed in the turned frame of the log: y 0.5 there is the end towards -x.
    m.Add("endL", "log", "cylinder", {0, 0.5f, 0}, {0, 0, 0}, {0.8f, 0.02f, 0.8f}, Rgb(0.78f, 0.62f, 0.42f));
    m.Add("endR", "log", "cylinder", {0, -0.5f, 0}, {0, 0, 0}, {0.8f, 0.02f, 0.8f}, Rgb(0.78f, 0.62f, 0.42f));
    return m;
}

Model CactusModel() {
    const Json green = Rgb(0.3f, 0.55f, 0.25f);
    Model m;
    m.Add("stem", "", "capsule", {0, 0, 0}, {0, 0, 0}, {0.35f, 1.0f, 0.35f}, green);
    m.Add("armL", "stem", "capsule", {-0.18f, 0, 0}, {-0.1f, 0.1f, 0}, {0.2f, 0.45f, 0.2f}, green, {0, 0, 35});
    m.Add("armR", "stem", "capsule", {0.18f, 0.1f, 0}, {0.1f, 0.08f, 0}, {0.2f, 0.4f, 0.2f}, green, {0, 0, -35});
    return m;
}

Model MoundModel(const Json& colour, const Json& top) {
    Model m;
    m.Add("mound", "", "sphere", {0, -0.2f, 0}, {0, 0, 0}, {1.0f, 0.9f, 1.0f}, colour);
    m.Add("crest", "mound", "sphere", {0.1f, 0.2f, 0}, {0, 0, 0}, {0.6f, 0.4f, 0.7f}, top);
    return m;
}

Model CrystalModel() {
    const Json ice = Rgb(0.55f, 0.75f, 0.95f);
    Model m;
    m.Add("crystal", "", "box", {0, 0, 0}, {0, 0, 0}, {0.45f, 1.0f, 0.45f}, ice, {0, 45, 0});
    m.Add("shardL", "crystal", "box", {-0.25f, -0.2f, 0.1f}, {0, 0, 0}, {0.25f, 0.55f, 0.25f}, ice, {0, 20, 25});
    m.Add("shardR", "crystal", "box", {0.25f, -0.25f, -0.1f}, {0, 0, 0}, {0.22f, 0.45f, 0.22f}, ice, {0, -20, -25});
    return m;
}

Model CoinPileModel() {
    Model m;
    m.Add("pile", "", "sphere", {0, -0.25f, 0}, {0, 0, 0}, {1.0f, 0.6f, 1.0f}, kGold);
    m.Add("pileTop", "pile", "sphere", {0, 0.25f, 0}, {0, 0, 0}, {0.55f, 0.4f, 0.55f}, Rgb(1.0f, 0.85f, 0.4f));
    return m;
}

Model RackModel() {
    Model m;
    m.Add("postL", "", "box", {-0.45f, 0, 0}, {0, 0, 0}, {0.08f, 1.0f, 0.3f}, kWood);
    m.Add("postR", "", "box", {0.45f, 0, 0}, {0, 0, 0}, {0.08f, 1.0f, 0.3f}, kWood);
    // A child of the left post at x -0.45, so the 0.45 here brings it back to the middle. The
    // spears are then counted from the middle.
    m.Add("bar", "postL", "box", {0.45f, 0.3f, 0}, {0, 0, 0}, {1.0f, 0.08f, 0.08f}, kDarkWood);
    for (int i = 0; i < 4; ++i)
        m.Add(fmt::format("spear{}", i + 1), "bar", "cylinder", {-0.3f + 0.2f * float(i), -0.1f, 0.05f}, {0, 0, 0},
              {0.04f, 0.9f, 0.04f}, kWood, {-8, 0, 0});
    return m;
}

Model FenceModel() {
    Model m;
    m.Add("rail", "", "box", {0, 0.1f, 0}, {0, 0, 0}, {1.0f, 0.08f, 0.08f}, kWood);
    m.Add("railLow", "rail", "box", {0, -0.35f, 0}, {0, 0, 0}, {1.0f, 0.08f, 0.08f}, kWood);
    for (int i = 0; i < 3; ++i)
        m.Add(fmt::format("post{}", i + 1), "rail", "box", {-0.45f + 0.45f * float(i), -0.1f, 0}, {0, 0, 0},
              {0.1f, 0.8f, 0.1f}, kDarkWood);
    return m;
}

// A cleft in a unit footprint, its rim at y 0 and its floor at y -1 (the map
// scales it to the cleft's length, depth and width): each bank steps down in
// three ledges, darker the deeper they lie, to a narrow floor in shadow, and
// stone walls close both ends.
Model ChasmModel() {
    Model m;
    constexpr int kLedges = 3;
    const std::array<Json, kLedges> rock{Rgb(0.42f, 0.35f, 0.27f), Rgb(0.28f, 0.23f, 0.18f), Rgb(0.16f, 0.13f, 0.11f)};
    // What the floor leaves of each half is split among the ledges: (0.5 - 0.11) / 3 = 0.13 a
    // step.
    constexpr float kFloorHalf = 0.11f, kStep = (0.5f - kFloorHalf) / kLedges;
    // The floor is 0.02 thick and centred at -1.01, so its upper side is exactly at -1. The parts
    // below are its children and add 1.01 to their height to count from the rim again.
    m.Add("floor", "", "box", {0, -1.01f, 0}, {0, 0, 0}, {1.0f, 0.02f, 2 * kFloorHalf}, Rgb(0.06f, 0.05f, 0.045f));
    for (int k = 0; k < kLedges; ++k) {
        // Ledge k fills the bank from its face to the rim, one third of the depth tall.
        const float face = 0.5f - kStep * float(k + 1);
        // Ledge 0 spans 0.37 to 0.5 from the middle and the top third of the depth; ledge 2 spans
        // 0.11 to 0.5 and the lowest third. Each deeper ledge reaches further in, which forms the
        // steps.
        const float width = 0.5f - face, top = -float(k) / kLedges, height = 1.0f / kLedges;
        for (float side : {-1.0f, 1.0f})
            m.Add(fmt::format("ledge{}{}", side < 0 ? "S" : "N", k + 1), "floor", "box",
                  {0, 1.01f + top - 0.5f * height, side * (face + 0.5f * width)}, {0, 0, 0}, {1.0f, height, width}, rock[size_t(k)]);
    }
    // Set in by 0.01, so that with their thickness of 0.02 the end walls finish level with the
    // footprint.
    for (float end : {-1.0f, 1.0f})
        m.Add(end < 0 ? "endW" : "endE", "floor", "box", {end * 0.49f, 0.51f, 0}, {0, 0, 0}, {0.02f, 1.0f, 1.0f},
              Rgb(0.22f, 0.18f, 0.14f));
    // A low lip beside the opening, from y 0 to 0.03, that marks the edge on the surrounding
    // ground.
    for (float side : {-1.0f, 1.0f})
        m.Add(side < 0 ? "rimS" : "rimN", "floor", "box", {0, 1.025f, side * 0.52f}, {0, 0, 0}, {1.0f, 0.03f, 0.05f},
              Rgb(0.5f, 0.43f, 0.34f));
    return m;
}

// ---------------------------------------------------------------- templates

// A part or a track on one line each.
constexpr size_t kModelLineWidth = 240;

// The two colours that the part colours "primary" and "secondary" refer to, as RGBA.
Json MaterialJson(const char* name, std::array<float, 4> primary, std::array<float, 4> secondary) {
    return {{"name", name}, {"primary", Json::array({primary[0], primary[1], primary[2], primary[3]})},
            {"secondary", Json::array({secondary[0], secondary[1], secondary[2], secondary[3]})}};
}

// Index 0 the player's colours, index 1 the enemy's.
Json TeamMaterials() {
    // The order is relied on elsewhere: DisplayModel starts a unit with entry 0 and EnemyMaterial
    // returns entry 1.
    return Json::array({MaterialJson("player", {0.20f, 0.42f, 0.85f, 1}, {0.85f, 0.78f, 0.35f, 1}),
                        MaterialJson("enemy", {0.80f, 0.16f, 0.14f, 1}, {0.20f, 0.18f, 0.16f, 1})});
}

// Read from the same table as the clips in ModelJson, so the player component and the mesh file
// agree on names and lengths.
Json ClipList() {
    Json clips = Json::array();
    for (const auto& c : tuning::kModelClips)
        clips.push_back({{"name", std::string(c.name)}, {"length", c.length}, {"loop", c.loop}});
    return clips;
}

// A unit's display model: the part model in its side's colours, its clips,
// the dust at its feet and the banner stage setup may hand it.
Json DisplayModel(const std::string& key, const std::string& mesh, bool banner, bool dust, float dustSize) {
    // The renderer starts in the player's colours, and the controller holds both sides' materials
    // for a switch.
    Json components = Json::array({
        JsonText::Component("MeshRenderer", {{"mesh", mesh}, {"material", TeamMaterials()[0]}}),
        JsonText::Component("UnitMaterialController", {{"modelMaterials", TeamMaterials()}}),
        JsonText::Component("ModelAnimationPlayer", {{"clips", ClipList()}, {"defaultClip", "idle"}}),
    });
    Json children = Json::array();
    if (dust) {
        // Refers to the child by its name "Dust", so the two have to be renamed together. The
        // particles do not start on their own, since playOnAwake is off.
        components.push_back(JsonText::Component("WalkingDustAnimation", {{"walkingDustPS", "Dust"}}));
        children.push_back(
            {{"name", "Dust"},
             {"transform", {{"position", JsonText::Vec3(0, 0.05f, -0.2f)}}},
             {"components",
              Json::array({JsonText::Component("ParticleSystem", {{"playOnAwake", false},
                                                                  {"loop", true},
                                                                  {"duration", 1.0f},
                                                                  {"startLifetime", 0.6f},
                                                                  {"startSpeed", 0.6f},
                                                                  {"startSize", dustSize},
                                                                  {"startColor", Json::array({0.72f, 0.64f, 0.5f, 0.6f})},
                                                                  {"rateOverTime", 8.0f},
                                                                  {"maxParticles", 12},
                                                                  {"shape", 5},
                                                                  {"shapeRadius", 0.3f},
                                                                  {"gravityModifier", -0.05f}})})}});
    }
    // The template name "Banner" is the file that AddModels writes at its end. The flag is off by
    // default.
    if (banner)
        components.push_back(JsonText::Component(
            "FlagCosmeticSpawner",
            {{"enableFlag", false},
             {"flagTemplate", "Banner"},
             {"red_mat", MaterialJson("red banner", {0.80f, 0.16f, 0.14f, 1}, {0.92f, 0.76f, 0.30f, 1})}}));
    Json model = {{"name", key}, {"components", components}};
    // The key is left out when there is no dust, so the file does not carry an empty list.
    if (!children.empty()) model["children"] = children;
    return model;
}

} // namespace

// ---------------------------------------------------------------- generator

void ContentGenerator::AddModels() {
    // Stores the text in files_ under "models/". Problems found by ModelJson go straight into
    // errors_, so a faulty model still produces an entry and is reported beside it.
    auto writeModel = [&](const std::string& key, const Model& m, const std::vector<TrackRow>& clips, bool unitClips,
                          float scale = 1) {
        files_[fmt::format("models/{}.json", key)] =
            JsonText::PrintTemplate(ModelJson(key, m, clips, unitClips, scale, errors_), kModelLineWidth);
    };
    auto writePrefab = [&](const std::string& key, Json json) {
        files_[fmt::format("prefabs/{}.json", key)] = JsonText::PrintTemplate(std::move(json));
    };

    // Needs units_ to be filled beforehand; with an empty list only the fixed meshes further down
    // and the banner would be written.
    for (const auto& u : units_) {
        // The hundreds of the ID: 305 gives 3, a rider, and 702 gives 7, an engine.
        const int kind = u.unitID / 100;
        // The rarity is kept as text and must start with a number, since std::stoi throws
        // otherwise. This also holds for engines and structures, although they do not use the
        // value.
        const int rarity = std::stoi(u.unitRarity);
        const std::string mesh = fmt::format("Mesh_{}", u.unitID);
        if (const Look* look = LookOf(u.unitID)) {
            const bool hero = kind == 6;
            // The index is capped at the sixth body, so unit 851, whose kind is 8, stays inside
            // the table. Only heroes use the height: theirs is divided by the rig's 1.85. Rarity
            // then adds 2 percent a step, so rarity 3 gives a factor of 1.04.
            const float height = tuning::kBodies[size_t(std::min(kind - 1, 5))].height;
            // Riders are sized by their rider; rarity adds a little stature.
            const float scale = (kind == 3 ? 1.0f : (hero ? height / kHumanoidHeight : 1.0f)) * (1 + 0.02f * float(rarity - 1));
            const Swing swing = SwingOf(look->weapon, look->offhand);
            Model m;
            // The horse goes first because the rider's hips name "horseBody" as their parent.
            if (kind == 3) {
                AddHorse(m, *look);
                AddHumanoid(m, *look, rarity, false, "horseBody", {0, 0.42f, -0.05f});
            } else {
                AddHumanoid(m, *look, rarity, hero);
            }
            const std::vector<TrackRow> clips = kind == 3 ? RiderClips(swing) : HumanoidClips(swing);
            writeModel(mesh, m, clips, true, scale);
            if (hero) {
                // The ceremonial skin of the album.
                Model ceremonial = m;
                Ceremonial(ceremonial);
                // The same clips and scale under the suffix "_1", which ModelHolder lists as skin
                // 1.
                writeModel(mesh + "_1", ceremonial, clips, true, scale);
            }
            continue;
        }
        // Declared before the switch because the engines' builders fill it while they make the
        // model.
        std::vector<TrackRow> clips;
        Model m;
        switch (u.unitID) {
        case 701: m = RamModel(clips); break;
        case 702: m = CatapultModel(clips); break;
        case 703: m = BallistaModel(clips); break;
        case 801: m = WatchtowerModel(); break;
        case 802: m = PalisadeModel(3.5f, 2.5f, false); break;
        case ServerDataUnitStat::kDailyTreeID: m = GoldleafTreeModel(clips); break;
        case ServerDataUnitStat::kDailyMeleeTargetID: m = DummyModel(); break;
        case ServerDataUnitStat::kDailyArcherTargetID: m = ArcheryButtModel(); break;
        default:
            // Reports the unit and goes on, so one run names all the units without a model.
            errors_.push_back(fmt::format("models: unit {} has no model", u.unitID));
            continue;
        }
        // Engines get the whole unit clip list, with empty tracks where nothing moves. IDs in the
        // 800s get only the clips their rows name, so the tower and the palisade have none.
        writeModel(mesh, m, clips, kind != 8);
    }
    // From here on come meshes that do not belong to one entry of units_: extra parts, remains,
    // traps and projectiles. They have no rows and are written at their own size.
    writeModel("Mesh_703_Turret", BallistaTurretModel(), {}, false);
    writeModel("Mesh_802_Gate", PalisadeModel(2.0f, 2.5f, true), {}, false);
    writeModel("Mesh_Rubble_801", RubbleModel(3, 2), {}, false);
    writeModel("Mesh_Rubble_802", RubbleModel(3.5f, 0.8f), {}, false);
    writeModel("Mesh_Stakes_802", StakesModel(), {}, false);
    for (const char* trap : {"Trap_Spikes", "Trap_Snare", "Trap_Caltrops", "Trap_Powder"})
        writeModel(fmt::format("Mesh_{}", trap), TrapModel(trap), {}, false);
    writeModel("Mesh_Arrow", ArrowModel(0.8f, 0.04f, kMetal), {}, false);
    writeModel("Mesh_Bolt", ArrowModel(1.4f, 0.08f, kDarkMetal), {}, false);
    writeModel("Mesh_Stone", StoneModel(), {}, false);
    {
        std::vector<TrackRow> wave;
        Model banner = BannerModel(wave);
        // Without the unit clips, so ModelJson makes the single clip "wave" from the rows.
        writeModel("Mesh_Banner", banner, wave, false);
    }

    // Map props, each in the unit box.
    writeModel("Mesh_Rock", RockModel(Rgb(0.62f, 0.61f, 0.58f)), {}, false);
    writeModel("Mesh_Boulder", RockModel(Rgb(0.55f, 0.47f, 0.4f)), {}, false);
    writeModel("Mesh_Bush", BushModel(Rgb(0.28f, 0.52f, 0.22f)), {}, false);
    writeModel("Mesh_Tree", TreeModel(Rgb(0.22f, 0.48f, 0.2f), false), {}, false);
    writeModel("Mesh_PineTree", TreeModel(Rgb(0.16f, 0.36f, 0.24f), true), {}, false);
    writeModel("Mesh_Log", LogModel(), {}, false);
    writeModel("Mesh_Cactus", CactusModel(), {}, false);
    writeModel("Mesh_Dune", MoundModel(Rgb(0.86f, 0.74f, 0.5f), Rgb(0.9f, 0.8f, 0.58f)), {}, false);
    writeModel("Mesh_SnowDrift", MoundModel(Rgb(0.92f, 0.94f, 0.98f), kWhite), {}, false);
    // The same shape under two names, so that a map can refer to either.
    writeModel("Mesh_IceBlock", CrystalModel(), {}, false);
    writeModel("Mesh_Crystal", CrystalModel(), {}, false);
    writeModel("Mesh_Crate", BoxProp(kWood, kDarkWood), {}, false);
    writeModel("Mesh_Chest", BoxProp(Rgb(0.5f, 0.28f, 0.14f), kGold), {}, false);
    writeModel("Mesh_CoinPile", CoinPileModel(), {}, false);
    writeModel("Mesh_Rack", RackModel(), {}, false);
    writeModel("Mesh_Fence", FenceModel(), {}, false);
    writeModel("Mesh_Chasm", ChasmModel(), {}, false);

    // Display models: every unit that has a unit body; heroes also wear the ceremonial skin.
    for (const auto& u : units_) {
        const int kind = u.unitID / 100;
        // Unit 851 is the exception in its hundred: it has a humanoid body and so needs a display
        // model.
        if (kind == 8 && u.unitID != 851) continue;  // structures carry their meshes themselves
        const std::string key = fmt::format("Model_{}", u.unitID);
        // Decides who may carry a banner. Engines raise dust as they roll but have no back for a
        // flag, hence the separate test below.
        const bool soldier = kind <= 6 || u.unitID == 851;
        const bool dust = kind <= 7 || u.unitID == 851;
        // Horses and engines raise bigger dust than people on foot.
        const float dustSize = kind == 3 || kind == 7 ? 0.5f : 0.3f;
        writePrefab(key, DisplayModel(key, fmt::format("Mesh_{}", u.unitID), soldier, dust, dustSize));
        if (kind == 6) writePrefab(key + "_1", DisplayModel(key + "_1", fmt::format("Mesh_{}_1", u.unitID), true, true, dustSize));
    }

    // The banner a flag bearer carries on its back.
    std::vector<TrackRow> none;
    // The file name must stay "Banner", since the display models name it as their flag template.
    // The position puts it behind the bearer at chest height, and the clip's 1.2 s matches the
    // mesh.
    writePrefab("Banner",
                {{"name", "Banner"},
                 {"transform", {{"position", JsonText::Vec3(0, 1.0f, -0.25f)}}},
                 {"children",
                  Json::array({{{"name", "Cloth"},
                                {"components",
                                 Json::array({JsonText::Component("MeshRenderer",
                                                                  {{"mesh", "Mesh_Banner"},
                                                                   {"material", MaterialJson("banner", {0.93f, 0.9f, 0.82f, 1},
                                                                                             {0.92f, 0.76f, 0.30f, 1})}}),
                                              JsonText::Component("ModelAnimationPlayer",
                                                                  {{"clips", Json::array({{{"name", "wave"}, {"length", 1.2f}, {"loop", true}}})},
                                                                   {"defaultClip", "wave"}})})}}})}});
}

Json ModelPrefabs::ModelHolder(int unitID, bool hero, bool keepsModel) {
    // The same name under which AddModels writes the display model, so the reference resolves to
    // that file.
    const std::string key = fmt::format("Model_{}", unitID);
    Json skins = Json::array({{{"unitSkinID", 0}, {"unitModelTemplate", key}}});
    // Skin 1 exists for heroes only; AddModels writes the "_1" files just for the 600s, so other
    // units must pass false.
    if (hero) skins.push_back({{"unitSkinID", 1}, {"unitModelTemplate", key + "_1"}});
    // The template holds skin 0's model already; it shows once the holder has
    // chosen the skin and the side's colours, except on a daily object, which keeps it.
    Json model = {{"name", key}, {"prefab", key}};
    if (!keepsModel) model["active"] = false;
    return {{"name", "Model"},
            {"components", Json::array({JsonText::Component("UnitModelController", {{"unitModelDataList", skins}}),
                                        JsonText::Component("UnitAnimationController")})},
            {"children", Json::array({model})}};
}

Json ModelPrefabs::Visual(const std::string& name, const std::string& mesh, glm::vec3 position, glm::vec3 scale,
                        Json material) {
    Json renderer = JsonText::Component("MeshRenderer", {{"mesh", mesh}});
    // With no material the key is left out altogether, which suits meshes made of fixed colours,
    // such as the ballista's turret.
    if (!material.is_null()) renderer["material"] = std::move(material);
    Json look = {{"name", name}, {"components", Json::array({renderer})}};
    Json transform = Json::object();
    // Position and scale are written only when they differ from 0 and 1, and the transform only
    // when it has content, which keeps the templates short.
    if (position != glm::vec3(0)) transform["position"] = JsonText::Vec3(position.x, position.y, position.z);
    if (scale != glm::vec3(1)) transform["scale"] = JsonText::Vec3(scale.x, scale.y, scale.z);
    if (!transform.empty()) look["transform"] = transform;
    return look;
}

// Entry 1 of the team materials, so a structure's enemy colours cannot drift from those of the
// units.
Json ModelPrefabs::EnemyMaterial() { return TeamMaterials()[1]; }

} // namespace korvath::contentgen
