#pragma once
// InvokeHook: how the frame loop and the physics call a component's hooks
// (lifecycle steps, trigger notices): an exception is logged with the
// component and its object, never passed on.

#include <exception>
#include <utility>

#include "platform/core/Component.h"

namespace korvath {

// Logs `Type.hook on "object" failed: what`; what is null for an exception that is no std::exception.
void LogHookFailure(const Component& c, const char* hook, const char* what);

template <class Call>
void InvokeHook(Component& c, const char* hook, Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const std::exception& e) {
        LogHookFailure(c, hook, e.what());
    } catch (...) {
        LogHookFailure(c, hook, nullptr);
    }
}

inline void InvokeHook(Component& c, const char* hook, void (Component::*fn)()) {
    InvokeHook(c, hook, [&] { (c.*fn)(); });
}

} // namespace korvath
