#pragma once
// Passive_EndGameBonus: raises the stage's coin or experience reward when the
// battle is won while the carrier is still on the field.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_EndGameBonus : public PassiveSkill {
public:
    enum class bounsType : int32_t { Coin = 0, EXP };

    bounsType myType = bounsType::Coin;

    void Update() override;

    static void Describe(auto& f) {
        DescribeCommon(f);
        f("myType", &Passive_EndGameBonus::myType);
    }

private:
    bool getValue = false;
};

} // namespace korvath
