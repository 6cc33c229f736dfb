#include "platform/random/RandomGenerator.h"

#include "platform/log/Log.h"

namespace korvath {

namespace {

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void RandomGenerator::InitState(int32_t seed) {
    uint64_t x = uint32_t(seed);
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    // SplitMix64 is a bijection of its counter, so two successive outputs are never both zero.
    state_.words = {uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)};
}

uint32_t RandomGenerator::NextUInt() {
    auto& s = state_.words;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint32_t span = uint32_t(max) - uint32_t(min);
    uint64_t m = uint64_t(NextUInt()) * span;
    if (uint32_t(m) < span) {
        // Reject the low products that would make some results one draw more likely.
        const uint32_t threshold = (0u - span) % span;
        while (uint32_t(m) < threshold) m = uint64_t(NextUInt()) * span;
    }
    return int32_t(uint32_t(min) + uint32_t(m >> 32));
}

float RandomGenerator::Range(float min, float max) {
    const float v = value();
    if (v >= 1.0f) return max;
    const float r = min + (max - min) * v;
    // Rounding may step one ulp past an end; keep the result between them.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

float RandomGenerator::value() { return float(NextUInt() >> 8) / 16777215.0f; }

void RandomGenerator::SetState(const State& state) {
    if (state.words == std::array<uint32_t, 4>{}) {
        Log::Warning("RandomGenerator SetState: an all-zero state is not a generator position; using seed 0");
        InitState(0);
        return;
    }
    state_ = state;
}

} // namespace korvath
