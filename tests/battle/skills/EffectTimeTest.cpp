// Effect objects that remove themselves after their time, or stay without one.

#include "battle/skills/EffectTime.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace korvath {
namespace {

// Runs one object for each of four times, past 1.1 seconds, and checks that a positive time
// removes it when due while zero and negative times leave it alone.
class EffectTimeTest : public test::WorldTest {};

TEST_F(EffectTimeTest, RemovesItsObjectAfterItsTimeOnlyWhenSet) {
    const struct {
        float time;
        bool goneAt1_1;
    } cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        GameObject& o = GameObject::Create("Effect");
        o.AddComponent<EffectTime>().time = c.time;
        // This handle turns false once the object is destroyed, whereas the plain reference would
        // dangle.
        Ref<GameObject> kept = &o;
        Seconds(0.9f);
        EXPECT_TRUE(kept);
        Seconds(0.2f);
        EXPECT_EQ(!kept, c.goneAt1_1);
        if (kept) DestroyImmediate(*kept);
    }
}

} // namespace
} // namespace korvath
