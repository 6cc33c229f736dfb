/*
 * Checks how marked-up label text is split into runs of one colour and size, first through the
 * parser alone and then through a Text component, which supplies its own colour and size as the
 * starting look.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

TEST(RichText, NestedColourAndSizeMakeOneRunPerLook) {
    // Closing a tag returns to the look around it: after the size tag ends, "!" is back at 20 but
    // still red, because the colour tag is open.
    auto runs = RichText::Parse("Lv <color=#FF0000>10 <size=50>MAX</size>!</color><color=#00FF00>ok</color>", kWhite, 20);
    std::vector<TextRun> expected = {
        {"Lv ", kWhite, 20}, {"10 ", kRed, 20}, {"MAX", kRed, 50}, {"!", kRed, 20}, {"ok", kGreen, 20},
    };
    EXPECT_EQ(runs, expected);
}

TEST(RichText, TagsThatAreNotMarkupStayAsWritten) {
    struct Case { const char* text; const char* shown; };
    // Unknown tags, a closing tag without an opener and bad values (five hex digits, a size that
    // is no number) remain literal text and do not split the run.
    for (const Case& c : {Case{"a < b > c", "a < b > c"}, Case{"<b>bold</b>", "<b>bold</b>"},
                          Case{"x</color>y", "x</color>y"}, Case{"<color=#12345>z", "<color=#12345>z"},
                          Case{"<size=abc>z</size>", "<size=abc>z</size>"}, Case{"open <", "open <"}}) {
        auto runs = RichText::Parse(c.text, kWhite, 14);
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].text, c.shown);
        EXPECT_EQ(runs[0].color, kWhite);
    }
}

TEST(RichText, OpenTagsRunToTheEndAndColoursKeepTheLabelsAlphaUnlessGiven) {
    glm::vec4 faded{1, 1, 1, 0.5f};
    // Six digits leave the label's alpha of 0.5 in force, while eight digits bring their own.
    auto runs = RichText::Parse("<color=#ED342D>12<color=#5CE9FF80>34", faded, 14);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
    EXPECT_NEAR(runs[0].color.r, 0xED / 255.0f, 1e-6);
    EXPECT_NEAR(runs[1].color.a, 0x80 / 255.0f, 1e-6);
    EXPECT_EQ(RichText::Strip("<size=50>1,234</size> <color=#FFFFFF>gems</color>"), "1,234 gems");
}

class TextTest : public test::WorldTest {};

TEST_F(TextTest, RunsFollowTheTextColourAndSize) {
    Text& t = GameObject::Create("Label").AddComponent<Text>();
    t.text = "<size=30>A</size>B";
    t.fontSize = 10;
    ASSERT_EQ(t.runs().size(), 2u);
    EXPECT_EQ(t.runs()[1].fontSize, 10);
    t.color = kRed;
    // No frame is stepped between the change and the read, so runs() has to reflect the current
    // fields at once.
    t.text = "plain";
    ASSERT_EQ(t.runs().size(), 1u);
    EXPECT_EQ(t.runs()[0].color, kRed);
    t.supportRichText = false;
    t.text = "<size=30>A</size>";
    ASSERT_EQ(t.runs().size(), 1u);
    EXPECT_EQ(t.runs()[0].text, "<size=30>A</size>");
}

} // namespace
} // namespace korvath
