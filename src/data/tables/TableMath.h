#pragma once
// The two number rules every subsystem shares: the percent roll behind every
// chance of units and skills, and rounding to a whole number with halves to
// the even neighbour.

#include <cstdint>

namespace korvath {

// A chance in whole percent against a whole number drawn uniformly from 0 to
// 98 inclusive on the shared generator: above 98 always succeeds, 0 or less
// never does (but both still draw, so the generator moves the same way).
bool PercentRoll(int chance);
// The same roll for a chance held as a float (a grown skill value, a critical
// range): a whole draw r beats it exactly when r < ceil(chance).
bool ChanceRoll(float chance);

// Nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2). Not-a-number and infinities come back unchanged.
double RoundHalfToEven(double value);

// RoundHalfToEven as an int32, saturating at the int32 limits (not-a-number gives 0).
int32_t RoundHalfToEvenInt(double value);

} // namespace korvath
