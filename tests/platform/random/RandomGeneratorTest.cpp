#include "platform/random/RandomGenerator.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

namespace korvath {
namespace {

// A state whose next NextUInt() is `output`: inverts the ** scrambler on s1.
RandomGenerator::State StateYielding(uint32_t output) {
    auto inverse = [](uint32_t a) {  // of an odd number, modulo 2^32 (Newton's iteration)
        uint32_t x = a;
        for (int i = 0; i < 5; ++i) x *= 2 - a * x;
        return x;
    };
    uint32_t rotated = output * inverse(9);
    uint32_t s1 = ((rotated >> 7) | (rotated << 25)) * inverse(5);
    RandomGenerator::State state;
    state.words = {1, s1, 0, 0};  // s0 does not reach the next output; 1 keeps the state non-zero
    return state;
}

// The sequences are part of every saved battle and replay: a change here
// breaks them, so it must be a deliberate one.
TEST(RandomGeneratorTest, SeedsGiveTheirPinnedSequences) {
    struct Golden {
        int32_t seed;
        std::vector<uint32_t> uints;
        std::vector<int32_t> range0To100, rangeMinus5To5;
        std::vector<float> values, rangeMinus2To3;
    };
    const std::vector<Golden> cases = {
        {0,
         {3737715805u, 2584255861u, 2876756834u, 3286328325u, 1553311962u, 1625202774u, 3260698944u, 2754151956u},
         {61, 58, 79, 21, 49, 78, 90, 91},
         {3, 4, -5, -3, -2, 3, 1, 1},
         {0.605668783f, 0.645554185f, 0.958301842f, 0.496500403f},
         {0.572831154f, -0.0278520584f, 0.508318424f, 1.19046521f}},
        {12345,
         {2314518269u, 2498321016u, 2055377852u, 4042509560u, 1267802836u, 503974162u, 1443322985u, 3447162595u},
         {66, 56, 65, 34, 70, 52, 43, 30},
         {3, -5, -5, 2, -5, 2, 3, -2},
         {0.578241527f, 0.440469593f, 0.486480683f, 0.566150784f},
         {0.592152596f, 1.07756472f, -0.658525229f, -0.172054768f}},
        // A negative seed is taken as its 32 unsigned bits, not sign-extended.
        {-1, {331202089u, 2303545133u, 2732085799u, 1755962312u}, {}, {}, {}, {}},
    };
    for (const Golden& g : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << g.seed);
        RandomGenerator r(g.seed);
        for (uint32_t expected : g.uints) EXPECT_EQ(r.NextUInt(), expected);
        for (int32_t expected : g.range0To100) EXPECT_EQ(r.Range(0, 100), expected);
        for (int32_t expected : g.rangeMinus5To5) EXPECT_EQ(r.Range(-5, 5), expected);
        for (float expected : g.values) EXPECT_EQ(r.value(), expected);
        for (float expected : g.rangeMinus2To3) EXPECT_EQ(r.Range(-2.0f, 3.0f), expected);
    }
}

TEST(RandomGeneratorTest, InitStateRestartsTheSequence) {
    RandomGenerator a(77);
    RandomGenerator b;
    for (int i = 0; i < 10; ++i) b.NextUInt();
    b.InitState(77);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(RandomGeneratorTest, ValueAndFloatRangeReachBothEndsExactly) {
    RandomGenerator r;
    struct Case {
        uint32_t output;
        float value, range;  // value(), Range(-1.5f, 2.25f)
    };
    const Case cases[] = {
        {0x00000000u, 0.0f, -1.5f},
        {0x000000FFu, 0.0f, -1.5f},  // the low 8 bits are dropped
        {0xFFFFFF00u, 1.0f, 2.25f},
        {0xFFFFFFFFu, 1.0f, 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.output);
        r.SetState(StateYielding(c.output));
        EXPECT_EQ(r.NextUInt(), c.output);
        r.SetState(StateYielding(c.output));
        EXPECT_EQ(r.value(), c.value);
        r.SetState(StateYielding(c.output));
        EXPECT_EQ(r.Range(-1.5f, 2.25f), c.range);
        // A reversed range mirrors: value 0 gives the first argument, 1 the second.
        r.SetState(StateYielding(c.output));
        EXPECT_EQ(r.Range(2.25f, -1.5f), c.value == 0 ? 2.25f : -1.5f);
    }
    // The top end is exact even where min + (max - min) rounds away from max.
    r.SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(r.Range(-1e8f, 0.3f), 0.3f);
}

TEST(RandomGeneratorTest, RangesStayInBoundsAndHitTheirEnds) {
    RandomGenerator r(2024);
    struct IntCase {
        int32_t min, max;
    };
    const IntCase ints[] = {{0, 2}, {-3, 4}, {10, 11}, {-100, -90}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        int32_t lowest = c.max, highest = c.min - 1;
        for (int i = 0; i < 10000; ++i) {
            int32_t v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.min);
        EXPECT_EQ(highest, c.max - 1);
    }

    // The widest span wraps nothing: results stay signed and in bounds.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int32_t v = r.Range(kMin, kMax);
        ASSERT_LT(v, kMax);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);

    for (int i = 0; i < 100000; ++i) {
        float v = r.Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        float w = r.Range(5.0f, -5.0f);
        ASSERT_GE(w, -5.0f);
        ASSERT_LE(w, 5.0f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(RandomGeneratorTest, EmptyIntRangeGivesMinAndDrawsNothing) {
    RandomGenerator r(5);
    const RandomGenerator::State before = r.state();
    EXPECT_EQ(r.Range(7, 7), 7);
    EXPECT_EQ(r.Range(7, 3), 7);
    EXPECT_EQ(r.state(), before);
}

TEST(RandomGeneratorTest, IntRangeIsRoughlyUniform) {
    // Spans that divide 2^32 and spans that do not (where modulo would be biased).
    for (int32_t span : {2, 6, 10, 37}) {
        SCOPED_TRACE(testing::Message() << "span " << span);
        RandomGenerator r(span);
        const int draws = 2000 * span;
        std::vector<int> counts(size_t(span), 0);
        for (int i = 0; i < draws; ++i) counts[size_t(r.Range(0, span))]++;
        const double expected = double(draws) / span;
        double chiSquare = 0;
        for (int c : counts) chiSquare += (c - expected) * (c - expected) / expected;
        // Far above the 99.9th percentile for span - 1 degrees of freedom (about 3.3 * span + 8).
        EXPECT_LT(chiSquare, 4.0 * span + 15) << "counts are uneven";
    }
}

TEST(RandomGeneratorTest, RestoredStateReplaysTheSameDraws) {
    RandomGenerator r(99);
    for (int i = 0; i < 17; ++i) r.NextUInt();
    const RandomGenerator::State saved = r.state();
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(r.Range(0.0f, 10.0f) + float(r.Range(0, 1000)));

    RandomGenerator other(1);
    other.SetState(saved);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(other.Range(0.0f, 10.0f) + float(other.Range(0, 1000)), first[size_t(i)]);
}

TEST(RandomGeneratorTest, AllZeroStateIsRefusedWithAWarning) {
    LogCapture log;
    RandomGenerator r(42);
    r.SetState(RandomGenerator::State{});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(r.state(), RandomGenerator(0).state());
}

} // namespace
} // namespace korvath
