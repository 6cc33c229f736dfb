// The frame cost of the largest duel, split into game logic, navigation and
// physics: medians over every frame of the battle, at the fixed 1/60 s frame.

#include <cstdio>

#include "platform/log/Log.h"
#include "sim/BattleBenchmark.h"

int main() {
    korvath::Log::SetConsoleLevel(korvath::LogLevel::Error);
    for (unsigned seed : {1u, 2u, 3u}) std::fputs(korvath::BattleBenchmark::Run(KORVATH_SOURCE_CONTENT_DIR, seed).Report().c_str(), stdout);
    return 0;
}
