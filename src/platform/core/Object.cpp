#include "platform/core/Object.h"

namespace korvath {

namespace {
// Per thread, like everything a world owns: ids only need to be unique within a world.
thread_local uint64_t nextInstanceId = 1;
} // namespace

Object::Object() : instanceId_(nextInstanceId++) {}

Object::~Object() { Expire(); }

LifeBlock* Object::AcquireLife() const {
    if (!life_) {
        life_ = new LifeBlock;
        life_->object = const_cast<Object*>(this);
    }
    return life_;
}

void Object::Expire() {
    if (!life_) return;
    life_->object = nullptr;
    if (life_->refs == 0) delete life_;
    life_ = nullptr;
}

} // namespace korvath
