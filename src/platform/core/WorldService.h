#pragma once
// WorldService: an engine service (physics, navigation) that the frame loop
// steps at its fixed places. Made on first use through World::Service<T>().

namespace korvath {

class WorldService {
public:
    virtual ~WorldService() = default;
    // After FixedUpdate of every component: one physics step and its contact callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // After Update, before the routine pass.
    virtual void AfterUpdate(float /*dt*/) {}
};

} // namespace korvath
