#pragma once
// WorldService: an engine service (physics, navigation) that the frame loop
// steps at its fixed places. Made on first use through World::Service<T>().

namespace korvath {

class WorldService {
public:
    virtual ~WorldService() = default;
    // At the very start of a frame, before any hook: input takes this frame's events here.
    virtual void BeginFrame() {}
    // After FixedUpdate of every component: one physics step and its contact callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // After Update, before the routine pass.
    virtual void AfterUpdate(float /*dt*/) {}

    // Wall-clock seconds spent in the three hooks above (contact callbacks
    // included) while the world's service timing is on; benchmarks read it.
    double busySeconds = 0;
};

} // namespace korvath
