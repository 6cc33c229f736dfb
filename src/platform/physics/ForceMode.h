#pragma once
// ForceMode: how Rigidbody::AddForce reads its vector.

namespace korvath {

enum class ForceMode {
    Force,           // newtons, spread over the next physics step (mass matters)
    Impulse,         // newton-seconds, at once (mass matters)
    Acceleration,    // metres per second squared over the next step (mass ignored)
    VelocityChange,  // metres per second, at once (mass ignored)
};

} // namespace korvath
