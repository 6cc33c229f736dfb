/*
 * Looks up the rectangle and the canvas anew on each call, and hit tests against the rectangle
 * first, then the clip.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace korvath {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Rect Graphic::screenRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->screenRect() : Rect{};
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::HitTest(glm::vec2 p) const {
    if (!screenRect().Contains(p)) return false;
    // The clip rectangle counts only while clipped_ is set.
    return !clipped_ || clipRect_.Contains(p);
}

} // namespace korvath
