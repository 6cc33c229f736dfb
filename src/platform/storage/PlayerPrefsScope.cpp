/*
 * Keeps one current store pointer per thread, which scopes swap like a stack, each remembering the
 * pointer it displaced.
 */
#include "platform/storage/PlayerPrefsScope.h"

#include <cassert>

namespace korvath {

namespace {
thread_local PreferenceStore* active = nullptr;
} // namespace

PlayerPrefsScope::PlayerPrefsScope(PreferenceStore& store) : previous_(active), store_(&store) { active = &store; }

PlayerPrefsScope::~PlayerPrefsScope() {
    assert(active == store_ && "preference scopes must end in the reverse order of their making, on their own thread");
    // Gives back the outer scope's store, or null after the outermost.
    active = previous_;
}

PreferenceStore* PlayerPrefsScope::Active() { return active; }

} // namespace korvath
