/*
 * Turns screen points, sizes and corner offsets into the anchored fields. SetScreenPosition and
 * SetSizeWithCurrentAnchors rely on values kept from the last layout pass, while the offset
 * setters and Stretch use the fields alone.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(RectTransform);

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    if (!laidOut_ || parentScale_.x == 0 || parentScale_.y == 0) return;
    anchoredPosition += (screenPoint - screenPivot_) / parentScale_;
    // The cached rectangle and pivot move too, so a second call before the next layout starts from
    // the new place.
    screenRect_.x += screenPoint.x - screenPivot_.x;
    screenRect_.y += screenPoint.y - screenPivot_.y;
    screenPivot_ = screenPoint;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    // With a parent 400 wide and anchors 0.25 to 0.75 the span is 200, so size 250 stores a
    // sizeDelta of 50.
    float anchorSpan = parentRect_.size()[axis] * (anchorMax[axis] - anchorMin[axis]);
    sizeDelta[axis] = size - anchorSpan;
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 change = v - offsetMin();
    // Keeps the upper-right corner still: raising offsetMin by 10 at pivot 0.5 shrinks the size by
    // 10 and moves the pivot by 5.
    sizeDelta -= change;
    anchoredPosition += change * (glm::vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 change = v - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

} // namespace korvath
