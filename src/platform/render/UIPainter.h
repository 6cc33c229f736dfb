#pragma once
// UIPainter: draws the retained widgets of every active root canvas, in the
// order the last layout pass put them (canvases by sorting order, then in
// creation order; widgets in hierarchy order), onto the open ImGui frame's
// background list: images as flat or rounded rectangles, vector sprites and
// portraits, filled bars and radial cooldowns; texts with their colour and
// size runs, alignment, line spacing and wrapping; each clipped to its masks.
// The game's one style lives here: rounded controls, shadowed text.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/Material.h"

namespace korvath {

class SpriteSet;
class Text;
struct Rect;

class UIPainter {
public:
    // A GL texture showing a part model at about `pixels` square, 0 for none;
    // `team` gives its team parts' colours, null the player's.
    using PortraitSource = std::function<uint32_t(const std::string& meshKey, int pixels, const Material* team)>;

    // Sprites come from the current world's content package (read at the first Paint).
    UIPainter();
    explicit UIPainter(std::filesystem::path contentDir);
    ~UIPainter();
    UIPainter(const UIPainter&) = delete;
    UIPainter& operator=(const UIPainter&) = delete;

    // Where portraits come from; without one (or when it gives 0) a portrait
    // sprite shows its fallback drawing.
    void SetPortraitSource(PortraitSource source);

    // Paints the widgets into the open ImGui frame (nothing when none is open).
    // viewportPixels is the drawable's size, which the layout measured too.
    void Paint(glm::ivec2 viewportPixels);

    SpriteSet& sprites();

    // Where a text's glyphs land on the screen (y up) as of the last layout
    // pass, wrapped and aligned as Paint draws them.
    static Rect InkRect(const Text& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace korvath
