/*
 * Measures and arranges text with the shared FontSet and checks the results mostly against the
 * font's own widths and heights, not fixed pixel numbers. Markup is parsed into runs, Arrange
 * places the runs as pieces, and Lines joins the pieces back into rows for comparison. The last
 * fixture installs the same measure for Text, so that ContentSizeFitter sizes labels by it, and
 * removes it afterwards. Tests skip themselves when the fonts are not loaded.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/FontSet.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "../ui/UITestFixture.h"

namespace korvath {
namespace {

const FontSet& Fonts() { return FontSet::Shared(); }

// The size given here applies to text outside a size tag; a tag sets its own.
std::vector<TextRun> Runs(const std::string& markup, int size = 20) { return RichText::Parse(markup, {1, 1, 1, 1}, size); }

// The lines of a layout, rebuilt from its pieces by their rows.
std::vector<std::string> Lines(const FontSet::Layout& layout) {
    // Relies on pieces coming row by row from the top. It suits text of one size only: a small
    // piece after a larger one on the same baseline sits lower and would start a new line here. A
    // blank line has no piece and so leaves no string.
    std::vector<std::string> lines;
    float row = -1;
    for (const FontSet::Piece& p : layout.pieces) {
        if (lines.empty() || p.position.y > row + 0.01f) {
            lines.emplace_back();
            row = p.position.y;
        }
        lines.back() += p.text;
    }
    return lines;
}

class FontSetTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running. TextMeasureTest has another base class, so
    // its test makes the same check itself.
    void SetUp() override {
        if (!Fonts().loaded()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
};

TEST_F(FontSetTest, GlyphWidthsAreTheFontsOwnAndScaleWithTheSize) {
    // An average-width estimate would give these four the same width.
    EXPECT_GT(Fonts().Width("WWWW", 20), 2 * Fonts().Width("iiii", 20));
    EXPECT_GT(Fonts().Width("MANUAL", 20, true), Fonts().Width("MANUAL", 20));
    EXPECT_NEAR(Fonts().Width("Korvath 1,234", 40), 2 * Fonts().Width("Korvath 1,234", 20), 0.02f * Fonts().Width("Korvath 1,234", 40));
    // Sizes are ems: a line is a little taller than its size, as a sans face's ascent plus descent.
    EXPECT_GT(Fonts().LineHeight(20), 21.0f);
    EXPECT_LT(Fonts().LineHeight(20), 25.0f);
    EXPECT_GT(Fonts().Ascent(20), 0.7f * 20);
    EXPECT_LT(Fonts().Ascent(20), Fonts().LineHeight(20));
}

TEST_F(FontSetTest, MarkupRunsKeepTheirOwnSizesOnOneBaseline) {
    const FontSet::Layout layout = Fonts().Arrange(Runs("ab<size=40>CD</size>ef"), 1);
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_NEAR(layout.size.x, Fonts().Width("ab", 20) + Fonts().Width("CD", 40) + Fonts().Width("ef", 20), 0.01f);
    EXPECT_NEAR(layout.size.y, Fonts().LineHeight(40), 0.01f);
    // The small pieces sit lower, so that all three share one baseline.
    for (const FontSet::Piece& p : layout.pieces)
        EXPECT_NEAR(p.position.y + Fonts().Ascent(p.size), Fonts().Ascent(40), 0.01f) << p.text;
    // The second piece starts where the first one ends, with no gap between runs.
    EXPECT_NEAR(layout.pieces[1].position.x, Fonts().Width("ab", 20), 0.01f);
}

TEST_F(FontSetTest, WrappingBreaksAtSpacesThenInsideWordsThatDoNotFit) {
    // Box widths are multiples of a measured word, so the cases do not hang on exact glyph widths.
    const float word = Fonts().Width("battle", 20);
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // Width 0 means no wrapping. A space at a break stays at the end of the upper line. The last
    // case expects two strings although the layout has three lines, because Lines cannot see the
    // blank one.
    const Case cases[] = {
        {"battle battle battle", 0, {"battle battle battle"}},
        {"battle battle battle", word * 2.2f, {"battle battle ", "battle"}},
        {"battle battle battle", word * 1.1f, {"battle ", "battle ", "battle"}},
        {"battle\n\nbattle", word * 3, {"battle", "battle"}},
    };
    for (const Case& c : cases) {
        const FontSet::Layout layout = Fonts().Arrange(Runs(c.text), 1, c.width);
        EXPECT_EQ(Lines(layout), c.lines) << c.text << " in " << c.width;
        if (c.width > 0) {
            EXPECT_LE(layout.size.x, c.width + 0.01f) << c.text;
        }
    }
    // A word wider than the box breaks between letters, each line as full as it can be.
    const FontSet::Layout split = Fonts().Arrange(Runs("battlebattlebattle"), 1, word * 1.6f);
    // The text is three words long and two lines of 1.6 words hold 3.2, so two lines are enough if
    // the first is filled.
    const std::vector<std::string> parts = Lines(split);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0] + parts[1], "battlebattlebattle");
    EXPECT_LE(Fonts().Width(parts[0], 20), word * 1.6f);
    // The first line plus the next letter must overflow the box, or the break came too early.
    EXPECT_GT(Fonts().Width(parts[0] + parts[1].substr(0, 1), 20), word * 1.6f);
    // An empty line between two still takes its height.
    const FontSet::Layout gap = Fonts().Arrange(Runs("battle\n\nbattle"), 1.5f, word * 3);
    // The blank line is counted, so the last piece sits on row 2, two spaced line heights from the
    // top.
    EXPECT_EQ(gap.lines, 3);
    EXPECT_NEAR(gap.size.y, 3 * 1.5f * Fonts().LineHeight(20), 0.01f);
    EXPECT_NEAR(gap.pieces.back().position.y, 2 * 1.5f * Fonts().LineHeight(20), 0.01f);
}

TEST_F(FontSetTest, ShorterLinesAlignInsideTheWidestOne) {
    // The alignment is the share of the spare width put to the left of a short line: with 40
    // spare, 0.5 moves it by 20.
    for (float align : {0.0f, 0.5f, 1.0f}) {
        const FontSet::Layout layout = Fonts().Arrange(Runs("wide line\nab"), 1, 0, align);
        ASSERT_EQ(layout.pieces.size(), 2u);
        const FontSet::Piece& shortLine = layout.pieces[1];
        EXPECT_NEAR(shortLine.position.x, (layout.size.x - shortLine.width) * align, 0.01f) << align;
    }
}

class TextMeasureTest : public test::UITest {
protected:
    // The measure is static state of Text, so it is cleared here to keep it from reaching later
    // tests.
    ~TextMeasureTest() override { Text::SetMeasure(nullptr); }
};

TEST_F(TextMeasureTest, FittedLabelsTakeTheRealWidthOfTheirGlyphs) {
    if (!Fonts().loaded()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    FontSet::InstallTextMeasure();
    // Each label starts as a 10 by 10 box, a size the checks below would not accept, so a passing
    // width must come from the fitter.
    auto label = [&](const char* name, const char* text) -> RectTransform& {
        RectTransform& rt = Widget(name, nullptr, {0, 0}, {10, 10});
        Text& t = rt.gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = 30;
        auto& fitter = rt.gameObject().AddComponent<ContentSizeFitter>();
        fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        return rt;
    };
    RectTransform& wide = label("Wide", "WWWW");
    RectTransform& narrow = label("Narrow", "iiii");
    RectTransform& marked = label("Marked", "ii<size=60>ii</size>");
    // The rects are read only after a frame, in which the fitters apply the preferred sizes.
    Frames(1);
    EXPECT_NEAR(wide.rect().width, Fonts().Width("WWWW", 30), 0.01f);
    EXPECT_NEAR(narrow.rect().width, Fonts().Width("iiii", 30), 0.01f);
    EXPECT_NEAR(marked.rect().width, Fonts().Width("ii", 30) + Fonts().Width("ii", 60), 0.01f);
    EXPECT_NEAR(marked.rect().height, Fonts().LineHeight(60), 0.01f);
}

} // namespace
} // namespace korvath
