/*
 * Keeps one number within two limits and shows it through the anchors of a fill and a handle
 * rectangle. Setters and pointer input all end in Set, which clamps, stores, redraws and then
 * raises the event. Pointer positions become a 0 to 1 fraction first, flipped for the reversed
 * directions.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Slider);

namespace {
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
} // namespace

float Slider::Clamp(float v) const {
    // Sorting the limits keeps std::clamp defined when minValue is above maxValue. With limits 10
    // and 0, a value of 7.5 is accepted and normalizes to 0.25.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const { return Clamp(value_); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (minValue == maxValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * v); }

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    // Compares the clamped value: asking for 5 on a 0 to 1 slider already at 1 raises nothing.
    // Storing and redrawing come before the event, so listeners see the new state.
    bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(next);
}

void Slider::Awake() {
    Selectable::Awake();
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Limits may have moved since the value was set.
    if (float v = Clamp(value_); v != value_) Set(v, true);
    else UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    // At n = 0.25 a left-to-right fill spans anchors 0 to 0.25; a right-to-left one spans 0.75 to
    // 1, with the handle at 0.75.
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        if (Reversed(direction)) {
            fill->anchorMin[axis] = 1 - n;
            fill->anchorMax[axis] = 1;
        } else {
            fill->anchorMin[axis] = 0;
            fill->anchorMax[axis] = n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = Reversed(direction) ? 1 - n : n;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerEventData::InputButton::Left && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left && IsInteractable()) UpdateDrag(e);
}

// The value under the pointer, measured along the area the handle (or the fill) slides in.
void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->screenRect();
    int axis = AxisOf(direction);
    float length = r.size()[axis];
    // A collapsed area has no position to measure, so the value stays.
    if (length <= 0) return;
    float n = std::clamp((e.position[axis] - r.min()[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(Reversed(direction) ? 1 - n : n);
}

} // namespace korvath
