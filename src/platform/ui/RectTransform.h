#pragma once
// RectTransform: a UI object's rectangle, placed in its parent's rectangle
// by anchors, pivot, anchored position and size delta. The UI layout pass
// (UILayout) turns these into the rectangle in the object's own units and on
// the screen; layout groups and size fitters write the fields of the
// rectangles they drive. Sibling order and the active flag come from the
// object's Transform; its local scale (x and y) scales the rectangle about
// the pivot. Rotation is not applied to UI.

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Rect.h"

namespace korvath {

class Canvas;

class RectTransform final : public Component {
public:
    // Fractions of the parent's rectangle that the corners are pinned to.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    // The point of the own rectangle (fractions of its size) that anchoredPosition places.
    glm::vec2 pivot{0.5f, 0.5f};
    // Pivot position relative to the anchors' reference point, in the parent's units.
    glm::vec2 anchoredPosition{0, 0};
    // Size minus the size of the anchor rectangle.
    glm::vec2 sizeDelta{100, 100};

    // A new active UI object with a RectTransform under `parent` (null: a scene root).
    static RectTransform& Create(std::string name, Transform* parent = nullptr);
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // As of the last layout: the rectangle in its own units relative to its pivot,
    // and the rectangle on the screen in pixels.
    Rect rect() const { return rect_; }
    Rect screenRect() const { return screenRect_; }
    // Screen pixels per own unit (canvas scale times the scales down to here).
    glm::vec2 screenScale() const { return screenScale_; }
    // Screen pixels per unit of the parent (what anchoredPosition is measured in).
    glm::vec2 parentScreenScale() const { return parentScale_; }
    // The pivot's screen position.
    glm::vec2 screenPosition() const { return screenPivot_; }
    // Moves the pivot to a screen point (for something that follows a finger).
    void SetScreenPosition(glm::vec2 screenPoint);
    // False until a layout pass has placed it under a canvas.
    bool laidOut() const { return laidOut_; }

    // Size along an axis (0 x, 1 y) keeping the anchors, as of the last layout of the parent.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Anchors 0..1 on both axes and no offsets: fills the parent.
    void Stretch();

    RectTransform* parentRect() const;
    Canvas* canvas() const;

    static void Describe(auto& f) {
        f("anchorMin", &RectTransform::anchorMin);
        f("anchorMax", &RectTransform::anchorMax);
        f("pivot", &RectTransform::pivot);
        f("anchoredPosition", &RectTransform::anchoredPosition);
        f("sizeDelta", &RectTransform::sizeDelta);
    }

private:
    friend class UILayout;
    Rect rect_;
    Rect screenRect_;
    glm::vec2 screenPivot_{0, 0};
    glm::vec2 screenScale_{1, 1};
    glm::vec2 parentScale_{1, 1};   // screen pixels per unit of the parent
    Rect parentRect_;               // the parent's own rectangle at the last layout
    bool laidOut_ = false;
};

} // namespace korvath
