#pragma once
// ScrollRect: a scroll view. Dragging it (or the wheel) moves its content
// rectangle inside the viewport, on the axes that are enabled; the content
// stops at the viewport's edges (Clamped), springs back to them (Elastic)
// or goes anywhere (Unrestricted), and glides on after a flick (inertia).
// Normalized positions run from 0 (left, bottom) to 1 (right, top).

#include <glm/vec2.hpp>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace korvath {


class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // Null: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    // Dragging along x and along y.
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring most of the way back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the glide speed left after one second.
    float decelerationRate = 0.135f;
    // Units per wheel step.
    float scrollSensitivity = 20;
    // Raised with the normalized position whenever the content moved.
    Event<glm::vec2> onValueChanged;

    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    glm::vec2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    static void Describe(auto& f) {
        f("content", &ScrollRect::content);
        f("viewport", &ScrollRect::viewport);
        f("horizontal", &ScrollRect::horizontal);
        f("vertical", &ScrollRect::vertical);
        f("movementType", &ScrollRect::movementType);
        f("elasticity", &ScrollRect::elasticity);
        f("inertia", &ScrollRect::inertia);
        f("decelerationRate", &ScrollRect::decelerationRate);
        f("scrollSensitivity", &ScrollRect::scrollSensitivity);
    }

private:
    RectTransform* View() const;
    // Screen pixels that would bring the content back inside after moving it by `delta` pixels.
    glm::vec2 Offset(glm::vec2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // Moves the content on the enabled axes (all axes when `force`) and relays it out.
    void SetContentPosition(glm::vec2 position, bool force = false);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0, 0};
    glm::vec2 contentStart_{0, 0};
    glm::vec2 velocity_{0, 0};
    glm::vec2 lastPosition_{0, 0};
    bool hasLastPosition_ = false;
};

} // namespace korvath
