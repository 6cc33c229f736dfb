/*
 * Checks the rounding and the percent roll that the tables rely on. Rounding sends halves to the
 * even neighbour, and its integer form also has to cope with values that do not fit. The roll is
 * compared draw by draw with a second generator of the same seed, then by its success rate over
 * many rolls.
 */
#include "data/tables/TableMath.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

TEST(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in, out;
    };
    // The last input is 2^52 - 0.5, the largest double that still has a fraction. The sign of -0.0
    // is not tested, since it compares equal to 0.0.
    const Case cases[] = {{2.5, 2.0},   {3.5, 4.0},   {0.5, 0.0},   {1.5, 2.0},   {-2.5, -2.0}, {-3.5, -4.0},
                          {-0.5, -0.0}, {2.4999, 2.0}, {2.5001, 3.0}, {7.0, 7.0},   {-1.2, -1.0}, {-1.7, -2.0},
                          {4503599627370495.5, 4503599627370496.0}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
    // NaN never equals itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(RoundHalfToEven(std::nan(""))));
    EXPECT_EQ(RoundHalfToEven(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(RoundHalfToEvenTest, IntFormSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(RoundHalfToEvenInt(12.5), 12);
    EXPECT_EQ(RoundHalfToEvenInt(-13.5), -14);
    EXPECT_EQ(RoundHalfToEvenInt(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundHalfToEvenInt(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundHalfToEvenInt(std::nan("")), 0);
}

class PercentRollTest : public test::WorldTest {};

TEST_F(PercentRollTest, SucceedsWhenTheChanceBeatsADrawFrom0To98) {
    // The same seed on a separate generator gives the numbers the roll compares against.
    for (int chance : {-5, 0, 1, 37, 50, 98, 99, 150}) {
        Random::InitState(77);
        RandomGenerator expected(77);
        for (int i = 0; i < 200; ++i) {
            const int32_t r = expected.Range(0, 99);
            // The draw is below 99, so a chance of 99 or more wins every time and 0 or less never
            // does.
            ASSERT_EQ(PercentRoll(chance), chance > r) << "chance " << chance << " draw " << i;
        }
    }
}

TEST_F(PercentRollTest, RatesFollowTheChanceOutOf99) {
    Random::InitState(2024);
    const int rolls = 99'000;
    for (int chance : {0, 10, 50, 99}) {
        int wins = 0;
        for (int i = 0; i < rolls; ++i) wins += PercentRoll(chance) ? 1 : 0;
        // A chance of 50 wins on draws 0 to 49, which is 50 in 99 or about 50.5%. With 99,000
        // rolls the usual spread is below 0.002, so 0.01 leaves ample room.
        EXPECT_NEAR(double(wins) / rolls, std::min(chance, 99) / 99.0, 0.01) << "chance " << chance;
    }
}

} // namespace
} // namespace korvath
