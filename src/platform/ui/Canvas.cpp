/*
 * Works out how many pixels one canvas unit covers and which canvas is outermost in a nest, and
 * leaves layout to the EventSystem, which Awake fetches and ForceUpdateCanvases runs at once.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/EventSystem.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Canvas);

float Canvas::ScaleFor(glm::vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    return ScaleWithScreen(screen, referenceResolution, matchWidthOrHeight);
}

float Canvas::ScaleWithScreen(glm::vec2 screen, glm::vec2 referenceResolution, float matchWidthOrHeight) {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending in log space keeps a 2x wider and 2x narrower screen symmetric.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2560 by 720 screen against 1280 by 720 gives logs 1 and 0; match 0.5 blends them to 0.5, a
    // scale of about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Climbs on past the first canvas found, so the outermost wins; with none above, the canvas
    // returns itself.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

// The world's UI starts with its first canvas.
void Canvas::Awake() { EventSystem::current(); }

void Canvas::ForceUpdateCanvases() { EventSystem::current().Layout(); }

} // namespace korvath
