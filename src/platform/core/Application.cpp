/*
 * Passes focus and pause changes to the active components of the current world, and keeps the
 * focus and quit flags in that world's state. Quit only raises a flag.
 */
#include "platform/core/Application.h"

#include "platform/core/WorldState.h"

namespace korvath {

namespace {
World::State& S() { return World::Current().state(); }

void Broadcast(void (*deliver)(Component&, bool), bool value) {
    auto& s = S();
    // Indexed, with the size read again each turn, because a hook may add objects and so move the
    // vector's storage.
    for (size_t i = 0; i < s.objects.size(); ++i) {
        GameObject* o = s.objects[i].get();
        if (!o || !o->activeInHierarchy()) continue;
        for (size_t k = 1; k < o->components().size(); ++k) {
            Component& c = *o->components()[k];
            if (c.isActiveAndEnabled()) deliver(c, value);
        }
    }
}
} // namespace

const std::string& Application::version() {
    static const std::string v = KORVATH_VERSION;
    return v;
}

void Application::SendFocus(bool focused) {
    S().focused = focused;
    Broadcast([](Component& c, bool v) { c.OnApplicationFocus(v); }, focused);
}

void Application::SendPause(bool paused) {
    // Delivered before the save, so preferences changed in OnApplicationPause are written too.
    Broadcast([](Component& c, bool v) { c.OnApplicationPause(v); }, paused);
    // A phone may end a paused game without warning: keep the preferences.
    if (paused)
        if (auto* p = World::Current().preferences()) p->Save();
}

bool Application::isFocused() { return S().focused; }
void Application::Quit() { S().quitRequested = true; }
bool Application::quitRequested() { return S().quitRequested; }

} // namespace korvath
