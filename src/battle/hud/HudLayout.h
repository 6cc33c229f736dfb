#pragma once
// HudLayout: fits the battle HUD to the screen's shape. On the HUD's canvas it
// picks the reference resolution (1280 by 720 on a landscape screen, 720 by
// 1280 on a portrait one) and matches the screen's shorter side of it, so
// that the reference rectangle always fits and the extra room goes to the
// anchors; and it moves the widgets that have a portrait arrangement into it
// (and back) whenever the screen's shape changes.

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"

namespace korvath {

class RectTransform;

class HudLayout : public Behaviour {
public:
    enum class Shape { Landscape, Portrait };

    static constexpr glm::vec2 kLandscapeReference{1280, 720};
    static constexpr glm::vec2 kPortraitReference{720, 1280};

    // Where a rectangle sits in its parent (the fields of RectTransform).
    struct Placement {
        glm::vec2 anchorMin{0.5f, 0.5f};
        glm::vec2 anchorMax{0.5f, 0.5f};
        glm::vec2 pivot{0.5f, 0.5f};
        glm::vec2 position{0, 0};
        glm::vec2 size{100, 100};

        // Pinned to one anchor point, the pivot on it, as WidgetBuilder::Node places.
        static Placement At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
        // Across the parent's width less `inset` on each side, at the height
        // fraction `anchorY` (its pivot there too), `y` from it.
        static Placement AcrossWidth(float anchorY, float y, float height, float inset = 0);
        static Placement Of(const RectTransform& rect);
        void ApplyTo(RectTransform& rect) const;
    };

    static Shape ShapeOf(glm::vec2 screen);

    // `rect` keeps its present placement on a landscape screen and takes
    // `portrait` on a portrait one; registered with the HudLayout above it.
    static void InPortrait(RectTransform& rect, const Placement& portrait);

    // The arrangement in use; none before the first frame.
    std::optional<Shape> shape() const { return shape_; }
    // Fits the canvas and moves the widgets for a screen of this size.
    void Fit(glm::vec2 screen);

    void Update() override;

private:
    struct Entry {
        Ref<RectTransform> rect;
        Placement landscape, portrait;
    };
    std::vector<Entry> entries_;
    std::optional<Shape> shape_;
};

} // namespace korvath
