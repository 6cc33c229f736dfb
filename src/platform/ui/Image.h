#pragma once
// Image: a sprite (by its key in the game's sprite set) or a flat colour,
// drawn over the widget's rectangle. A filled image shows only the part
// given by fillAmount (progress bars, cooldowns).

#include <functional>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/ui/Graphic.h"

namespace korvath {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    // Empty: a plain rectangle of the colour.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Points where the sprite's alpha is below this let the pointer through
    // (an overlay with a hole); 0 hits the whole rectangle.
    float alphaHitTestMinimumThreshold = 0;
    // The colours a portrait sprite paints its model's team parts in; none:
    // the player's. (An enemy's portrait shows the enemy's colours.)
    struct TeamColors {
        glm::vec4 primary{1, 1, 1, 1};
        glm::vec4 secondary{1, 1, 1, 1};
    };
    std::optional<TeamColors> portraitColors;

    // The sprite's alpha at a point of it (0..1 from its lower-left corner),
    // supplied by the sprite set; without one every sprite counts as opaque.
    using AlphaSampler = std::function<float(const std::string& sprite, glm::vec2 uv)>;
    static void SetAlphaSampler(AlphaSampler sampler);

    bool HitTest(glm::vec2 screenPoint) const override;

    static void Describe(auto& f) {
        Graphic::Describe(f);
        f("sprite", &Image::sprite);
        f("type", &Image::type);
        f("fillMethod", &Image::fillMethod);
        f("fillAmount", &Image::fillAmount);
        f("preserveAspect", &Image::preserveAspect);
        f("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
    }
};

} // namespace korvath
