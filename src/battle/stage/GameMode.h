#pragma once
// GameMode: the kind of battle the battle scene sets up. The stage setup owns
// it; the scene controller carries it from the menus into the battle scene.

#include <cstdint>

namespace korvath {

enum class GameMode : int32_t { Main = 0, DailyCoin = 1, DailyEXP = 2, Event = 3, Random = 4 };

} // namespace korvath
