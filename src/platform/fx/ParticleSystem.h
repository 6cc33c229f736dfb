#pragma once
// ParticleSystem: a particle effect (a hit flash, a buff glow, walking dust,
// an archer's arrow): its emission description as template fields, and a
// cheap deterministic simulation of which particles are alive, stepped in
// game time, that tests read and the renderer draws.
//
// Play, Stop and StopAndClear act on the effects in the children too, so a
// compound effect behaves as one. Stop lets the living particles fade out;
// StopAndClear removes them at once.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"

namespace korvath {

class ParticleSystem : public Behaviour {
public:
    // Where new particles start, relative to the effect's transform; the renderer spreads them by seed.
    enum class Shape : int32_t { Point = 0, Sphere, Hemisphere, Cone, Box, Circle };

    // One living particle. Its direction and spread follow from `seed` and the shape.
    struct Particle {
        float age = 0;
        float lifetime = 1;
        float speed = 0;                  // start speed when it was emitted
        float verticalMultiplier = 1;     // vertical velocity multiplier when it was emitted
        float size = 1;
        uint32_t seed = 0;
    };

    // Main settings.
    float duration = 1;          // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;     // plays whenever the object becomes active
    float startLifetime = 1;     // seconds
    float startSpeed = 5;        // units per second along the shape's direction
    float startSize = 1;
    glm::vec4 startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    int32_t maxParticles = 1000;
    float simulationSpeed = 1;
    // Emission.
    float rateOverTime = 10;     // particles per second while emitting
    int32_t burstCount = 0;      // particles at the start of every cycle
    // Shape.
    Shape shape = Shape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;       // cone half-angle in degrees
    glm::vec3 shapeScale{1, 1, 1};
    // Velocity over lifetime, in the effect's space; the vertical part is scaled by its multiplier.
    glm::vec3 velocityOverLifetime{0, 0, 0};
    float verticalVelocityMultiplier = 1;

    // Starts emitting; nothing when already playing.
    void Play(bool withChildren = true);
    // Stops emitting; living particles age out.
    void Stop(bool withChildren = true);
    void StopAndClear(bool withChildren = true);

    // From Play until Stop, or until a one-shot effect's cycle ended and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current emission cycle.
    float time() const { return time_; }

    // Advances this effect alone by `dt` game seconds (Update does it every frame).
    void Simulate(float dt);

    void OnEnable() override;
    // A hidden effect does not come back with stale particles.
    void OnDisable() override;
    void Update() override;

    static void Describe(auto& f) {
        f("duration", &ParticleSystem::duration);
        f("loop", &ParticleSystem::loop);
        f("playOnAwake", &ParticleSystem::playOnAwake);
        f("startLifetime", &ParticleSystem::startLifetime);
        f("startSpeed", &ParticleSystem::startSpeed);
        f("startSize", &ParticleSystem::startSize);
        f("startColor", &ParticleSystem::startColor);
        f("gravityModifier", &ParticleSystem::gravityModifier);
        f("maxParticles", &ParticleSystem::maxParticles);
        f("simulationSpeed", &ParticleSystem::simulationSpeed);
        f("rateOverTime", &ParticleSystem::rateOverTime);
        f("burstCount", &ParticleSystem::burstCount);
        f("shape", &ParticleSystem::shape);
        f("shapeRadius", &ParticleSystem::shapeRadius);
        f("shapeAngle", &ParticleSystem::shapeAngle);
        f("shapeScale", &ParticleSystem::shapeScale);
        f("velocityOverLifetime", &ParticleSystem::velocityOverLifetime);
        f("verticalVelocityMultiplier", &ParticleSystem::verticalVelocityMultiplier);
    }

private:
    enum class Action { Play, Stop, StopAndClear };
    void Apply(Action action, bool withChildren);
    void ApplySelf(Action action);
    void Emit(int count);

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitDebt_ = 0;      // fractional particles owed by the rate
    uint32_t nextSeed_ = 0x9e3779b9u;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace korvath
