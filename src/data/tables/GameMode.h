#pragma once
// GameMode: the kind of battle the battle scene sets up (a main stage, a daily
// level, ...). The menus choose it, the scene controller carries it into the
// battle scene and the stage setup reads it there.

#include <cstdint>

namespace korvath {

enum class GameMode : int32_t { Main = 0, DailyCoin = 1, DailyEXP = 2, Event = 3, Random = 4 };

} // namespace korvath
