#pragma once
// SpriteSet: the game's icons, frames and portraits as vector drawings,
// read from the content package (sprites/<name>.json, where a sprite name
// such as "unit/101" or "button_normal" is the key an Image holds). A sprite
// is a list of shapes in a unit box (0,0 lower-left, 1,1 upper-right) that
// the painter stretches over the image's rectangle; a portrait also names
// the part model it shows and what to draw when no picture of it exists.
// Loaded on first use; a missing or bad file is logged once.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

namespace korvath {

class SpriteSet {
public:
    struct Shape {
        enum class Kind { RoundRect, Circle, Ring, Polygon, Polyline, Star, Shield, Text };
        Kind kind = Kind::RoundRect;
        // RoundRect, Shield: corners (x0, y0, x1, y1) in the unit box.
        glm::vec4 rect{0, 0, 1, 1};
        // RoundRect: corner radius as a fraction of the drawn rectangle's shorter side.
        float radius = 0;
        // Circle, Ring, Star, Text: the centre; radius (a fraction of the box's
        // shorter side) for the round ones, the em size (fraction of the box's height) for text.
        glm::vec2 center{0.5f, 0.5f};
        float size = 0.5f;
        // Star: the number of points and the inner radius over the outer one.
        int points = 5;
        float inner = 0.45f;
        // Polygon, Polyline: the corners; a polyline may close on itself.
        std::vector<glm::vec2> path;
        bool closed = false;
        // Colours (alpha 0: none) and the outline's width as a fraction of the box's shorter side.
        glm::vec4 fill{0, 0, 0, 0};
        glm::vec4 stroke{0, 0, 0, 0};
        float width = 0.05f;
        // Text: a short label (a letter or a number), bold unless told.
        std::string text;
        bool bold = true;
    };

    struct Sprite {
        enum class Kind { Icon, Panel, Portrait };
        Kind kind = Kind::Icon;
        // Width over height of the drawing, for images that keep their aspect.
        float aspect = 1;
        // Drawn first (a portrait's backdrop).
        std::vector<Shape> shapes;
        // Portrait: the part model's key ("Mesh_101") and the drawing shown
        // instead of its picture when there is none.
        std::string mesh;
        std::vector<Shape> fallback;
        // Drawn last, over a portrait's picture.
        std::vector<Shape> overlay;
    };

    // The descriptor in `j`, or nothing with `error` naming the field that is wrong.
    static std::optional<Sprite> Parse(const nlohmann::json& j, std::string& error);
    // A sprite name is a relative key of letters, digits, '_', '-' and '/' separators.
    static bool ValidName(const std::string& name);
    // What stands in for a sprite that is missing: a magenta box with a question mark.
    static const Sprite& Placeholder();

    // Reads sprites from <contentDir>/sprites/.
    explicit SpriteSet(std::filesystem::path contentDir = {});

    // The sprite of that name, loaded on first use; null when it is missing
    // or bad (logged once, with the file and the fault).
    const Sprite* Find(const std::string& name);
    // Puts a sprite in the set without a file (tests, generated art).
    void Add(const std::string& name, Sprite sprite);
    const std::filesystem::path& contentDir() const { return contentDir_; }

private:
    std::filesystem::path contentDir_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    std::set<std::string, std::less<>> missing_;
};

} // namespace korvath
