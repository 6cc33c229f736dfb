#pragma once
// Text: a label. Its string may carry the colour and size markup of
// RichText; the painter draws runs(). Sizes are in canvas units.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextRun.h"

namespace korvath {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1;
    // Shrink every run by one factor, when the text would overflow its
    // rectangle, until it fits (its own size not below resizeTextMinSize).
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;

    // The text split into runs of one colour and size (the whole text as one
    // run without rich text); recomputed when text, colour or size changed.
    const std::vector<TextRun>& runs() const;
    // The size the text wants, for layout groups and size fitters.
    glm::vec2 preferredSize() const;

    // The font's measure of runs in canvas units, supplied by the painter;
    // until then an estimate from the font size is used.
    using Measure = std::function<glm::vec2(const std::vector<TextRun>& runs, float lineSpacing)>;
    static void SetMeasure(Measure measure);

    static void Describe(auto& f) {
        Graphic::Describe(f);
        f("text", &Text::text);
        f("fontSize", &Text::fontSize);
        f("alignment", &Text::alignment);
        f("supportRichText", &Text::supportRichText);
        f("lineSpacing", &Text::lineSpacing);
        f("resizeTextForBestFit", &Text::resizeTextForBestFit);
        f("resizeTextMinSize", &Text::resizeTextMinSize);
    }

private:
    mutable std::vector<TextRun> runs_;
    mutable std::string runsText_;
    mutable glm::vec4 runsColor_{-1};
    mutable int runsSize_ = -1;
    mutable bool runsRich_ = false;
};

} // namespace korvath
