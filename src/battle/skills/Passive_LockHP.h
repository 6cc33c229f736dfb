#pragma once
// Passive_LockHP: the carrier survives its first fatal blow once and comes
// back with a share of its base lives; the next fatal blow kills it.

#include "battle/skills/PassiveSkill.h"

namespace korvath {

class Passive_LockHP : public PassiveSkill {
public:
    void Update() override;

    static void Describe(auto& f) { DescribeCommon(f); }

private:
    bool getValue = false;  // the lives are locked
    bool used = false;      // the carrier came back
};

} // namespace korvath
