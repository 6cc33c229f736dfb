/*
 * Moves the content by writing its anchoredPosition, with SetContentPosition as the one place that
 * does so. Dragging, the wheel and LateUpdate each work out a wanted position and ask Offset how
 * far it would leave the view. Offset and the normalized positions measure in screen pixels, while
 * positions and velocity are in the content's parent units, hence the scaling by
 * parentScreenScale. LateUpdate measures velocity during a drag and spends it as a glide
 * afterwards.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(ScrollRect);

namespace {

// How far the content follows the pointer past the edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches viewSize but never reaches it: 100 past the edge of a 200 view gives about 43.
    // The sign follows the input.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

bool Usable(const glm::vec2& s) { return s.x != 0 && s.y != 0; }

} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
    glm::vec2 offset{0, 0};
    RectTransform* view = View();
    if (movementType == MovementType::Unrestricted || !content || !view) return offset;
    Rect v = view->screenRect(), c = content->screenRect();
    for (int axis = 0; axis < 2; ++axis) {
        float cMin = c.min()[axis] + delta[axis], cMax = c.max()[axis] + delta[axis];
        float vMin = v.min()[axis], vMax = v.max()[axis];
        // Content smaller than the view is measured as if it filled it, around its pivot.
        float shortBy = (vMax - vMin) - (cMax - cMin);
        // A content 60 high in a view of 100 with pivot y 1 gets all 40 added below, so it rests
        // against the top edge.
        if (shortBy > 0) {
            cMin -= shortBy * content->pivot[axis];
            cMax += shortBy * (1 - content->pivot[axis]);
        }
        if (cMin > vMin) offset[axis] = vMin - cMin;
        else if (cMax < vMax) offset[axis] = vMax - cMax;
        // Rounding of screen rectangles is not a real overshoot: no endless creeping.
        if (std::fabs(offset[axis]) < 1e-3f) offset[axis] = 0;
    }
    return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
    RectTransform* view = View();
    if (!content || !view) return 0;
    Rect v = view->screenRect(), c = content->screenRect();
    float hidden = c.size()[axis] - v.size()[axis];
    // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
    if (hidden <= 0) return v.min()[axis] > c.min()[axis] ? 1.0f : 0.0f;
    return (v.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* view = View();
    if (!content || !view) return;
    Rect v = view->screenRect(), c = content->screenRect();
    float hidden = c.size()[axis] - v.size()[axis];
    // The inverse of NormalizedPosition: with 200 pixels hidden, 0.25 puts the content's lower
    // edge 50 below the view's.
    float wantedMin = v.min()[axis] - value * hidden;
    glm::vec2 scale = content->parentScreenScale();
    if (!Usable(scale)) return;
    glm::vec2 position = content->anchoredPosition;
    position[axis] += (wantedMin - c.min()[axis]) / scale[axis];
    // Forced, so code can scroll along an axis that is closed to dragging.
    SetContentPosition(position, true);
}

void ScrollRect::SetContentPosition(glm::vec2 position, bool force) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!force && !horizontal) position.x = c->anchoredPosition.x;
    if (!force && !vertical) position.y = c->anchoredPosition.y;
    // An unchanged position causes neither a relayout nor an event.
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    // Must come before the event, because normalizedPosition reads the screen rectangles.
    UILayout::Refresh(*c);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // A press stops a running glide before any drag begins.
    if (e.button == PointerEventData::InputButton::Left) velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !content) return;
    dragging_ = true;
    pointerStart_ = e.position;
    // OnDrag works from this start rather than adding up steps, so resistance at the edge does not
    // build up from one event to the next.
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !content) return;
    glm::vec2 scale = content->parentScreenScale();
    if (!Usable(scale)) return;
    glm::vec2 position = contentStart_ + (e.position - pointerStart_) / scale;
    // A locked axis is held before Offset is asked, so that it measures only movement that can
    // happen.
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    glm::vec2 offset = Offset((position - content->anchoredPosition) * scale) / scale;
    if (movementType == MovementType::Clamped) {
        position += offset;
    } else if (movementType == MovementType::Elastic) {
        // Takes back the whole overshoot, then allows the softened part: 100 past the edge of a
        // 200 view shows as about 43.
        glm::vec2 viewSize = View()->screenRect().size() / scale;
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] += offset[axis] - RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    glm::vec2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel away from the player moves the content down, to what is above
    if (vertical && !horizontal) {
        // With one axis enabled the stronger wheel direction drives it, so a sideways wheel also
        // scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    glm::vec2 position = content->anchoredPosition + delta * scrollSensitivity;
    glm::vec2 scale = content->parentScreenScale();
    // An Elastic content may be wheeled past the edge; LateUpdate then springs it back.
    if (movementType == MovementType::Clamped && Usable(scale))
        position += Offset((position - content->anchoredPosition) * scale) / scale;
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c || !View()) return;
    glm::vec2 scale = c->parentScreenScale();
    if (!Usable(scale)) return;
    float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = Offset({0, 0}) / scale;
    glm::vec2 position = c->anchoredPosition;
    // While a drag lasts, neither the spring nor the glide may pull against the pointer.
    if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                // Springs back over `elasticity` seconds; the last half unit snaps.
                float k = elasticity > 0 ? 1 - std::exp(-dt * 3 / elasticity) : 1;
                // The exponential makes this independent of frame rate: at elasticity 0.1 a frame
                // of 0.02 s covers about 45% of the way, and about 5% is left after 0.1 s.
                position[axis] += std::fabs(offset[axis]) < 0.5f ? offset[axis] : offset[axis] * k;
                velocity_[axis] = 0;
            } else if (inertia) {
                // The powers multiply up to decelerationRate over one second, so 1000 falls to 135
                // at the default. The cut below 1 ends a decay that would otherwise linger.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += Offset((position - c->anchoredPosition) * scale) / scale;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasLastPosition_) {
        glm::vec2 newVelocity = (c->anchoredPosition - lastPosition_) / dt;
        // Blends in the latest speed, 20% of the difference at 0.02 s, so one uneven frame does
        // not decide the flick. The cap at 1 prevents overshooting on long frames.
        velocity_ += (newVelocity - velocity_) * std::min(dt * 10, 1.0f);
    }
    // Recorded outside drags too, so a new drag has a recent position to compare with; the flag
    // covers the first pass.
    lastPosition_ = c->anchoredPosition;
    hasLastPosition_ = true;
}

} // namespace korvath
