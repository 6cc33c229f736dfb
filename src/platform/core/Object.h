#pragma once
// Base of everything that lives in a scene (objects and components): it knows
// whether it still exists, which is what Ref<T> reads.

#include <cstdint>

namespace korvath {

// Shared between an object and the refs that point at it. The object clears
// `object` when it is destroyed; whichever of the two lets go last frees it.
struct LifeBlock {
    class Object* object = nullptr;
    uint32_t refs = 0;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique within the process, in creation order; never reused.
    uint64_t GetInstanceID() const { return instanceId_; }

    // Internal: the block refs attach to (made on first use).
    LifeBlock* AcquireLife() const;
    // Internal: called by the owner just before the memory goes; refs read null from here on.
    void Expire();

private:
    mutable LifeBlock* life_ = nullptr;
    uint64_t instanceId_;
};

} // namespace korvath
