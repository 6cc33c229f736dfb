#pragma once
// PassiveSkill: the frame every passive skill of a unit shares: it learns its
// level from the carrier's skill list, grows its value by that level, and
// stays shut until the HUD lets passives act. Each kind derives from it.

#include <cstdint>

#include "battle/units/UnitList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UnitStat;

class PassiveSkill : public Behaviour {
public:
    Ref<UnitStat> unitStat;
    int32_t skill_id = 0;
    int32_t level = 0;     // 0 or below: the carrier does not own the skill
    float levelGlow = 0;   // growth of the scaled field per level above 1
    float value = 0;       // at level 1; grown by BindLevel

    // Binds on the first frame; kinds that bind elsewhere override it.
    void Start() override;

    // Takes the carrier's statistics, reads the level and grows the scaled field.
    // True when the carrier owns the skill.
    bool BindLevel();
    // The field that grows with the level.
    virtual float& GrowthField() { return value; }
    // Open while the skill is owned and the HUD lets passives act.
    bool GateOpen() const;

    template <class F> static void DescribeCommon(F& f) {
        f("skill_id", &PassiveSkill::skill_id);
        f("level", &PassiveSkill::level);
        f("levelGlow", &PassiveSkill::levelGlow);
        f("value", &PassiveSkill::value);
    }

protected:
    // Adds the level growth; kinds whose grown field is not a float override it.
    virtual void ApplyGrowth(float _amount) { GrowthField() += _amount; }
    // A timed particle effect on the carrier (2 seconds unless told).
    void ShowEffect(UnitList::EffectType _effect, float _seconds = 2) const;
};

} // namespace korvath
