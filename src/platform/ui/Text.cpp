/*
 * Splits a label into styled runs and reports the size it wants. Both the painter's measure and
 * the built-in estimate work on the cached result of runs(), so markup is parsed again only after
 * an input changes.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/RichText.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Text);

namespace {

thread_local Text::Measure measure;

// Roughly the advance of an average glyph and the height of a line in a sans font.
glm::vec2 EstimateSize(const std::vector<TextRun>& runs, float lineSpacing) {
    // One line of two ASCII letters at size 20 with spacing 1 comes to 22 wide and 23 high.
    float width = 0, lineWidth = 0, lineHeight = 0, height = 0;
    for (const TextRun& run : runs) {
        for (size_t i = 0; i < run.text.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(run.text[i]);
            if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte is no new glyph
            lineHeight = std::max(lineHeight, float(run.fontSize));
            if (c == '\n') {
                width = std::max(width, lineWidth);
                height += lineHeight * 1.15f * lineSpacing;
                lineWidth = 0;
                lineHeight = float(run.fontSize);
                continue;
            }
            lineWidth += float(run.fontSize) * 0.55f;
        }
    }
    width = std::max(width, lineWidth);
    // The last line has no newline to add its height, so it is added here; empty text stays at
    // height 0.
    if (lineHeight > 0) height += lineHeight * 1.15f * lineSpacing;
    return {width, height};
}

} // namespace

void Text::SetMeasure(Measure m) { measure = std::move(m); }

const std::vector<TextRun>& Text::runs() const {
    // Any new field that affects the runs must join this comparison and the copies below, or stale
    // runs are returned.
    if (runsText_ != text || runsColor_ != color || runsSize_ != fontSize || runsRich_ != supportRichText) {
        runsText_ = text;
        runsColor_ = color;
        runsSize_ = fontSize;
        runsRich_ = supportRichText;
        if (supportRichText) runs_ = RichText::Parse(text, color, fontSize);
        else if (text.empty()) runs_.clear();
        else runs_ = {TextRun{text, color, fontSize}};
    }
    return runs_;
}

glm::vec2 Text::preferredSize() const {
    return measure ? measure(runs(), lineSpacing) : EstimateSize(runs(), lineSpacing);
}

} // namespace korvath
