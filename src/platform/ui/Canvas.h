#pragma once
// Canvas: the root of a UI tree drawn over the screen. It fits its rectangle
// to the screen and scales its units so that a layout made for the reference
// resolution (1280 by 720) works on other screens and aspect ratios; the
// match value blends between following the screen's width (0) and its
// height (1). A canvas inside another one only changes the drawing order,
// when it overrides the sorting.

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"

namespace korvath {

class Canvas : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws later, on top, and takes the pointer first.
    int sortingOrder = 0;
    // For a nested canvas: sort by its own sortingOrder instead of its place in the parent.
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    // Units to pixels in ConstantPixelSize mode.
    float scaleFactor = 1;
    // The layout every canvas is made for unless it says otherwise.
    static constexpr glm::vec2 kDefaultReferenceResolution{1280, 720};
    static constexpr float kDefaultMatch = 0.5f;
    glm::vec2 referenceResolution = kDefaultReferenceResolution;
    float matchWidthOrHeight = kDefaultMatch;
    // The camera that renders a ScreenSpaceCamera canvas; layout does not depend on it.
    Ref<Component> worldCamera;

    // Pixels per unit on a screen of this size.
    float ScaleFor(glm::vec2 screenSize) const;
    // The same for a canvas scaled with the screen, from its reference and match.
    static float ScaleWithScreen(glm::vec2 screenSize, glm::vec2 referenceResolution, float matchWidthOrHeight);
    bool isRootCanvas() const;
    Canvas& rootCanvas();

    void Awake() override;

    // Lays every canvas out at once (widgets otherwise catch up at the next frame).
    static void ForceUpdateCanvases();

    static void Describe(auto& f) {
        f("renderMode", &Canvas::renderMode);
        f("sortingOrder", &Canvas::sortingOrder);
        f("overrideSorting", &Canvas::overrideSorting);
        f("scaleMode", &Canvas::scaleMode);
        f("scaleFactor", &Canvas::scaleFactor);
        f("referenceResolution", &Canvas::referenceResolution);
        f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        f("worldCamera", &Canvas::worldCamera);
    }
};

} // namespace korvath
