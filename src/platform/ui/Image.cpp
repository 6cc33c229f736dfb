/*
 * Narrows the rectangle hit test by the sprite's alpha, read through a replaceable sampler.
 */
#include "platform/ui/Image.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Image);

namespace {
// Each thread has its own sampler, so one set on another thread has no effect here.
thread_local Image::AlphaSampler alphaSampler;
} // namespace

void Image::SetAlphaSampler(AlphaSampler sampler) { alphaSampler = std::move(sampler); }

bool Image::HitTest(glm::vec2 p) const {
    if (!Graphic::HitTest(p)) return false;
    if (alphaHitTestMinimumThreshold <= 0 || sprite.empty() || !alphaSampler) return true;
    Rect r = screenRect();
    // An empty rectangle would divide by zero below.
    if (r.width <= 0 || r.height <= 0) return false;
    glm::vec2 uv = (p - r.min()) / r.size();
    return alphaSampler(sprite, uv) >= alphaHitTestMinimumThreshold;
}

} // namespace korvath
