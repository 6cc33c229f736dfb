#pragma once
// AnimatorSystem: steps the world's enabled Animators after Update, in the
// order they were enabled.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldService.h"

namespace korvath {

class Animator;

class AnimatorSystem : public WorldService {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void AfterUpdate(float dt) override;

private:
    std::vector<Ref<Animator>> animators_;
};

} // namespace korvath
