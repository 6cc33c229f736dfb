#pragma once
// Tuning: every number and name of the default content package, in one place
// for designers. Edit a table here, rerun `korvath-contentgen --out content`,
// then `korvath-sim content catalog` and `korvath-sim content validate`.
//
// Sections: 1 unit base numbers, 2 roster, 3 skills, 4 upgrades and buildings,
// 5 stages (curves, teaching stages, chapters), 6 loot boxes, 7 missions,
// 8 shop, 9 login calendar, 10 unit bodies, 11 unit effects.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/tables/ServerDataUnitStat.h"

namespace korvath::contentgen::tuning {

// ---------------------------------------------------------------- 1 unit base numbers
// Level-1 numbers of a unit at the category's base cost and base rarity; other
// units of the category scale from them by cost and rarity (see PowerScale).
struct CategoryBase {
    std::string_view category;  // the table's unitCategory, also the HUD's unit type name
    float hp;
    int atk;
    int def;
    float atkSpd;  // seconds between attacks
    float atkRange;
    float moveSpd;  // the navigation agent moves at four times this
    int groupSize;
    int baseCost;
    int baseRarity;
    float animationDelay;  // seconds from the swing to the hit
};

inline constexpr std::array<CategoryBase, 6> kCategoryBase{{
    {"Swordsman", 420, 55, 12, 1.0f, 1.3f, 1.0f, 9, 3, 1, 0.40f},
    {"Spearman", 450, 48, 15, 1.2f, 1.9f, 0.9f, 9, 3, 1, 0.45f},
    {"Rider", 650, 62, 14, 1.1f, 1.5f, 1.8f, 6, 5, 1, 0.35f},
    {"Archer", 300, 44, 6, 1.5f, 12.0f, 0.9f, 9, 4, 1, 0.60f},
    {"Shield", 780, 36, 28, 1.2f, 1.3f, 0.8f, 9, 4, 1, 0.50f},
    {"Hero", 4500, 160, 30, 1.0f, 1.6f, 1.1f, 1, 15, 3, 0.50f},
}};

// Each rarity step is worth this much more power at the same cost.
inline constexpr float kRarityPowerStep = 1.15f;
// Fraction of level-1 lives and attack gained per level, by rarity "1".."5".
inline constexpr std::array<float, 5> kLevelMultiplier{0.07f, 0.075f, 0.08f, 0.085f, 0.09f};
inline constexpr float kHeroLevelMultiplier = 0.08f;
// Defence a unit gains per rarity step above its category's base rarity.
inline constexpr int kDefencePerRarity = 2;

// ---------------------------------------------------------------- 2 roster
// Collectable units: power comes from cost and rarity; hpMul/atkMul/defAdd
// give each unit its own shape at the same power.
struct UnitTuning {
    int id;
    std::string_view name;
    int rarity;
    int cost;
    float hpMul;
    float atkMul;
    int defAdd;
    int passive1;  // 0: none
    int passive2;  // 0: none
    int active;    // heroes only; 0: none
    std::string_view desc;
    std::string_view features;
};

// The random army fixes the costs of 101, 201 (3); 103, 203, 205, 401, 501, 505
// (4); 105, 301, 405, 503 (5); 303, 305, 403 (6) and the heroes 602, 606, 608 (15).
inline const std::vector<UnitTuning> kRoster{
    // Swordsmen: beat shields, fall to riders.
    {101, "Militia Blades", 1, 3, 1.00f, 1.00f, 0, 1001, 0, 0,
     "Farmhands with short swords and a drill sergeant's patience.", "Cheap, steady front line"},
    {102, "Ashford Wardens", 2, 3, 0.95f, 1.05f, 0, 1002, 0, 0,
     "Road wardens who learned to turn a blade rather than take it.", "Parries blows"},
    {103, "Crimson Edge", 3, 4, 0.95f, 1.10f, 0, 1003, 1004, 0,
     "Sellswords in red sashes who fight for the wounds they give.", "Critical hits, life steal"},
    {104, "Veil Duelists", 4, 4, 0.90f, 1.15f, -2, 1025, 1005, 0,
     "Masked duelists who slip between shields and strike the joints.", "Dodges, breaks shields"},
    {105, "Oathsworn Blademasters", 5, 5, 1.05f, 1.05f, 2, 1006, 1007, 0,
     "Sworn to die on their feet; they hit hardest when the line is breaking.", "Last stand, vengeance"},
    // Spearmen: stop riders, shredded by archers.
    {201, "Levy Pikemen", 1, 3, 1.00f, 1.00f, 0, 1008, 0, 0,
     "Village levies with long pikes planted against horses.", "Counters riders"},
    {202, "Thornwall Pikes", 2, 3, 1.05f, 0.95f, 1, 1009, 0, 0,
     "A hedge of iron thorns that takes a charge and holds.", "Blocks charges harder"},
    {203, "Ridgeback Halberdiers", 3, 4, 1.00f, 1.05f, 0, 1008, 1010, 0,
     "Hill clans whose halberds hook riders out of the saddle.", "Counters riders, sturdy"},
    {204, "Stormpike Guard", 4, 4, 1.05f, 1.00f, 2, 1009, 1011, 0,
     "The old capital's guard, drilled to lock shoulders in any storm.", "Blocks charges, formation"},
    {205, "Sunspear Phalanx", 5, 4, 1.10f, 0.95f, 3, 1011, 1024, 0,
     "Gleaming spears in a wall that refuses to break.", "Formation, unbreakable"},
    // Riders: run down swordsmen and shields, stopped by spears.
    {301, "Border Outriders", 1, 5, 1.00f, 1.00f, 0, 1012, 0, 0,
     "Scouts of the marches who hit hard on the first pass.", "Strong charge"},
    {302, "Dustwind Lancers", 2, 5, 0.95f, 1.05f, 0, 1014, 0, 0,
     "Light lancers that appear from the dust before anyone hears them.", "Fast"},
    {303, "Ironhoof Cataphracts", 3, 6, 1.15f, 0.90f, 4, 1012, 1021, 0,
     "Horse and rider in scale armour, a moving wall.", "Strong charge, armoured"},
    {304, "Galeborne Hussars", 4, 6, 0.95f, 1.10f, 0, 1013, 1014, 0,
     "Winged riders whose charge knocks the wind out of a line.", "Stuns, fast"},
    {305, "Dawnbreaker Knights", 5, 6, 1.05f, 1.05f, 2, 1012, 1015, 0,
     "The realm's last knightly order, charging with the sunrise.", "Charge, bane of swordsmen"},
    // Archers: shred spearmen, bounce off shields.
    {401, "Hunting Bows", 1, 4, 1.00f, 1.00f, 0, 1016, 0, 0,
     "Hunters who have traded deer for pikemen.", "Pierces spearmen"},
    {402, "Fenwatch Longbows", 2, 4, 1.00f, 1.00f, 0, 1017, 0, 0,
     "Marsh archers whose barbed arrows keep on hurting.", "Bleeding arrows"},
    {403, "Emberstring Archers", 3, 6, 0.95f, 1.05f, 0, 1018, 1020, 0,
     "Their arrows are dipped in pitch; every few volleys the ground burns.", "Fire volleys, quick"},
    {404, "Ravencall Marksmen", 4, 5, 0.90f, 1.10f, 0, 1019, 1003, 0,
     "Marksmen who pick off captains from beyond the crows' flight.", "Long range, criticals"},
    {405, "Starfall Rangers", 5, 5, 1.00f, 1.05f, 0, 1017, 1018, 0,
     "Rangers whose volleys fall like a meteor shower.", "Bleeding, fire volleys"},
    // Shields: hold against archers, broken by swordsmen and riders.
    {501, "Shieldbearers", 1, 4, 1.00f, 1.00f, 0, 1021, 0, 0,
     "Tall wooden shields and the nerve to stand behind them.", "Takes less damage"},
    {502, "Bulwark Guard", 2, 4, 1.00f, 1.00f, 1, 1022, 0, 0,
     "Spiked bucklers that send every blow back to its owner.", "Rebounds damage"},
    {503, "Granite Wall", 3, 5, 1.10f, 0.95f, 2, 1023, 1010, 0,
     "Quarrymen in stone-grey plate; arrows simply stop.", "Arrow ward, sturdy"},
    {504, "Mirrorplate Sentinels", 4, 5, 1.00f, 1.00f, 2, 1022, 1023, 0,
     "Polished shields that dazzle archers and return every strike.", "Rebounds, arrow ward"},
    {505, "Aegis Vanguard", 5, 4, 1.05f, 0.95f, 3, 1021, 1024, 0,
     "The vanguard that never gives ground, whatever falls on it.", "Damage reduction, unbreakable"},
    // Heroes: rare and decisive, one active skill a player can see.
    {601, "Brannoc the Steadfast", 3, 15, 1.10f, 0.90f, 4, 1010, 1026, 2003,
     "A border captain who has never lost a bridge.", "Stone Skin, war cry"},
    {602, "Ilsa Marrow", 3, 15, 0.95f, 1.05f, 0, 1026, 1003, 2001,
     "A battle mage of the marches; where she points, fire falls.", "Meteor Strike"},
    {603, "Tovan Greycloak", 4, 15, 1.00f, 1.05f, 0, 1006, 1004, 2004,
     "A wandering swordmaster who spins through a line like a storm.", "Whirlwind"},
    {604, "Serel of the Reeds", 4, 15, 0.90f, 0.95f, 0, 1027, 1020, 2005,
     "A river healer who keeps the army on its feet.", "Mending Light"},
    {605, "Hadrun Ironbrow", 5, 15, 1.10f, 0.95f, 4, 1029, 1021, 2006,
     "A mountain chieftain whose hammer shakes the ground.", "Thunderclap"},
    {606, "Mira Ashvale", 4, 15, 1.00f, 1.00f, 0, 1026, 1028, 2002,
     "A warlord's herald; her horn turns a retreat into a charge.", "Rallying Horn"},
    {607, "Dunmar the Red", 5, 15, 1.00f, 1.10f, 0, 1004, 1007, 2007,
     "A blood-drinking reaver who grows stronger as the fight goes on.", "Blood Moon"},
    {608, "Queen Oleth", 5, 15, 1.00f, 1.00f, 2, 1029, 1030, 2008,
     "The exiled frost queen; her tide freezes armies where they stand.", "Frost Tide"},
};

// Enemy-only units: siege engines (7xx), structures and non-player characters
// (8xx), the daily levels' objects (9xx). Numbers are given directly.
struct FixedUnit {
    int id;
    std::string_view name;
    std::string_view category;
    int cost;
    float hp;
    int atk;
    int def;
    float atkSpd;
    float atkRange;
    float moveSpd;
    float animationDelay;
    std::string_view desc;
    std::string_view features;
};

inline const std::vector<FixedUnit> kEnemyOnly{
    {701, "Battering Ram", "Siege", 8, 2400, 180, 20, 3.0f, 2.0f, 0.5f, 1.0f,
     "A roofed ram that crushes whatever stands in its path.", "Slow, heavy blows"},
    {702, "Stone Thrower", "Siege", 8, 1200, 140, 10, 4.0f, 18.0f, 0.4f, 1.2f,
     "A catapult that lobs boulders over the enemy's line.", "Very long range"},
    {703, "Bolt Engine", "Siege", 7, 1000, 90, 12, 2.5f, 16.0f, 0.5f, 0.8f,
     "A giant crossbow on wheels.", "Long range"},
    // A tower compares the plain distance with its range's square: 4.5 reaches about 20 m.
    {801, "Watchtower", "Building", 0, 3000, 40, 20, 2.0f, 4.5f, 0.0f, 0.6f,
     "A timber tower with archers on top.", "Does not move"},
    {802, "Palisade", "Building", 0, 2500, 0, 30, 1.0f, 0.0f, 0.0f, 0.0f,
     "Sharpened stakes that block the road.", "Does not move or attack"},
    {851, "Wandering Peddler", "NPC", 0, 800, 0, 5, 1.0f, 0.0f, 0.8f, 0.0f,
     "A peddler whose pack spills coins as he runs.", "Drops loot when hit"},
    {ServerDataUnitStat::kDailyTreeID, "Goldleaf Tree", "DailyObject", 0, 5000, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f,
     "A tree whose leaves turn to coins when it falls.", "Exploration target"},
    {ServerDataUnitStat::kDailyMeleeTargetID, "Straw Sparring Dummy", "DailyObject", 0, 8000, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f,
     "A dummy that takes every blow and asks for more.", "Melee training target"},
    {ServerDataUnitStat::kDailyArcherTargetID, "Archery Butt", "DailyObject", 0, 8000, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f,
     "Straw bales and a painted target.", "Archer training target"},
};

// ---------------------------------------------------------------- 3 skills
// Every skill is one component on the templates of the units that own it.
// Its text takes the level's number where it says {}; that number times
// `scale` goes into the field that grows with the level (value, or
// probability, stunTime or useTime where the kind's flags make those grow;
// a buff spell's tempValue), and levelGlow is the step between two levels.
// levelGlow is one constant step, so the three numbers must be evenly spaced;
// a skill whose `fields` set value and levelGlow themselves is exempt, and
// its text says what they come to.
//
// `fields` holds the kind's other template fields as JSON; "effect_id" may
// name an effect kind of section 11. `radius` (metres) makes the volume the
// kind needs: an aura ("Halo_<id>", Passive_Buff and Passive_Heal, which are
// single buffs on their carrier without one), a blast around the carrier
// ("Burst_<id>", Passive_AreaAttack) or a spell's skill area
// ("SkillArea_<id>", with an aiming marker "SkillPoint_<id>" for area casts).
//
// Stat kinds (myType, buffType): 0 attack, 1 defence, 2 lives, 3 attack
// interval, 4 move speed, 5 attack range (held squared), 6 critical chance,
// 7 critical damage, 8 damage taken. Unit types (tagetType, myType of the
// counter kinds): 0 swordsman, 1 spearman, 2 rider, 3 archer, 4 shield, 5 hero.
// Spell buffs (buffName): 0 attack, 1 defence, 4 move speed, 9 healing,
// 10 life steal, 11 stun. Spell damage (damageName): 0 continuous, 1 instant.
struct SkillTuning {
    int id;
    std::string_view name;
    std::string_view desc;
    std::array<float, 3> value;  // the text's number per skill level 1..3
    int cooldown;                // seconds, the same at every level (a hero copies it once); passives 0
    int castMethod;              // active skills: 0 full map, 1 area, 2 area at the hero, 3 the hero itself
    std::string_view kind;       // the component type
    float scale;                 // the grown field = the text's number x scale
    std::string_view fields;     // the kind's other fields, a JSON object
    float radius;                // of the skill's volume; 0: none
};

inline const std::vector<SkillTuning> kPassives{
    // An army of 45 soldiers gives 9 % at level 1.
    {1001, "Drilled Ranks", "Defence +{}% for every soldier of the player's army at the start of the battle.",
     {0.2f, 0.3f, 0.4f}, 0, 0, "Passive_AllyUnitBuff", 1, R"({"myType": 1})", 0},
    {1002, "Parry", "{}% chance to parry a blow and take half its damage.", {10, 15, 20}, 0, 0, "Passive_Parry", 1,
     R"({"isValueGlow": false, "value": 50, "useOnceTime": false})", 0},
    {1003, "Keen Edge", "Critical chance +{}%.", {8, 12, 16}, 0, 0, "Passive_BaseValue", 1, R"({"myType": 6})", 0},
    {1004, "Blood Price", "Heals {}% of the damage it deals.", {5, 8, 11}, 0, 0, "Passive_LifeSteal", 1, "{}", 0},
    {1005, "Shieldbreaker", "Each blow strips {}% of the target's defence for 4 seconds.", {20, 30, 40}, 0, 0,
     "Passive_DeBuff", -1, R"({"myType": 1, "time": 4, "probability": 100, "maxStackTime": 0, "useOnceTime": false})", 0},
    {1006, "Last Stand", "Attack +{}% once its lives fall below half.", {20, 30, 40}, 0, 0, "Passive_LowHPBuff", 1,
     R"({"myType": 0, "TriggerValue": 50})", 0},
    {1007, "Vengeance", "Attack +{}% each time an allied soldier falls.", {1, 1.5f, 2}, 0, 0, "Passive_DeadUnitBuff", 1,
     R"({"myType": 0, "allyDead": true})", 0},
    // The counter bonus is added to every blow's counter multiplier, whatever the target.
    {1008, "Set Spears", "Every blow deals +{}% damage, against riders and every other foe.", {25, 35, 45}, 0, 0,
     "Passive_CounterBuff", 1, R"({"tagetType": 2})", 0},
    {1009, "Brace", "Blocking a charge sends {}% more damage back to the rider.", {30, 40, 50}, 0, 0,
     "Passive_RiderRushBuff", 1, R"({"myType": 1})", 0},
    {1010, "Hardened", "Defence +{}%.", {10, 15, 20}, 0, 0, "Passive_BaseValue", 1, R"({"myType": 1})", 0},
    // Damage taken is a factor: -0.05 is 5 % less.
    {1011, "Phalanx", "Allies within 5 m take {}% less damage.", {5, 8, 11}, 0, 0, "Passive_Buff", -0.01f,
     R"({"buffType": 8, "valueIsPercentage": true})", 5},
    {1012, "Thundering Charge", "Charge damage +{}%.", {20, 30, 40}, 0, 0, "Passive_RiderRushBuff", 1, R"({"myType": 0})", 0},
    {1013, "Trample", "{}% chance to stun the target for 1 second.", {8, 12, 16}, 0, 0, "Passive_Stun", 1,
     R"({"takeDamage": false, "stunTime": 1})", 0},
    {1014, "Swift Hooves", "Move speed +{}%.", {8, 12, 16}, 0, 0, "Passive_BaseValue", 1, R"({"myType": 4})", 0},
    {1015, "Lance Break", "Each of its first 3 blows raises its attack by {}% for the rest of the battle.", {5, 8, 11}, 0,
     0, "Passive_AttackBuff", 1, R"({"myType": 0, "maxStackTime": 3})", 0},
    {1016, "Piercing Arrows", "One arrow in four pierces for another {}% of its damage.", {40, 60, 80}, 0, 0,
     "Passive_DamageBuff", 1, R"({"probability": 25, "useOnceTime": false})", 0},
    // Bleeding takes a share of the target's current lives at every tick: 1, 2 and 3 seconds after the arrow.
    {1017, "Barbed Arrows", "One arrow in three makes the target bleed {}% of its lives each second, three times.",
     {3, 4, 5}, 0, 0, "Passive_Bleed", 1, R"({"probability": 33, "skillDamageHitTime": 1, "skillLifeTime": 3.5})", 0},
    {1018, "Fire Volley", "One shot in five bursts into flame around the archer: {}% of attack to every enemy within 3 m.",
     {40, 60, 80}, 0, 0, "Passive_AreaAttack", 1, R"({"isValueGlow": true, "probability": 20})", 3},
    // The range is held squared: 25, 52 and 79 added to a 12 m bow's 144.
    {1019, "Eagle Eye", "Attack range +{} m.", {1, 2, 2.9f}, 0, 0, "Passive_BaseValue", 1,
     R"({"myType": 5, "value": 25, "levelGlow": 27})", 0},
    {1020, "Steady Hands", "Attack interval -{}%.", {8, 12, 16}, 0, 0, "Passive_BaseValue", 1, R"({"myType": 3})", 0},
    {1021, "Shield Wall", "Damage taken -{}%.", {5, 8, 11}, 0, 0, "Passive_Buff", -0.01f,
     R"({"buffType": 8, "valueIsPercentage": true})", 0},
    // The rebound is a share of the attacker's own attack.
    {1022, "Rebound", "Every blow it takes sends {}% of the attacker's attack back to it.", {10, 15, 20}, 0, 0,
     "Passive_Rebound", 1, R"({"isValueGlow": true, "probability": 100})", 0},
    // Taken off an archer's counter of 0.5 against shields: -0.075 is 15 % less.
    {1023, "Arrow Ward", "Damage from archers -{}%.", {15, 25, 35}, 0, 0, "Passive_TakeCounterBuff", -0.005f,
     R"({"myType": 3})", 0},
    {1024, "Unbroken", "Survives its first killing blow and stands again with {}% of its lives.", {10, 15, 20}, 0, 0,
     "Passive_LockHP", 1, "{}", 0},
    {1025, "Sidestep", "{}% chance to dodge a blow.", {6, 9, 12}, 0, 0, "Passive_Dodge", 1, R"({"useOnceTime": false})", 0},
    {1026, "War Cry", "Allies within 6 m gain {}% attack.", {5, 8, 11}, 0, 0, "Passive_Buff", 1,
     R"({"buffType": 0, "valueIsPercentage": true})", 6},
    // Allies heal a share of the carrier's attack; the carrier heals itself by the number as lives.
    {1027, "Field Medic", "Allies within 6 m recover {}% of its attack in lives every 5 seconds.", {40, 60, 80}, 0, 0,
     "Passive_Heal", 1, R"({"valueIsPercentage": false, "valueIsUseMaxHP": false, "detectSpeed": 5})", 6},
    {1028, "Spoils of War", "Coins from a won battle +{}%.", {5, 8, 11}, 0, 0, "Passive_EndGameBonus", 1, R"({"myType": 0})", 0},
    {1029, "Dread", "Enemies it strikes lose {}% attack for 5 seconds.", {10, 15, 20}, 0, 0, "Passive_DeBuff", -1,
     R"({"myType": 0, "time": 5, "probability": 100, "maxStackTime": 0, "useOnceTime": false})", 0},
    {1030, "Royal Banner", "Allies within 6 m: attack interval -{}%.", {10, 15, 20}, 0, 0, "Passive_Buff", 1,
     R"({"buffType": 3, "valueIsPercentage": true})", 6},
};

inline const std::vector<SkillTuning> kActives{
    {2001, "Meteor Strike", "Calls down fire on a 4 m circle: {}% of attack to every enemy in it.", {300, 360, 420}, 30,
     1, "AreaAttackMagic", 1,
     R"({"damageName": 1, "skillStartCD": 8, "skillDelayTime": 0.6, "skillStayTime": 0.6, "effect_id": "BigAreaAttack"})", 4},
    {2002, "Rallying Horn", "Every allied unit gains {}% attack for 8 seconds.", {15, 20, 25}, 35, 0, "AreaBuffSkill", 1,
     R"({"buffName": 0, "skillStartCD": 6, "skillStayTime": 2, "skillLifeTime": 8, "effect_id": "AttackBuff"})", 0},
    {2003, "Stone Skin", "Allies in a 5 m circle gain {}% defence for 10 seconds.", {20, 28, 36}, 30, 1, "AreaBuffSkill",
     1,
     R"({"buffName": 1, "skillStartCD": 6, "skillDelayTime": 0.3, "skillStayTime": 1, "skillLifeTime": 10, "effect_id": "DefenseBuff"})",
     5},
    // The area's one countdown runs down once per unit inside, so every unit
    // inside comes up about once per hit time (an ally's turn is lost).
    {2004, "Whirlwind", "Spins for 3 seconds: enemies within 3 m take {}% of its attack about twice a second.",
     {20, 25, 30}, 25, 3, "AreaAttackMagic", 1,
     R"({"damageName": 0, "skillStartCD": 6, "skillStayTime": 3, "skillDamageHitTime": 0.5, "effect_id": "SmallAreaAttack"})",
     3},
    // A heal spell heals a share of the hero's attack, taken at the cast.
    {2005, "Mending Light", "Allies in a 5 m circle recover lives equal to {}% of the hero's attack.", {150, 200, 250}, 32,
     1, "AreaBuffSkill", 1,
     R"({"buffName": 9, "skillStartCD": 8, "skillDelayTime": 0.3, "skillStayTime": 1, "skillLifeTime": 1, "effect_id": "Healing"})",
     5},
    {2006, "Thunderclap", "Stuns enemies within 5 m of the hero for {} seconds.", {2, 3, 4}, 34, 2, "AreaBuffSkill", 1,
     R"({"buffName": 11, "targetEnemy": true, "skillStartCD": 8, "skillDelayTime": 0.2, "skillStayTime": 0.8, "skillLifeTime": 1, "effect_id": "Stun"})",
     5},
    {2007, "Blood Moon", "Every allied unit heals {}% of the damage it deals for 8 seconds.", {10, 15, 20}, 36, 0,
     "AreaBuffSkill", 1,
     R"({"buffName": 10, "skillStartCD": 8, "skillStayTime": 2, "skillLifeTime": 8, "effect_id": "LifeSteal"})", 0},
    {2008, "Frost Tide", "Enemies in a 5 m circle move {}% slower for 6 seconds.", {30, 40, 50}, 30, 1, "AreaBuffSkill",
     -1,
     R"({"buffName": 4, "targetEnemy": true, "skillStartCD": 8, "skillDelayTime": 0.3, "skillStayTime": 1, "skillLifeTime": 6, "effect_id": "MoveSpeedDeBuff"})",
     5},
};

// ---------------------------------------------------------------- 4 upgrades and buildings
inline constexpr int kMaxUnitLevel = 20;
// Fragments and coins for the upgrade from level L to L + 1 grow with L:
// base x (1 + growth x (L - 1)), coins also by a power of L.
inline constexpr std::array<int, 5> kFragmentBase{2, 3, 4, 6, 8};
inline constexpr float kFragmentGrowth = 0.35f;
inline constexpr std::array<int, 5> kCoinBase{100, 150, 220, 320, 450};
inline constexpr float kCoinExponent = 1.5f;
// Building level needed to upgrade from L: (L + offset) / 2, from 0; rarity 3 and up are gated first.
inline constexpr std::array<int, 5> kBuildingGateOffset{-1, 0, 1, 2, 4};

struct BuildingTuning {
    int id;  // = index in the table
    std::string_view name;
    std::vector<std::string_view> categories;  // unit categories it gates
    int cap;  // highest level
    int coinBase;
    float coinGrowth;   // per level
    int firstMinutes;   // upgrade time from level 0
    int lastMinutes;    // upgrade time from the last level below the cap
    std::string_view desc;
    std::string_view usage;  // {} is the unit level it allows
};

inline const std::vector<BuildingTuning> kBuildings{
    {0, "Keep", {}, 15, 300, 1.50f, 1, 240, "The heart of your base. Its level limits every other building.",
     "Other buildings can be raised up to level {}."},
    {1, "Hall of Heroes", {"Hero"}, 10, 400, 1.55f, 1, 180, "Where heroes rest, train and tell their stories.",
     "Heroes can be upgraded with this hall at level {}."},
    {2, "Archery Range", {"Archer"}, 10, 200, 1.55f, 1, 180, "Straw targets and a long field for the bows.",
     "Archers can be upgraded with this range at level {}."},
    {3, "Barracks", {"Swordsman", "Spearman", "Shield"}, 10, 200, 1.55f, 1, 180,
     "Bunks, a drill yard and an armoury for the foot soldiers.", "Foot soldiers can be upgraded with these barracks at level {}."},
    {4, "Stables", {"Rider"}, 10, 250, 1.55f, 1, 180, "Horses, saddles and the smell of hay.",
     "Riders can be upgraded with these stables at level {}."},
    {5, "Watchtower", {}, 10, 200, 1.50f, 1, 150, "A tall tower that watches the roads around your base.",
     "Scouts report from {} leagues away."},
    {6, "Siege Workshop", {"Siege"}, 10, 300, 1.55f, 2, 180, "Carpenters and engineers building the machines of war.",
     "Siege engines can be upgraded with this workshop at level {}."},
};
// Player level needed to upgrade a building from level L: 1 + this x L.
inline constexpr int kBuildingPlayerLevelPerLevel = 2;

// ---------------------------------------------------------------- 5 stages
// The player's cost limit from the first stage to the last: 15 to 100 on this curve.
inline constexpr int kFirstMaxCost = 15;
inline constexpr int kLastMaxCost = 100;
inline constexpr float kMaxCostCurve = 1.1f;
// Enemy unit level through the chapters (stage 1 to 60).
inline constexpr int kChapterFirstLevel = 4;
inline constexpr int kChapterLastLevel = 18;

struct Squad {
    int unitID;
    int count = 1;  // squads of groupSize soldiers
};

struct Override {
    int unitID;
    int levelAdd;  // added to the stage's enemy level
    float hp, atk, def, atkSpd, moveSpd;
};

// One hand-made stage (the teaching stages and the first boss).
struct TeachingStage {
    int stage;
    std::string_view name;
    int level;  // unitBaseLevel
    std::vector<Squad> army;
    std::string_view rule = "eliminate";
    int time = 0;
    std::string_view target = "";
    int unitLimit = 0;
    std::vector<int> banIDs = {};
    std::vector<std::string_view> banCategories = {};
    std::vector<int> closedTiles = {};
    std::vector<Override> overrides = {};
    int chest = -1;
    int bonusCoin = 0;
    int bonusExp = 0;
};

inline const std::vector<TeachingStage> kTeaching{
    {-24, "First Clash", 1, {{101, 1}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 300, 40},
    {-23, "Hold the Line", 1, {{101, 2}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 300, 40},
    {-22, "Arrows from Behind", 1, {{101, 1}, {401, 1}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 320, 45},
    {-21, "Loose at Will", 1, {{201, 1}, {401, 2}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 320, 45},
    {-20, "Riders on the Ridge", 1, {{301, 1}, {101, 1}}, "eliminate", 0, "", 0, {}, {}, {}, {}, 101, 340, 50},
    {-19, "Brace for the Charge", 1, {{301, 2}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 340, 50},
    {-18, "Stone and Steel", 1, {{501, 2}, {401, 1}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 360, 55},
    {-17, "Under the Arrows", 1, {{401, 3}, {101, 1}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 360, 55},
    {-16, "Marching Together", 2, {{101, 1}, {201, 1}, {401, 1}, {501, 1}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 380, 60},
    {-15, "The Champion's Card", 2, {{101, 3}, {201, 2}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 380, 60},
    {-14, "A Captain's Fury", 2, {{101, 2}, {201, 2}, {401, 1}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 400, 65},
    {-13, "Hands Enough", 2, {{101, 2}, {401, 1}}, "eliminate", 0, "", 3, {}, {}, {}, {}, 101, 400, 65},
    {-12, "Choose Your Best", 2, {{201, 2}, {301, 1}, {401, 1}}, "eliminate", 0, "", 4, {}, {}, {}, {}, -1, 420, 70},
    {-11, "Narrow Ground", 2, {{501, 1}, {101, 2}, {401, 1}}, "eliminate", 0, "", 0, {}, {}, {8, 11, 14, 17}, {}, -1, 420, 70},
    {-10, "No Shields Today", 2, {{101, 2}, {301, 1}, {401, 1}}, "eliminate", 0, "", 0, {}, {"shield"}, {}, {}, -1, 440, 75},
    {-9, "The Bowmen Stay Home", 2, {{501, 2}, {201, 1}, {101, 1}}, "eliminate", 0, "", 0, {401}, {}, {}, {}, -1, 440, 75},
    {-8, "Against the Clock", 3, {{101, 2}, {201, 2}}, "timer", 90, "", 0, {}, {}, {}, {}, -1, 460, 80},
    {-7, "Swift Victory", 3, {{201, 1}, {401, 2}, {501, 1}}, "timer", 75, "", 0, {}, {}, {}, {}, -1, 460, 80},
    {-6, "Cut Off the Head", 3, {{601, 1}, {101, 2}, {201, 1}}, "killTarget", 0, "Hero", 0, {}, {}, {}, {}, 101, 480, 85},
    {-5, "The Guarded Captain", 3, {{601, 1}, {501, 2}, {401, 1}}, "killTarget", 0, "Hero", 0, {}, {}, {}, {}, -1, 480, 85},
    {-4, "Veteran Foes", 3, {{101, 3}, {401, 2}}, "eliminate", 0, "", 0, {}, {}, {}, {{101, 2, 1.2f, 1.1f, 1.0f, 1.0f, 1.0f}}, -1, 500, 90},
    {-3, "Crossroads", 3, {{101, 1}, {201, 1}, {301, 1}, {401, 1}, {501, 1}}, "eliminate", 0, "", 0, {}, {}, {}, {}, -1, 500, 90},
    {-2, "The Gathering Storm", 3, {{101, 2}, {201, 1}, {301, 1}, {401, 2}}, "eliminate", 0, "", 0, {}, {}, {}, {}, 102, 520, 95},
    {-1, "Eve of Battle", 3, {{101, 2}, {201, 2}, {401, 2}, {501, 1}}, "timer", 120, "", 0, {}, {}, {}, {}, -1, 520, 95},
    {0, "The Warlord of the Ford", 4, {{606, 1}, {101, 2}, {201, 1}, {301, 1}, {401, 2}, {501, 1}}, "killTarget", 0, "Hero",
     0, {}, {}, {}, {{606, 1, 1.5f, 1.2f, 1.0f, 1.0f, 1.0f}}, 201, 1000, 150},
};

// The enemy's share of its cost budget per unit category, by the army's style.
struct ArmyStyle {
    std::string_view name;
    std::array<float, 5> share;  // Swordsman, Spearman, Rider, Archer, Shield
};

inline const std::vector<ArmyStyle> kStyles{
    {"balanced", {0.25f, 0.20f, 0.10f, 0.25f, 0.20f}},
    {"infantry", {0.40f, 0.30f, 0.00f, 0.10f, 0.20f}},
    {"archers", {0.20f, 0.00f, 0.00f, 0.50f, 0.30f}},
    {"cavalry", {0.20f, 0.00f, 0.50f, 0.30f, 0.00f}},
    {"shield wall", {0.00f, 0.20f, 0.00f, 0.30f, 0.50f}},
    {"spear and horse", {0.00f, 0.40f, 0.40f, 0.20f, 0.00f}},
    {"mixed", {0.20f, 0.20f, 0.20f, 0.20f, 0.20f}},
};

// The ten stages of every chapter: army style, the enemy's cost budget as a
// share of the player's cost limit (a dip after each boss), and the loot box kind.
struct ChapterStep {
    std::string_view style;
    float budget;
    int chestKind;  // 0 none, 1 wooden, 2 iron, 3 gilded, 4 the chapter's boss box
};

inline const std::array<ChapterStep, 10> kChapterSteps{{
    {"balanced", 0.85f, 0},
    {"infantry", 0.90f, 0},
    {"archers", 0.95f, 1},
    {"cavalry", 0.95f, 0},
    {"mixed", 1.00f, 2},
    {"shield wall", 1.00f, 0},
    {"spear and horse", 1.00f, 0},
    {"balanced", 1.05f, 1},
    {"mixed", 1.05f, 0},
    {"balanced", 1.10f, 4},
}};

// Structures and siege engines from the third chapter on: the sixth stage of
// each chapter is fought at a fortified line, the seventh across a ravine and
// the eighth against a siege train; the siege bosses hold the fortress too.
inline constexpr size_t kFirstSiegeChapter = 2;
inline constexpr int kFortressStep = 5;
inline constexpr int kRavineStep = 6;
inline constexpr int kSiegeTrainStep = 7;
inline constexpr std::string_view kFortressMap = "Map_fortress";
inline constexpr std::string_view kRavineMap = "Map_ravine";
// The siege train of chapters 3 to 6, in the enemy's last rows.
inline const std::array<std::vector<Squad>, 4> kSiegeTrains{{
    {{703, 1}},
    {{702, 1}, {703, 1}},
    {{702, 1}, {703, 2}},
    {{701, 1}, {702, 1}, {703, 2}},
}};

// Each chapter: a map theme, the rarities its enemies use, its twists and its boss.
struct ChapterTuning {
    std::string_view name;
    std::string_view map;
    int minRarity, maxRarity;
    std::vector<std::string_view> stageNames;  // 10
    // Twist stage (5th): a ban, a tile map, a timer or a unit limit.
    std::vector<std::string_view> banCategories;
    std::vector<std::string_view> banRarities;
    std::vector<int> closedTiles;
    int twistTimer;      // seconds; 0 for none
    int twistUnitLimit;  // 0 for none
    // Seventh stage: a timer (seconds, 0 for none).
    int seventhTimer;
    // Tenth stage: "Hero" (a boss hero as key target) or "Siege" (a fortified line).
    std::string_view bossTarget;
    std::vector<Squad> bossCore;  // the key targets and their guard
};

inline const std::vector<ChapterTuning> kChapters{
    {"Border Marches", "Map_a", 1, 2,
     {"The Ford Road", "Mill at Dawn", "Bowmen in the Wheat", "Thunder on the Road", "The Burning Toll",
      "Shields at the Bridge", "Pikes and Lances", "The Broken Fence", "Drums in the Valley", "Brannoc's Stand"},
     {}, {}, {}, 120, 0, 0, "Hero", {{601, 1}, {501, 1}}},
    {"Whispering Woods", "Map_forest", 1, 3,
     {"Under the Boughs", "Woodcutters' War", "Arrows in the Leaves", "Riders of the Glade", "The Narrow Trail",
      "Oak and Iron", "Hunters Hunted", "Mossy Ruins", "The Green Dark", "The Timber Fort"},
     {}, {}, {1, 6, 7, 12, 13, 18}, 0, 0, 110, "Siege", {{701, 2}, {503, 1}}},
    {"Saltflat Crossing", "Map_desert", 2, 3,
     {"White Horizon", "Caravan Guard", "Mirage Archers", "Dust Riders", "No Bows in the Heat",
      "The Salt Wall", "Scorpion Pass", "Oasis Siege", "Sandstorm", "Tovan of the Dunes"},
     {"archer"}, {}, {}, 0, 0, 100, "Hero", {{603, 1}, {203, 1}}},
    {"Frostpeak Pass", "Map_winter", 2, 4,
     {"First Snow", "Frozen Pikes", "Ice Archers", "Sleigh Riders", "No Horses on the Ice",
      "The Glacier Wall", "Avalanche Road", "Frozen Watch", "Whiteout", "The Ice Gate"},
     {"rider"}, {}, {25, 26, 29, 30}, 0, 0, 90, "Siege", {{702, 1}, {703, 2}, {504, 1}}},
    {"Emberwood", "Map_forest", 3, 5,
     {"Smoke Between Trees", "Charcoal Burners", "Flaming Arrows", "Ash Riders", "A Handful of Heroes",
      "The Cinder Wall", "Burning Bridges", "Ember Ruins", "Firestorm", "Hadrun's Forge"},
     {}, {"5"}, {}, 0, 8, 90, "Hero", {{605, 1}, {505, 1}}},
    {"Crown of Ash", "Map_desert", 3, 5,
     {"The Last March", "Ashen Levies", "Rain of Arrows", "The Black Cavalry", "No Heroes Here",
      "The Throne's Shield", "Crimson Dunes", "Siege of the Gate", "The Final Dawn", "The Frost Queen"},
     {"hero"}, {}, {2, 5, 8, 11}, 0, 0, 80, "Hero", {{608, 1}, {606, 1}, {607, 1}}},
};

// ---------------------------------------------------------------- 6 loot boxes
// Pool chances are integer weights over kChanceUnits, so every sum is exact.
inline constexpr int kChanceUnits = 1024;

inline constexpr int kNormalGachaBox = 1;
inline constexpr int kPremiumGachaBox = 2;
inline constexpr int kEventGacha0Box = 3;
inline constexpr int kEventGacha1Box = 4;
inline constexpr int kCurrencyPackBox = 5;
inline constexpr int kWoodenChest = 101;
inline constexpr int kIronChest = 102;
inline constexpr int kGildedChest = 103;
inline constexpr int kFirstBossChest = 201;  // 201 for stage 0, then one per chapter
inline constexpr int kFirstLoginBox = 301;   // 301 to 304, one per week
inline constexpr int kMissionSatchel = 401;

// A gacha banner: the share of each rarity (index rarity - 1) and of heroes,
// split evenly over the units of that rarity, and the fragments per draw.
struct GachaTuning {
    int boxID;
    std::string_view desc;
    std::array<float, 5> rarityShare;  // soldiers
    float heroShare;
    std::array<int, 5> fragments;  // per rarity
    int heroFragments;
    int featuredUnit;  // 0: none; else it takes featuredShare of the chances
    float featuredShare;
};

inline const std::vector<GachaTuning> kGachas{
    {kNormalGachaBox, "Normal banner", {0.60f, 0.30f, 0.10f, 0.0f, 0.0f}, 0.0f, {5, 3, 2, 1, 1}, 1, 0, 0.0f},
    {kPremiumGachaBox, "Premium banner", {0.0f, 0.45f, 0.30f, 0.15f, 0.06f}, 0.04f, {5, 4, 3, 2, 2}, 2, 0, 0.0f},
    {kEventGacha0Box, "Heroes' banner", {0.0f, 0.40f, 0.30f, 0.12f, 0.06f}, 0.12f, {5, 4, 3, 2, 2}, 2, 608, 0.04f},
    {kEventGacha1Box, "Cavalry banner", {0.0f, 0.45f, 0.30f, 0.15f, 0.06f}, 0.04f, {5, 4, 3, 2, 2}, 2, 305, 0.06f},
};

// A time-gated chest: coins for sure, then fragments of a rarity band, then
// a chance of common fragments, and for boss boxes a chance of hero fragments.
struct ChestTuning {
    int boxID;
    std::string_view desc;
    int minutes;
    int coins;
    int minRarity, maxRarity;
    int fragments;
    float commonFragChance;
    int commonFrags;
    float heroChance;  // 0: no hero pool
    int heroFragments;
    int gems;  // 0: no gem pool
};

inline const std::vector<ChestTuning> kChests{
    {kWoodenChest, "Wooden chest", 15, 300, 1, 2, 4, 0.50f, 5, 0.0f, 0, 0},
    {kIronChest, "Iron chest", 60, 800, 1, 3, 6, 0.75f, 10, 0.0f, 0, 0},
    {kGildedChest, "Gilded chest", 180, 2000, 2, 4, 8, 1.0f, 20, 0.0f, 0, 10},
    {201, "Warlord's chest (the ford)", 240, 1500, 1, 3, 8, 1.0f, 15, 0.50f, 5, 20},
    {202, "Border Marches boss chest", 300, 2500, 1, 3, 10, 1.0f, 20, 0.50f, 5, 20},
    {203, "Whispering Woods boss chest", 330, 4000, 2, 4, 10, 1.0f, 25, 0.60f, 6, 25},
    {204, "Saltflat Crossing boss chest", 360, 6000, 2, 4, 12, 1.0f, 30, 0.60f, 6, 30},
    {205, "Frostpeak Pass boss chest", 390, 8000, 3, 5, 12, 1.0f, 35, 0.70f, 8, 35},
    {206, "Emberwood boss chest", 420, 11000, 3, 5, 14, 1.0f, 40, 0.70f, 8, 40},
    {207, "Crown of Ash boss chest", 480, 15000, 3, 5, 16, 1.0f, 50, 1.00f, 10, 50},
    {301, "Login week 1 box", 240, 1000, 1, 3, 8, 1.0f, 10, 0.25f, 4, 20},
    {302, "Login week 2 box", 300, 1500, 2, 3, 8, 1.0f, 15, 0.30f, 4, 25},
    {303, "Login week 3 box", 360, 2000, 2, 4, 10, 1.0f, 20, 0.35f, 5, 30},
    {304, "Login week 4 box", 480, 3000, 3, 5, 10, 1.0f, 30, 0.50f, 6, 50},
    {kMissionSatchel, "Mission satchel", 15, 200, 1, 2, 3, 0.50f, 5, 0.0f, 0, 0},
};

// The in-game currency pack: gems for a sack of coins of one of these sizes.
struct CoinPrize {
    int coins;
    float chance;
};
inline const std::vector<CoinPrize> kCurrencyPack{{6000, 0.5f}, {9000, 0.375f}, {15000, 0.125f}};

// ---------------------------------------------------------------- 7 missions
struct MissionTuning {
    int id;
    std::string_view name;
    std::string_view desc;  // {} is the required count
    int required;
    int exp, coin, gem;
    int lootBox;  // -1: none
};

inline const std::vector<MissionTuning> kMissionsFix{
    {100, "Report for Duty", "Launch the game.", 1, 50, 2, 0, -1},
    {101, "Victory", "Win {} battles.", 3, 120, 5, 5, kMissionSatchel},
};
inline const std::vector<MissionTuning> kMissionsA{
    {201, "Slayer", "Defeat {} enemy units.", 60, 80, 4, 0, -1},
    {202, "Blade Breaker", "Defeat {} enemy swordsmen.", 20, 40, 2, 0, -1},
    {203, "Blade Breaker II", "Defeat {} enemy swordsmen.", 60, 80, 4, 5, -1},
    {204, "Pike Breaker", "Defeat {} enemy spearmen.", 20, 40, 2, 0, -1},
    {205, "Pike Breaker II", "Defeat {} enemy spearmen.", 60, 80, 4, 5, -1},
    {206, "Unhorsed", "Defeat {} enemy riders.", 12, 40, 2, 0, -1},
    {207, "Unhorsed II", "Defeat {} enemy riders.", 36, 80, 4, 5, -1},
    {208, "Bowbreaker", "Defeat {} enemy archers.", 20, 40, 2, 0, -1},
    {209, "Bowbreaker II", "Defeat {} enemy archers.", 60, 80, 4, 5, -1},
    {210, "Wallbreaker", "Defeat {} enemy shield units.", 20, 40, 2, 0, -1},
    {211, "Wallbreaker II", "Defeat {} enemy shield units.", 60, 80, 4, 5, -1},
    {212, "Giant Killer", "Defeat {} enemy hero.", 1, 60, 3, 5, -1},
    {213, "Giant Killer II", "Defeat {} enemy heroes.", 3, 120, 5, 10, kMissionSatchel},
};
inline const std::vector<MissionTuning> kMissionsB{
    {300, "Blades Forward", "Deploy swordsmen {} times.", 3, 40, 2, 0, -1},
    {301, "Blades Forward II", "Deploy swordsmen {} times.", 8, 80, 4, 5, -1},
    {302, "Spears Forward", "Deploy spearmen {} times.", 3, 40, 2, 0, -1},
    {303, "Spears Forward II", "Deploy spearmen {} times.", 8, 80, 4, 5, -1},
    {304, "Mount Up", "Deploy riders {} times.", 3, 40, 2, 0, -1},
    {305, "Mount Up II", "Deploy riders {} times.", 8, 80, 4, 5, -1},
    {306, "Nock Arrows", "Deploy archers {} times.", 3, 40, 2, 0, -1},
    {307, "Nock Arrows II", "Deploy archers {} times.", 8, 80, 4, 5, -1},
    {308, "Raise Shields", "Deploy shield units {} times.", 3, 40, 2, 0, -1},
    {309, "Raise Shields II", "Deploy shield units {} times.", 8, 80, 4, 5, -1},
    {310, "Lead from the Front", "Deploy heroes {} times.", 2, 50, 3, 0, -1},
    {311, "Lead from the Front II", "Deploy heroes {} times.", 5, 100, 5, 10, -1},
};
inline const std::vector<MissionTuning> kMissionsC{
    {400, "Hold Fast", "Block {} charges with spearmen.", 5, 60, 3, 0, -1},
    {401, "Hold Fast II", "Block {} charges with spearmen.", 15, 120, 5, 10, kMissionSatchel},
    {402, "Thunder of Hooves", "Charge {} times with riders.", 5, 60, 3, 0, -1},
    {403, "Thunder of Hooves II", "Charge {} times with riders.", 15, 120, 5, 10, kMissionSatchel},
    {404, "Heroic Deeds", "Use hero skills {} times.", 3, 60, 3, 0, -1},
    {405, "Heroic Deeds II", "Use hero skills {} times.", 8, 120, 5, 10, kMissionSatchel},
};
inline const std::vector<MissionTuning> kMissionsSystem{
    {500, "Spoils of Rest", "Claim the idle reward {} time.", 1, 40, 3, 0, -1},
};

// ---------------------------------------------------------------- 8 shop
inline constexpr int kCurrencyPackGemCost = 100;
inline constexpr std::array<int, 5> kNormalCommonFrag{1, 2, 3, 5, 8};
inline constexpr std::array<int, 5> kPremiumCommonFrag{2, 3, 5, 8, 12};

struct EventBanner {
    bool active;
    int boxID;
    int price1, price10;
    std::string_view sprite, navSprite;
};
inline const EventBanner kEventBanner0{true, kEventGacha0Box, 150, 1250, "shop/event_heroes", "shop/event_heroes_nav"};
inline const EventBanner kEventBanner1{false, kEventGacha1Box, 150, 1250, "shop/event_cavalry", "shop/event_cavalry_nav"};

struct PackTuning {
    std::string_view productID;
    std::string_view banner;
    bool active;
    std::string_view sprite;
    int purchaseLimit;  // -1 unlimited
    int coins, gems, commonFrags;
    int heroFragID, heroFrags;  // 0: none
};

inline const std::vector<PackTuning> kPacks{
    {"korvath.gems.small", "Pouch of Gems", true, "shop/gems_small", -1, 0, 120, 0, 0, 0},
    {"korvath.gems.medium", "Chest of Gems", true, "shop/gems_medium", -1, 0, 650, 0, 0, 0},
    {"korvath.gems.large", "Hoard of Gems", true, "shop/gems_large", -1, 0, 1400, 0, 0, 0},
    {"korvath.pack.starter", "Recruit's Bundle", true, "shop/pack_starter", 1, 20000, 300, 50, 606, 10},
    {"korvath.pack.warchest", "Warchest", true, "shop/pack_warchest", 3, 60000, 500, 120, 0, 0},
};

// ---------------------------------------------------------------- 9 login calendar
struct LoginDay {
    std::string_view desc;
    int itemType;  // DefinitionManager::ItemType
    int count;
};
// Days 1 to 6; the seventh day opens the week's login box (kFirstLoginBox + week).
inline const std::array<LoginDay, 6> kLoginDays{{
    {"Day 1: coins", 2, 1000},
    {"Day 2: gems", 3, 20},
    {"Day 3: common fragments", 5, 10},
    {"Day 4: coins", 2, 2500},
    {"Day 5: exploration pass", 6, 1},
    {"Day 6: training pass", 7, 1},
}};

// ---------------------------------------------------------------- 10 unit bodies
// The physical side of each category's unit templates. The death knock-away
// pushes with forces of 25,000 to 50,000 (times up to 2.5 for a critical
// kill) for one 0.02 s physics step, and a charge's knock-back is an impulse
// of about 1,300: masses of 250 to 400 turn both into a throw of a few metres.
struct BodyTuning {
    std::string_view category;
    float radius;    // navigation agent and capsule radius, metres
    float height;    // capsule and trigger height
    float mass;      // rigid body mass while thrown
    float spacing;   // distance between soldiers of a squad
    int columns;     // soldiers per squad row
    float acceleration;
};

// In the order of the unit types, Swordsman (0) to DailyObject (9). Siege
// engines, structures and daily objects are single units (no squads).
inline constexpr std::array<BodyTuning, 10> kBodies{{
    {"Swordsman", 0.40f, 1.8f, 250.0f, 1.05f, 3, 12.0f},
    {"Spearman", 0.40f, 1.8f, 250.0f, 1.05f, 3, 12.0f},
    {"Rider", 0.60f, 2.4f, 400.0f, 1.50f, 3, 10.0f},
    {"Archer", 0.38f, 1.8f, 230.0f, 1.05f, 3, 12.0f},
    {"Shield", 0.45f, 1.8f, 300.0f, 1.10f, 3, 10.0f},
    {"Hero", 0.55f, 2.1f, 400.0f, 1.00f, 1, 14.0f},
    {"Siege", 1.00f, 2.5f, 1500.0f, 1.00f, 1, 4.0f},
    {"Building", 1.50f, 4.0f, 6000.0f, 1.00f, 1, 0.0f},
    {"NPC", 0.40f, 1.8f, 250.0f, 1.00f, 1, 10.0f},
    {"DailyObject", 1.00f, 3.0f, 2000.0f, 1.00f, 1, 0.0f},
}};

// ---------------------------------------------------------------- unit model clips
// The clips the unit logic asks a model for, with their lengths in seconds:
// the unit templates' animation players and the part models' clips share them.
struct ModelClipTuning {
    std::string_view name;
    float length;
    bool loop;
};
inline constexpr std::array<ModelClipTuning, 8> kModelClips{{
    {"idle", 1.6f, true},         {"run", 0.8f, true},        {"attack", 1.0f, true}, {"sweepfall", 1.0f, false},
    {"hoursegetup", 1.2f, false}, {"gettingup", 1.5f, false}, {"win", 1.2f, true},    {"as", 1.0f, false},
}};

// ---------------------------------------------------------------- 12 local sprites
using Rgba = std::array<float, 4>;
struct UnitTypeLook {
    std::string_view name;  // the lower-case unit type, as the tables and the HUD ask for it
    Rgba colour;
};
inline constexpr std::array<UnitTypeLook, 10> kUnitTypeLooks{{
    {"swordsman", {0.85f, 0.33f, 0.25f, 1}},
    {"spearman", {0.95f, 0.65f, 0.2f, 1}},
    {"rider", {0.55f, 0.35f, 0.85f, 1}},
    {"archer", {0.3f, 0.7f, 0.3f, 1}},
    {"shield", {0.25f, 0.5f, 0.9f, 1}},
    {"hero", {0.95f, 0.82f, 0.25f, 1}},
    {"siege", {0.55f, 0.45f, 0.35f, 1}},
    {"building", {0.5f, 0.5f, 0.55f, 1}},
    {"npc", {0.7f, 0.7f, 0.7f, 1}},
    {"dailyobject", {0.4f, 0.75f, 0.7f, 1}},
}};
// Rarity 1 to 5: grey, green, blue, purple, gold.
inline constexpr std::array<Rgba, 5> kRarityColours{{
    {0.7f, 0.7f, 0.7f, 1},
    {0.35f, 0.75f, 0.35f, 1},
    {0.3f, 0.55f, 0.95f, 1},
    {0.65f, 0.35f, 0.9f, 1},
    {0.98f, 0.75f, 0.2f, 1},
}};

// The pick-up box of a squad on the deployment floor: a little smaller than a
// tile (3.5 m), so a press between two tiles picks up neither.
inline constexpr float kPickUpWidth = 3.2f;
inline constexpr float kPickUpHeight = 2.5f;

// Strength factor of a charge's knock-back on every unit.
inline constexpr float kKnockBackForce = 8.0f;
// Riders whose charge is the simpler one that lasts until they first fight;
// every other melee unit carries the opening charge with its impact.
inline constexpr std::array<int, 1> kCavalryRiders{303};
// Critical chance in percent set on the templates, by category as above.
inline constexpr std::array<float, 10> kCriticalChance{5, 5, 8, 10, 3, 15, 0, 0, 0, 0};

// ---------------------------------------------------------------- 11 unit effects
// The particle effects of the effect kinds, one template "Effect_<name>" each.
// A burst answers one hit; an aura loops while a status lasts; drips fall.
enum class EffectFamily { Burst, Aura, Drips, Marker };
struct EffectTuning {
    std::string_view name;  // the effect kind's name, also its template path
    EffectFamily family;
    float r, g, b;
};

inline const std::vector<EffectTuning> kEffects{
    {"Parry", EffectFamily::Burst, 0.75f, 0.85f, 1.0f},
    {"Rebound", EffectFamily::Aura, 0.55f, 0.75f, 1.0f},
    {"CriticalHit", EffectFamily::Burst, 1.0f, 0.55f, 0.1f},
    {"BigAreaAttack", EffectFamily::Burst, 1.0f, 0.35f, 0.1f},
    {"SmallAreaAttack", EffectFamily::Burst, 1.0f, 0.6f, 0.2f},
    {"Healing", EffectFamily::Aura, 0.35f, 1.0f, 0.45f},
    {"Bleeding", EffectFamily::Drips, 0.65f, 0.02f, 0.05f},
    {"Stun", EffectFamily::Marker, 1.0f, 0.9f, 0.2f},
    {"LifeSteal", EffectFamily::Burst, 0.85f, 0.1f, 0.3f},
    {"AttackBuff", EffectFamily::Aura, 1.0f, 0.45f, 0.2f},
    {"DefenseBuff", EffectFamily::Aura, 0.4f, 0.6f, 1.0f},
    {"HPBuff", EffectFamily::Aura, 0.3f, 0.95f, 0.4f},
    {"AttackSpeedBuff", EffectFamily::Aura, 1.0f, 0.8f, 0.25f},
    {"MoveSpeedBuff", EffectFamily::Aura, 0.5f, 1.0f, 0.95f},
    {"AttackRangeBuff", EffectFamily::Aura, 0.8f, 0.55f, 1.0f},
    {"CriticalChanceBuff", EffectFamily::Aura, 1.0f, 0.65f, 0.1f},
    {"CriticalDamageBuff", EffectFamily::Aura, 1.0f, 0.35f, 0.05f},
    {"AttackDeBuff", EffectFamily::Drips, 0.55f, 0.25f, 0.7f},
    {"DefenseDeBuff", EffectFamily::Drips, 0.35f, 0.3f, 0.75f},
    {"AttackSpeedDeBuff", EffectFamily::Drips, 0.6f, 0.45f, 0.25f},
    {"MoveSpeedDeBuff", EffectFamily::Drips, 0.6f, 0.85f, 1.0f},
    {"AttackRangeDeBuff", EffectFamily::Drips, 0.45f, 0.3f, 0.55f},
    {"CriticalChanceDeBuff", EffectFamily::Drips, 0.5f, 0.4f, 0.3f},
    {"CounterSwordsmanBuff", EffectFamily::Aura, 0.95f, 0.3f, 0.25f},
    {"CounterSpearmanBuff", EffectFamily::Aura, 0.9f, 0.75f, 0.3f},
    {"CounterRiderBuff", EffectFamily::Aura, 0.7f, 0.5f, 0.3f},
    {"CounterArcherBuff", EffectFamily::Aura, 0.4f, 0.85f, 0.35f},
    {"CounterShieldBuff", EffectFamily::Aura, 0.45f, 0.55f, 0.95f},
    {"CounterHeroBuff", EffectFamily::Aura, 1.0f, 0.85f, 0.4f},
    {"ReboundDamage", EffectFamily::Burst, 0.5f, 0.7f, 1.0f},
    {"ImpactBlast", EffectFamily::Burst, 0.8f, 0.7f, 0.55f},
    {"Impact", EffectFamily::Burst, 0.75f, 0.68f, 0.55f},
    {"ImpactSpear", EffectFamily::Burst, 0.9f, 0.85f, 0.6f},
    {"ImpactShield", EffectFamily::Burst, 0.7f, 0.8f, 0.95f},
    {"TakeDamage", EffectFamily::Burst, 0.85f, 0.1f, 0.1f},
    {"Dodge", EffectFamily::Burst, 0.95f, 0.95f, 0.95f},
    {"AvoidDeath", EffectFamily::Aura, 1.0f, 1.0f, 0.85f},
    {"Posion", EffectFamily::Drips, 0.35f, 0.8f, 0.2f},
    {"DoubleHit", EffectFamily::Burst, 1.0f, 0.75f, 0.3f},
    {"MoreMoney", EffectFamily::Aura, 1.0f, 0.85f, 0.2f},
    {"MoreEXP", EffectFamily::Aura, 0.4f, 0.7f, 1.0f},
    {"Target", EffectFamily::Marker, 1.0f, 0.15f, 0.15f},
    {"Thump", EffectFamily::Burst, 0.7f, 0.6f, 0.45f},
    {"VulnerableDeBuff", EffectFamily::Drips, 0.75f, 0.2f, 0.55f},
    {"RevengeAttackBuff", EffectFamily::Aura, 0.9f, 0.2f, 0.15f},
    {"RevengeDefenseBuff", EffectFamily::Aura, 0.3f, 0.4f, 0.9f},
    {"RevengeAttackSpeedBuff", EffectFamily::Aura, 0.95f, 0.6f, 0.15f},
    {"RevengeCriticalChanceBuff", EffectFamily::Aura, 0.95f, 0.5f, 0.05f},
    {"RevengeCriticalDamageBuff", EffectFamily::Aura, 0.85f, 0.25f, 0.05f},
    {"DeadEffect", EffectFamily::Burst, 0.6f, 0.55f, 0.5f},
};

}  // namespace korvath::contentgen::tuning
