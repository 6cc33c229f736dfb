#pragma once
// Ref<T>: the only way to hold a scene object or component beyond one call.
// It reads as null once the object is destroyed and never dangles.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace korvath {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Attach(object); }
    Ref(T& object) { Attach(&object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Attach(other.get()); }

    Ref(const Ref& other) : life_(other.life_) { if (life_) ++life_->refs; }
    Ref(Ref&& other) noexcept : life_(std::exchange(other.life_, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) { Ref copy(other); Swap(copy); }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) { Release(); life_ = std::exchange(other.life_, nullptr); }
        return *this;
    }
    Ref& operator=(std::nullptr_t) { Release(); return *this; }
    ~Ref() { Release(); }

    // Null when never set or when the object no longer exists.
    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // A ref of another type to the same object, null when it is not one.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

    void Reset() { Release(); }

    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    void Attach(T* object) {
        if (!object) return;
        life_ = static_cast<const Object*>(object)->AcquireLife();
        ++life_->refs;
    }
    void Release() {
        if (!life_) return;
        if (--life_->refs == 0 && !life_->object) delete life_;
        life_ = nullptr;
    }
    void Swap(Ref& other) { std::swap(life_, other.life_); }

    LifeBlock* life_ = nullptr;
};

} // namespace korvath
