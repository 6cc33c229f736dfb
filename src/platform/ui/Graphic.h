#pragma once
// Graphic: the base of every widget that is drawn (Image, Text): its colour,
// whether it takes the pointer, and what the last layout pass worked out for
// the painter: where it is on the screen, its clip rectangle and its place
// in the drawing order.

#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Rect.h"

namespace korvath {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1, 1, 1, 1};
    // Blocks and receives the pointer (even when fully transparent).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour times the tint of the control it shows (a pressed or disabled button).
    glm::vec4 drawColor() const { return color * tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    glm::vec4 tint() const { return tint_; }

    // As of the last layout pass.
    Rect screenRect() const;
    // The screen area it may draw in (inside every RectMask2D above it).
    Rect clipRect() const { return clipRect_; }
    bool clipped() const { return clipped_; }
    // Index in the frame's drawing order, -1 when not drawn.
    int drawOrder() const { return drawOrder_; }
    Canvas* canvas() const;

    // Does a screen point hit this graphic (inside its rectangle and clip)?
    virtual bool HitTest(glm::vec2 screenPoint) const;

    static void Describe(auto& f) {
        f("color", &Graphic::color);
        f("raycastTarget", &Graphic::raycastTarget);
    }

private:
    friend class UILayout;
    glm::vec4 tint_{1, 1, 1, 1};
    Rect clipRect_;
    bool clipped_ = false;
    int drawOrder_ = -1;
};

} // namespace korvath
