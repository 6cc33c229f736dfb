#pragma once
// FontSet: the game's one typeface (DejaVu Sans, regular and bold) baked
// once per process at a few pixel sizes into a font atlas on the CPU, so that
// text is measured the same way with or without a window. It lays text out
// (runs of colour and size, wrapping, line spacing, alignment) for the
// painters and gives the UI layout its real glyph widths. Read-only once
// built; every world and thread may measure with it.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/TextRun.h"

struct ImFont;
struct ImFontAtlas;

namespace korvath {

class FontSet {
public:
    // One piece of a laid-out text: a stretch of one run on one line.
    struct Piece {
        std::string text;
        glm::vec4 color{1, 1, 1, 1};
        float size = 14;           // em size, in the units the runs were given in
        glm::vec2 position{0, 0};  // top-left of the piece's line box, from the block's top-left, y down
        float width = 0;
    };
    struct Layout {
        std::vector<Piece> pieces;
        glm::vec2 size{0, 0};  // the block's width (widest line) and height
        int lines = 0;
    };

    // The process's font set, built on first use (thread-safe).
    static const FontSet& Shared();

    // False when the font files were missing: the atlas holds ImGui's own
    // font for drawing and measuring falls back to the widget's estimate.
    bool loaded() const { return loaded_; }
    // Height of a line of em size `size` (ascent plus descent).
    float LineHeight(float size) const { return size * lineFactor_; }
    // Distance from a line's top to its baseline.
    float Ascent(float size) const { return size * ascentFactor_; }
    // Advance of a stretch of text at em size `size` (no line breaks).
    float Width(std::string_view text, float size, bool bold = false) const;

    // Lays runs out. wrapWidth <= 0 keeps every line whole; otherwise lines
    // break at spaces (or inside a word longer than the width). alignX is
    // 0 (left), 0.5 (centre) or 1 (right) within the block's width.
    Layout Arrange(const std::vector<TextRun>& runs, float lineSpacing, float wrapWidth = 0, float alignX = 0,
                   bool bold = false) const;
    // The size Arrange gives without wrapping: the UI layout's measure.
    glm::vec2 Measure(const std::vector<TextRun>& runs, float lineSpacing) const;

    // Makes Text measure with this font on the calling thread (once the
    // files were found; otherwise logs once and leaves the estimate).
    static void InstallTextMeasure();

    // For the ImGui side: the atlas every ImGui context shares, and the baked
    // font best suited to drawing at `pixels` (ImGui size: line height).
    ImFontAtlas* atlas() const { return atlas_; }
    ImFont* FontFor(float pixels, bool bold = false) const;
    // ImGui size (line height in pixels) that draws glyphs of em size `em`.
    float ImGuiSize(float em) const { return em * lineFactor_; }

    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    ~FontSet();

    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    FontSet();
    void Build();

    ImFontAtlas* atlas_ = nullptr;
    std::vector<ImFont*> regular_, bold_;  // by rising size
    std::vector<float> sizes_;
    std::vector<unsigned char> regularData_, boldData_;
    bool loaded_ = false;
    float lineFactor_ = 1.15f;    // line height per em
    float ascentFactor_ = 0.93f;  // ascent per em
};

} // namespace korvath
