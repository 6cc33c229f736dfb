#pragma once
// RandomGenerator: the game's random numbers, the same sequence for a seed on
// every platform and compiler, so a seeded battle replays exactly.
//
// Algorithm: xoshiro128** (four 32-bit words). InitState(seed) takes the seed
// as 32 unsigned bits, runs SplitMix64 from it twice and splits the two
// outputs into the words, low half first: s0 = lo(a), s1 = hi(a), s2 = lo(b),
// s3 = hi(b). Ranges, from x = the next 32-bit output:
//   value()             (x >> 8) / 16777215.0f, in [0, 1], both ends included
//   Range(int a, int b) [a, b): Lemire's multiply-and-reject on b - a, no
//                       modulo bias; a when b <= a, drawing nothing
//   Range(float a, float b)  a + (b - a) * value(), exactly b when value() is
//                       1, kept between a and b (b < a gives [b, a])
// Only integer operations and single IEEE float operations are used: no
// library distributions, whose results differ between standard libraries.
// The float range relies on a + b * c staying two roundings: ISO mode (no GNU
// extensions) keeps the compiler from fusing them, as does no -ffast-math.

#include <array>
#include <cstdint>

namespace korvath {

class RandomGenerator {
public:
    // The generator's whole position; never all zero.
    struct State {
        std::array<uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };

    RandomGenerator() { InitState(0); }
    explicit RandomGenerator(int32_t seed) { InitState(seed); }

    void InitState(int32_t seed);
    uint32_t NextUInt();
    int32_t Range(int32_t min, int32_t max);
    float Range(float min, float max);
    float value();

    State state() const { return state_; }
    // An all-zero state (which would give zeros forever) is refused with a
    // warning and replaced by seed 0's.
    void SetState(const State& state);

private:
    State state_;
};

} // namespace korvath
