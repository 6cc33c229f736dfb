#pragma once
// AreaBuffSkill: a hero's buff or heal spell. It hands its list of timed buffs
// to every unit of one side, to the units entering a skill area, or to the
// hero itself, depending on how the hero casts.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/skills/Hero.h"
#include "battle/units/UnitList.h"
#include "platform/content/PrefabRef.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;
class UnitNavigator;

class AreaBuffSkill : public Behaviour {
public:
    // One buff of the spell.
    struct BuffStruct {
        Hero::buffType buffName = Hero::buffType::Attack;
        float tempValue = 0;  // at skill level 1; grown with the level on the first frame
        float buffValue = 0;  // what the units receive
        float levelGlow = 0;  // growth per skill level

        static void Describe(auto& f) {
            f("buffName", &BuffStruct::buffName);
            f("tempValue", &BuffStruct::tempValue);
            f("buffValue", &BuffStruct::buffValue);
            f("levelGlow", &BuffStruct::levelGlow);
        }
    };
    // Shared with the skill areas the spell leaves, which read the values at each entry.
    using BuffList = std::shared_ptr<std::vector<BuffStruct>>;

    int32_t activeSkill_ID = 0;
    int32_t level = 0;
    float skillCD = 0;
    float skillStartCD = 0;
    float skillDelayTime = 0;  // seconds before an area becomes active
    BuffList buffList = std::make_shared<std::vector<BuffStruct>>();
    Hero::castMethod skillshotType = Hero::castMethod::FullMap;
    float skillStayTime = 0;    // seconds an area exists after its delay
    float skillLifeTime = 0;    // seconds a buff lasts on a unit
    float skillDetectTime = 0;  // seconds between heals of a continuous heal (Self casts)
    bool targetEnemy = false;   // aimed at the opposing side
    PrefabRef skillPoint;
    PrefabRef skill_obj;        // the area (or, for Self, the visual) template
    UnitList::EffectType effect_id = UnitList::EffectType::BigAreaAttack;

    void Awake() override;
    void Start() override;

    void UseSkill();

    static void Describe(auto& f) {
        f("activeSkill_ID", &AreaBuffSkill::activeSkill_ID);
        f("level", &AreaBuffSkill::level);
        f("skillCD", &AreaBuffSkill::skillCD);
        f("skillStartCD", &AreaBuffSkill::skillStartCD);
        f("skillDelayTime", &AreaBuffSkill::skillDelayTime);
        f("buffList", &AreaBuffSkill::buffList);
        f("skillshotType", &AreaBuffSkill::skillshotType);
        f("skillStayTime", &AreaBuffSkill::skillStayTime);
        f("skillLifeTime", &AreaBuffSkill::skillLifeTime);
        f("skillDetectTime", &AreaBuffSkill::skillDetectTime);
        f("targetEnemy", &AreaBuffSkill::targetEnemy);
        f("skillPoint", &AreaBuffSkill::skillPoint);
        f("skill_obj", &AreaBuffSkill::skill_obj);
        f("effect_id", &AreaBuffSkill::effect_id);
    }

private:
    // Instantiates the area template and hands it the spell's buffs.
    void SpawnArea(glm::vec3 at, int32_t side);

    Ref<Hero> hero;
    Ref<UnitStat> unitStat;
    std::vector<Ref<UnitNavigator>> unit;  // the side reached by a full-map cast, copied at the cast
};

// A buff list in a template is a plain array; a cloned spell gets its own copy.
template <>
struct FieldCodec<AreaBuffSkill::BuffList> {
    using List = std::vector<AreaBuffSkill::BuffStruct>;
    static constexpr const char* name = "array";
    static std::string Check(const nlohmann::json& j, const FieldContext& c) { return FieldCodec<List>::Check(j, c); }
    static void Read(AreaBuffSkill::BuffList& v, const nlohmann::json& j, const FieldContext& c) {
        v = std::make_shared<List>();
        FieldCodec<List>::Read(*v, j, c);
    }
    static nlohmann::json Write(const AreaBuffSkill::BuffList& v, const FieldContext& c) {
        return v ? FieldCodec<List>::Write(*v, c) : nlohmann::json::array();
    }
    static void Copy(const AreaBuffSkill::BuffList& from, AreaBuffSkill::BuffList& to, const FieldContext&) {
        to = std::make_shared<List>(from ? *from : List{});
    }
};

} // namespace korvath
