#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/FontSet.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/UIPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITestFixture.h"

namespace korvath {
namespace {

using Commands = std::vector<ImGuiLayer::DrawnCommand>;

bool SameColour(glm::vec4 a, glm::vec3 rgb) { return glm::all(glm::lessThan(glm::abs(glm::vec3(a) - rgb), glm::vec3(0.02f))); }

// Corners (x0, y0, x1, y1) of the opaque vertices of one colour.
glm::vec4 Bounds(const Commands& commands, glm::vec3 rgb) {
    glm::vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : commands)
        for (const auto& v : c.vertices)
            if (v.color.a > 0.5f && SameColour(v.color, rgb)) b = {glm::min(glm::vec2(b), v.position), glm::max(glm::vec2(b.z, b.w), v.position)};
    return b;
}

// Screen area covered by the opaque triangles of one colour.
float Area(const Commands& commands, glm::vec3 rgb) {
    float area = 0;
    for (const auto& c : commands)
        for (size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
            const auto &a = c.vertices[i], &b = c.vertices[i + 1], &d = c.vertices[i + 2];
            if (a.color.a < 0.5f || b.color.a < 0.5f || d.color.a < 0.5f || !SameColour(a.color, rgb)) continue;
            const glm::vec2 u = b.position - a.position, w = d.position - a.position;
            area += 0.5f * std::abs(u.x * w.y - u.y * w.x);
        }
    return area;
}

// The index of the first vertex of a colour over all commands, or -1.
int FirstVertexOf(const Commands& commands, glm::vec3 rgb) {
    int index = 0;
    for (const auto& c : commands)
        for (const auto& v : c.vertices) {
            if (v.color.a > 0.5f && SameColour(v.color, rgb)) return index;
            ++index;
        }
    return -1;
}

// The first command drawing a colour, or -1.
int FirstCommandOf(const Commands& commands, glm::vec3 rgb) {
    for (size_t i = 0; i < commands.size(); ++i)
        for (const auto& v : commands[i].vertices)
            if (v.color.a > 0.5f && SameColour(v.color, rgb)) return int(i);
    return -1;
}

void ExpectBounds(glm::vec4 got, glm::vec4 want, float slack, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], slack) << what << " corner value " << i;
}

constexpr glm::vec3 kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kYellow{1, 1, 0};

class UIPainterTest : public test::UITest {
protected:
    // Sprites from the empty data folder: only those a test adds exist.
    UIPainterTest() : painter_(data_.path()) { layer_.InitHeadless(); }

    Image& Colored(const std::string& name, Transform* parent, glm::vec2 position, glm::vec2 size, glm::vec3 rgb) {
        Image& image = Panel(name, parent, position, size);
        image.color = glm::vec4(rgb, 1);
        return image;
    }
    // One frame: layout, then the painter on a fresh ImGui frame.
    Commands Paint(glm::ivec2 screen = {1280, 720}) {
        Screen::SetSize(screen.x, screen.y);
        Frames(1);
        layer_.NewFrame(screen);
        painter_.Paint(screen);
        Commands out = ImGuiLayer::BackgroundCommands();
        layer_.Render();
        return out;
    }

    ImGuiLayer layer_;
    UIPainter painter_;
};

TEST_F(UIPainterTest, ImagesLandWhereTheLayoutPutThemWithTheYAxisFlippedInCanvasOrder) {
    // 200 x 100 centred at (200, 570) from the bottom-left: rows 100..200 from the top.
    Colored("Low", nullptr, {-440, 210}, {200, 100}, kRed);
    Image& tinted = Colored("Tinted", nullptr, {0, -300}, {100, 50}, kGreen);
    tinted.SetTint({0.5f, 0.5f, 0.5f, 1});
    // A later canvas with a lower sorting order is painted underneath.
    RectTransform& under = RectTransform::Create("Under");
    under.gameObject().AddComponent<Canvas>().sortingOrder = -1;
    Colored("Backdrop", &under.transform(), {0, 0}, {1280, 720}, kBlue);

    const Commands drawn = Paint();
    ExpectBounds(Bounds(drawn, kRed), {100, 100, 300, 200}, 0.01f, "red");
    ExpectBounds(Bounds(drawn, {0, 0.5f, 0}), {590, 635, 690, 685}, 0.01f, "tinted green");
    ASSERT_GE(FirstVertexOf(drawn, kBlue), 0);
    EXPECT_LT(FirstVertexOf(drawn, kBlue), FirstVertexOf(drawn, kRed));

    // The canvas scales with the screen: at 640 x 360 everything halves.
    ExpectBounds(Bounds(Paint({640, 360}), kRed), {50, 50, 150, 100}, 0.01f, "red at half size");
}

TEST_F(UIPainterTest, AMaskClipsWhatIsUnderItAndNothingBesideIt) {
    RectTransform& view = Widget("View", nullptr, {0, 0}, {200, 100});
    view.gameObject().AddComponent<RectMask2D>();
    Colored("Content", &view.transform(), {150, 0}, {300, 300}, kRed);
    Colored("Beside", nullptr, {400, 0}, {50, 50}, kGreen);

    const Commands drawn = Paint();
    const int content = FirstCommandOf(drawn, kRed), beside = FirstCommandOf(drawn, kGreen);
    ASSERT_GE(content, 0);
    ASSERT_GE(beside, 0);
    // The view spans 540..740 across and 310..410 up, so 310..410 down from the top.
    EXPECT_EQ(drawn[size_t(content)].clip, glm::vec4(540, 310, 740, 410));
    EXPECT_EQ(drawn[size_t(beside)].clip, glm::vec4(0, 0, 1280, 720));
}

TEST_F(UIPainterTest, FilledImagesShowOnlyTheirShare) {
    struct Case {
        Image::FillMethod method;
        float amount;
    };
    const Case cases[] = {
        {Image::FillMethod::Radial360, 0.25f}, {Image::FillMethod::Radial360, 0.625f},
        {Image::FillMethod::Radial360, 1.0f},  {Image::FillMethod::Horizontal, 0.3f},
        {Image::FillMethod::Vertical, 0.7f},
    };
    Image& image = Colored("Cooldown", nullptr, {0, 0}, {200, 200}, kYellow);
    image.type = Image::Type::Filled;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        const Commands drawn = Paint();
        const int at = FirstCommandOf(drawn, kYellow);
        ASSERT_GE(at, 0) << c.amount;
        const glm::vec4 clip = drawn[size_t(at)].clip;
        // Bars are cut by the scissor; the cooldown's geometry itself is cut (in eighths
        // of a turn, the swept share of a square is the share of the turn).
        if (c.method == Image::FillMethod::Radial360) {
            EXPECT_NEAR(Area(drawn, kYellow), c.amount * 200 * 200, 40) << c.amount;
        }
        if (c.method == Image::FillMethod::Horizontal) {
            EXPECT_EQ(clip, glm::vec4(540, 260, 540 + 60, 460));
        }
        if (c.method == Image::FillMethod::Vertical) {
            EXPECT_EQ(clip, glm::vec4(540, 460 - 140, 740, 460));
        }
    }
    // A quarter turn from the top, clockwise: the upper-right quarter only.
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillAmount = 0.25f;
    ExpectBounds(Bounds(Paint(), kYellow), {640, 260, 740, 360}, 0.01f, "quarter");
}

TEST_F(UIPainterTest, TextSitsAtItsAlignmentInItsColours) {
    if (!FontSet::Shared().loaded()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    RectTransform& box = Widget("Label", nullptr, {0, 0}, {400, 100});
    Text& text = box.gameObject().AddComponent<Text>();
    text.text = "<color=#FF0000>Red</color><color=#00FF00>Green</color>";
    text.fontSize = 30;
    text.alignment = TextAnchor::MiddleRight;

    const Commands drawn = Paint();
    const glm::vec4 red = Bounds(drawn, kRed), green = Bounds(drawn, kGreen);
    EXPECT_LT(red.z, green.x + 1);
    // Right-aligned in a box spanning 440..840 across and 310..410 down.
    EXPECT_NEAR(green.z, 840, 4);
    EXPECT_GT(red.x, 440 + 100);
    EXPECT_NEAR(0.5f * (green.y + green.w), 360, 6);
    // Glyphs are about as tall as the size.
    EXPECT_NEAR(green.w - green.y, 30, 10);
    // Shadowed: dark glyphs behind, just below and right.
    EXPECT_GT(Area(drawn, {0, 0, 0}), 0);
}

TEST_F(UIPainterTest, ABestFitTextShrinksIntoItsBoxAndTheInkRectSaysWhereItLands) {
    if (!FontSet::Shared().loaded()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    struct Case {
        const char* name;
        const char* text;
        glm::vec2 box;
    };
    // A title whose number is larger than its word, and a hint of three lines' worth.
    const std::vector<Case> cases{
        {"Title", "<color=#FF0000>LEVEL<size=135>26</size></color>", {340, 76}},
        {"Hint",
         "<color=#FF0000>Units placed in the front row meet the enemy first, and the back row waits.</color>",
         {300, 60}},
    };
    for (const Case& c : cases) {
        RectTransform& box = Widget(c.name, nullptr, {0, 0}, c.box);
        Text& text = box.gameObject().AddComponent<Text>();
        text.text = c.text;
        text.fontSize = 100;
        text.alignment = TextAnchor::MiddleCenter;
        Paint();
        const Rect loose = UIPainter::InkRect(text);
        EXPECT_TRUE(loose.height > c.box.y || loose.width > c.box.x) << c.name << " overflows without the fit";

        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 10;
        const Commands drawn = Paint();
        const Rect ink = UIPainter::InkRect(text);
        const Rect frame = box.screenRect();
        EXPECT_GE(ink.xMin(), frame.xMin() - 1) << c.name;
        EXPECT_LE(ink.xMax(), frame.xMax() + 1) << c.name;
        EXPECT_GE(ink.yMin(), frame.yMin() - 1) << c.name;
        EXPECT_LE(ink.yMax(), frame.yMax() + 1) << c.name;
        EXPECT_GT(ink.height, 0.6f * c.box.y) << c.name << " shrinks no more than it must";
        // The glyphs drawn (top-down y) stay inside the ink rectangle (bottom-up y).
        const glm::vec4 glyphs = Bounds(drawn, kRed);
        EXPECT_GE(glyphs.x, ink.xMin() - 2) << c.name;
        EXPECT_LE(glyphs.z, ink.xMax() + 2) << c.name;
        EXPECT_GE(720 - glyphs.w, ink.yMin() - 4) << c.name;
        EXPECT_LE(720 - glyphs.y, ink.yMax() + 4) << c.name;
        box.gameObject().SetActive(false);
    }
}

TEST_F(UIPainterTest, UnknownSpritesShowAPlaceholderAndAreReportedOnce) {
    Image& image = Colored("Icon", nullptr, {0, 0}, {96, 96}, {1, 1, 1});
    image.sprite = "icon/none";
    Commands drawn = Paint();
    drawn = Paint();
    EXPECT_GT(Area(drawn, {0.25f, 0, 0.25f}), 0.5f * 96 * 96);
    int mentions = 0;
    for (const LogLine& line : log_.lines()) mentions += line.text.find("\"icon/none\"") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(UIPainterTest, PortraitsShowTheirPictureOrTheirFallback) {
    SpriteSet::Sprite portrait;
    portrait.kind = SpriteSet::Sprite::Kind::Portrait;
    portrait.mesh = "Mesh_101";
    SpriteSet::Shape badge;
    badge.kind = SpriteSet::Shape::Kind::Circle;
    badge.size = 0.45f;
    badge.fill = {0, 1, 0, 1};
    portrait.fallback = {badge};
    painter_.sprites().Add("unit/101", portrait);
    Image& image = Colored("Face", nullptr, {0, 0}, {100, 100}, {1, 1, 1});
    image.sprite = "unit/101";

    // No source: the badge, a circle of radius 45 px (its opaque core half a pixel in).
    ExpectBounds(Bounds(Paint(), kGreen), {595, 315, 685, 405}, 1.0f, "badge");

    std::vector<std::pair<std::string, int>> asked;
    std::optional<Material> askedTeam;
    uint32_t texture = 0;
    painter_.SetPortraitSource([&](const std::string& mesh, int pixels, const Material* team) {
        asked.emplace_back(mesh, pixels);
        askedTeam = team ? std::optional<Material>(*team) : std::nullopt;
        return texture;
    });
    EXPECT_GT(Area(Paint(), kGreen), 0);  // the source has no picture yet
    texture = 7;
    const Commands drawn = Paint();
    EXPECT_EQ(Area(drawn, kGreen), 0);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), std::make_pair(std::string("Mesh_101"), 128));
    bool textured = false;
    for (const auto& c : drawn) textured = textured || (c.textured && Bounds({c}, {1, 1, 1}) == glm::vec4(590, 310, 690, 410));
    EXPECT_TRUE(textured);
    EXPECT_FALSE(askedTeam) << "an image without team colours asks for the player's";

    // An enemy's portrait asks for its model in the enemy's colours.
    image.portraitColors = Image::TeamColors{{0.8f, 0.16f, 0.14f, 1}, {0.2f, 0.18f, 0.16f, 1}};
    Paint();
    ASSERT_TRUE(askedTeam);
    EXPECT_EQ(askedTeam->primary, glm::vec4(0.8f, 0.16f, 0.14f, 1));
    EXPECT_EQ(askedTeam->secondary, glm::vec4(0.2f, 0.18f, 0.16f, 1));
}

TEST_F(UIPainterTest, NothingIsPaintedOutsideAFrameOrUnderADisabledCanvas) {
    Colored("Red", nullptr, {0, 0}, {100, 100}, kRed);
    Frames(1);
    painter_.Paint({1280, 720});  // no ImGui frame open: nothing to draw into, nothing breaks
    canvas_->SetEnabled(false);
    EXPECT_EQ(FirstCommandOf(Paint(), kRed), -1);
}

} // namespace
} // namespace korvath
