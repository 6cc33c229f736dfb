#pragma once
// NavAvoidance: how carefully an agent samples velocities to steer around its
// neighbours; each step up costs about twice the time of the one below.

namespace korvath {

enum class NavAvoidance { None, Low, Medium, Good, High };

} // namespace korvath
