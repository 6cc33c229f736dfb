/*
 * Passes play commands to an effect and its descendants, and steps a pool of particles by age.
 * Playing and emitting are separate flags: emission can end while particles_ still holds living
 * ones, which Simulate goes on ageing until they expire. Bursts and the steady rate both go
 * through Emit, which enforces the cap.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ParticleSystem);

namespace {
// A cycle shorter than this is taken as this long, so a zero duration cannot spin.
constexpr float kShortestCycle = 0.01f;
}

void ParticleSystem::Play(bool withChildren) { Apply(Action::Play, withChildren); }
void ParticleSystem::Stop(bool withChildren) { Apply(Action::Stop, withChildren); }
void ParticleSystem::StopAndClear(bool withChildren) { Apply(Action::StopAndClear, withChildren); }

void ParticleSystem::Apply(Action action, bool withChildren) {
    ApplySelf(action);
    if (!withChildren) return;
    // Depth-first over the descendants without building a list: effects are played per hit.
    auto visit = [action](auto& self, const Transform& t) -> void {
        for (Transform* child : t.children()) {
            if (auto* ps = child->gameObject().GetComponent<ParticleSystem>()) ps->ApplySelf(action);
            self(self, *child);
        }
    };
    visit(visit, transform());
}

void ParticleSystem::ApplySelf(Action action) {
    switch (action) {
        case Action::Play:
            // Playing an emitting effect adds no second burst; one that is only fading out
            // restarts its cycle and keeps its living particles.
            if (emitting_) return;
            playing_ = emitting_ = true;
            time_ = 0;
            emitDebt_ = 0;
            Emit(burstCount);
            return;
        case Action::Stop:
            playing_ = emitting_ = false;
            return;
        case Action::StopAndClear:
            playing_ = emitting_ = false;
            particles_.clear();
            return;
    }
}

void ParticleSystem::Emit(int count) {
    // A negative cap becomes 0 before the cast, which would otherwise turn it into a huge limit.
    const size_t cap = size_t(std::max(maxParticles, 0));
    for (int i = 0; i < count && particles_.size() < cap; ++i) {
        nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
        particles_.push_back({0, startLifetime, startSpeed, verticalVelocityMultiplier, startSize, nextSeed_});
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ && particles_.empty()) return;
    dt *= simulationSpeed;
    if (dt <= 0) return;

    // Ageing comes before emission, so particles born in this step start at age 0.
    for (Particle& p : particles_) p.age += dt;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycle = std::max(duration, kShortestCycle);
        float emitTime = dt;
        time_ += dt;
        if (time_ >= cycle) {
            if (loop) {
                // One long step can cross several cycles, each with its burst: 2.5 seconds over a
                // 1 second cycle from 0 give two and leave time_ at 0.5.
                while (time_ >= cycle) {
                    time_ -= cycle;
                    Emit(burstCount);
                }
            } else {
                emitTime -= time_ - cycle;  // only the part of the step inside the cycle emits
                time_ = cycle;
                emitting_ = false;
            }
        }
        emitDebt_ += std::max(rateOverTime, 0.0f) * emitTime;
        int owed = int(emitDebt_);
        // The fraction carries over: at 0.625 particles per step the first step emits none, the
        // second emits one and keeps 0.25. Particles refused by the cap are not owed later.
        emitDebt_ -= float(owed);
        Emit(owed);
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    // Children have their own OnEnable.
    if (playOnAwake) Play(false);
}

// Clearing emitting_ also matters for the next OnEnable, because Play returns early while it is
// set.
void ParticleSystem::OnDisable() { StopAndClear(false); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

} // namespace korvath
