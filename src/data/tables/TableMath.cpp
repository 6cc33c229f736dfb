#include "data/tables/TableMath.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "platform/random/Random.h"

namespace korvath {

bool PercentRoll(int chance) {
    // Range's upper end is exclusive: [0, 99) is 0 to 98.
    return chance > Random::Range(0, 99);
}

bool ChanceRoll(float chance) { return PercentRoll(int(std::clamp(std::ceil(chance), -1.0f, 1000.0f))); }

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    // Explicit rather than nearbyint, which follows whatever rounding mode is set.
    double below = std::floor(value);
    double fraction = value - below;  // exact: both lie within one unit of each other
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

int32_t RoundHalfToEvenInt(double value) {
    if (std::isnan(value)) return 0;
    double rounded = RoundHalfToEven(value);
    if (rounded >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (rounded <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return int32_t(rounded);
}

} // namespace korvath
