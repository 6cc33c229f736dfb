// The squad formation switch: the reference soldier's level picks the
// formation, and exactly one formation is shown.

#include "battle/units/GroupUnit.h"

#include <gtest/gtest.h>

#include "battle/units/UnitStat.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

class GroupUnitTest : public test::WorldTest {
protected:
    // A squad template with four formations and a reference soldier of `level`.
    GroupUnit& Squad(int32_t level, int32_t maxGroupLevel) {
        GameObject& squad = GameObject::Create("Squad_101");
        squad.SetActive(false);
        formations_.clear();
        for (int i = 0; i < GroupUnit::kFormations; ++i)
            formations_.push_back(&GameObject::Create("Formation" + std::to_string(i), &squad.transform()));
        GameObject& reference = GameObject::Create("UnitTemp", &squad.transform());
        reference.SetActive(false);  // a template part, not a fighting unit
        reference.AddComponent<UnitStat>().level = level;

        auto& group = squad.AddComponent<GroupUnit>();
        group.maxGroupLevel = maxGroupLevel;
        group.unitTemp = &reference;
        for (int i = 0; i < GroupUnit::kFormations; ++i) group.groupObject[size_t(i)] = formations_[size_t(i)];
        squad.SetActive(true);
        return group;
    }

    // The index of the one active formation, or -1 when not exactly one is active.
    int Shown() const {
        int shown = -1, active = 0;
        for (size_t i = 0; i < formations_.size(); ++i)
            if (formations_[i]->activeSelf()) {
                shown = int(i);
                ++active;
            }
        return active == 1 ? shown : -1;
    }

    std::vector<GameObject*> formations_;
};

TEST_F(GroupUnitTest, TheReferenceLevelPicksTheFormation) {
    struct Case {
        int32_t level, maxGroupLevel;
        int32_t groupLevel, newMax;
    };
    const Case cases[] = {
        {1, 1, 1, 1},  {3, 1, 1, 1},  {4, 0, 0, 0},  {4, 3, 3, 3},  // below 5: the configured maximum
        {5, 1, 2, 2},  {9, 3, 2, 2},                                // 5 to 9: two
        {10, 1, 3, 3}, {12, 1, 3, 3}, {30, 0, 3, 3},                // from 10: three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", max " << c.maxGroupLevel);
        GroupUnit& group = Squad(c.level, c.maxGroupLevel);
        EXPECT_EQ(group.unitComponent.get(), group.unitTemp->GetComponent<UnitStat>());
        Frames(1);
        EXPECT_EQ(group.groupLevel, c.groupLevel);
        EXPECT_EQ(group.maxGroupLevel, c.newMax);
        EXPECT_EQ(Shown(), c.groupLevel);
    }
}

TEST_F(GroupUnitTest, EveryFrameHoldsTheShownFormationWithinTheMaximum) {
    GroupUnit& group = Squad(12, 1);
    Frames(1);
    ASSERT_EQ(Shown(), 3);
    struct Step {
        int32_t groupLevel, maxGroupLevel;
        int32_t shown, groupLevelAfter;
    };
    const Step steps[] = {
        {0, 3, 0, 0},
        {3, 1, 1, 1},   // above the maximum: lowered
        {-1, 3, 1, -1}, // outside 0 to 3: the shown formation stays
        {4, 5, 1, 4},
        {2, 2, 2, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "groupLevel " << s.groupLevel << ", max " << s.maxGroupLevel);
        group.groupLevel = s.groupLevel;
        group.maxGroupLevel = s.maxGroupLevel;
        Frames(1);
        EXPECT_EQ(Shown(), s.shown);
        EXPECT_EQ(group.groupLevel, s.groupLevelAfter);
    }
}

} // namespace
} // namespace korvath
