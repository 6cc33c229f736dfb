#pragma once
// PerlinNoise: smooth two-dimensional noise with values in 0..1, for motion
// that should wander rather than jump (a camera's shake). It is a pure
// function of its point and draws nothing from the shared generator.

namespace korvath {

struct PerlinNoise {
    // 0.5 on every whole-number point; neighbouring points give close values.
    static float Sample(float x, float y);
};

} // namespace korvath
