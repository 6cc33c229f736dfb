#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace korvath {

void AnimatorSystem::Add(Animator& animator) {
    Remove(animator);
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.get() == &animator; });
}

void AnimatorSystem::AfterUpdate(float dt) {
    // A track may switch objects (and their animators) on or off: step a copy.
    std::vector<Ref<Animator>> list = animators_;
    for (const Ref<Animator>& a : list)
        if (a && a->isActiveAndEnabled()) a->Step(dt);
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

} // namespace korvath
