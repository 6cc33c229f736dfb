#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/FontSet.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/TextMeshPainter.h"
#include "platform/text/TextMesh.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// The corners (x0, y0, x1, y1) of the opaque vertices of one colour, and how many there are.
struct Seen {
    glm::vec4 bounds{1e9f, 1e9f, -1e9f, -1e9f};
    int vertices = 0;
    int firstIndex = -1;
};

Seen Look(glm::vec3 rgb) {
    Seen s;
    int index = 0;
    for (const auto& c : ImGuiLayer::BackgroundCommands())
        for (const auto& v : c.vertices) {
            if (v.color.a > 0.5f && glm::all(glm::lessThan(glm::abs(glm::vec3(v.color) - rgb), glm::vec3(0.02f)))) {
                s.bounds = {glm::min(glm::vec2(s.bounds), v.position), glm::max(glm::vec2(s.bounds.z, s.bounds.w), v.position)};
                if (s.firstIndex < 0) s.firstIndex = index;
                ++s.vertices;
            }
            ++index;
        }
    return s;
}

class TextMeshPainterTest : public test::WorldTest {
protected:
    TextMeshPainterTest() {
        layer_.InitHeadless();
        GameObject& eye = GameObject::Create("Camera");
        eye.tag = "MainCamera";
        eye.AddComponent<Camera>();
    }
    TextMesh& Label(glm::vec3 at, glm::vec3 rgb, const char* text = "123") {
        TextMesh& mesh = GameObject::Create("Damage").AddComponent<TextMesh>();
        mesh.transform().SetPosition(at);
        mesh.text = text;
        mesh.color = glm::vec4(rgb, 1);
        return mesh;
    }
    void Paint() {
        layer_.NewFrame({1280, 720});
        painter_.Paint({1280, 720});
    }
    ImGuiLayer layer_;
    TextMeshPainter painter_;
};

TEST_F(TextMeshPainterTest, LabelsStandWhereTheCameraSeesThemAndShrinkWithDistance) {
    if (!FontSet::Shared().loaded()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    painter_.maximumScreenFraction = 1;  // these labels are far larger than the cap allows
    Label({0, 0, 10}, {1, 0, 0});
    Label({0, 0, 20}, {0, 1, 0});
    Label({0, 0, -10}, {0, 0, 1});  // behind the camera
    Paint();
    const Seen near = Look({1, 0, 0}), far = Look({0, 1, 0});
    ASSERT_GT(near.vertices, 0);
    ASSERT_GT(far.vertices, 0);
    EXPECT_EQ(Look({0, 0, 1}).vertices, 0);
    // Centred on the middle of the screen.
    EXPECT_NEAR(0.5f * (near.bounds.x + near.bounds.z), 640, 3);
    EXPECT_NEAR(0.5f * (near.bounds.y + near.bounds.w), 360, 4);
    // Twice as far, half as wide; and painted first, so the nearer one covers it.
    EXPECT_NEAR(far.bounds.z - far.bounds.x, 0.5f * (near.bounds.z - near.bounds.x), 3);
    EXPECT_LT(far.firstIndex, near.firstIndex);
    // 1.6 world units of letters at 10 m under a 60 degree view: about 1.6 / 11.5 of 720 pixels per em.
    const float em = 1.6f * 360 / (10 * std::tan(glm::radians(30.0f)));
    // The glyphs' ink spans their advance less the side bearings.
    const float advance = FontSet::Shared().Width("123", em, true);
    EXPECT_LE(near.bounds.z - near.bounds.x, advance);
    EXPECT_GE(near.bounds.z - near.bounds.x, 0.85f * advance);
}

TEST_F(TextMeshPainterTest, MarkupColoursItsRunsAndHiddenLabelsAreSkipped) {
    TextMesh& marked = Label({0, 0, 10}, {1, 1, 1}, "<color=#FFFF00>-12</color>");
    TextMesh& hidden = Label({0, 1, 10}, {0, 1, 1}, "7");
    hidden.SetEnabled(false);
    Paint();
    EXPECT_GT(Look({1, 1, 0}).vertices, 0);
    EXPECT_EQ(Look({0, 1, 1}).vertices, 0);
    marked.richText = false;
    layer_.Render();
    Paint();
    EXPECT_EQ(Look({1, 1, 0}).vertices, 0);  // shown as written, in the label's own white
    EXPECT_GT(Look({1, 1, 1}).vertices, 0);
}

TEST(TextMeshPainterSize, LettersShrinkWithDistanceUpToTheScreenCap) {
    struct Case {
        float worldEm, depth, viewportHeight, pixels;
    };
    // A focal length of 600 pixels; the cap is 3 % of the viewport's height.
    const Case cases[] = {
        {1.0f, 60, 720, 10},        // far: perspective alone
        {1.0f, 30, 720, 20},        // twice as near, twice as tall
        {1.0f, 10, 720, 21.6f},     // near: capped at 3 % of 720
        {3.84f, 30, 720, 21.6f},    // a big label at battle distance
        {3.84f, 30, 2340, 70.2f},   // portrait: the cap follows the taller screen
        {1.0f, 0, 720, 0},          // on the eye: nothing
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TextMeshPainter::LetterPixels(c.worldEm, 600, c.depth, c.viewportHeight, 0.03f), c.pixels, 1e-3f)
            << c.worldEm << " m at " << c.depth << " m on " << c.viewportHeight;
}

TEST(TextMeshPainterSeparate, OverlappingLabelsStackUpwardAndOthersStay) {
    using Box = TextMeshPainter::Box;
    std::vector<Box> boxes = {
        {{100, 100}, {160, 120}},  // first: stays
        {{110, 105}, {170, 125}},  // overlaps the first: lifted over it
        {{120, 110}, {180, 130}},  // overlaps both: lifted over the lifted second
        {{300, 100}, {360, 120}},  // apart: stays
        {{160, 100}, {220, 120}},  // touches the first's edge only: stays
    };
    TextMeshPainter::Separate(boxes);
    EXPECT_EQ(boxes[0].min, glm::vec2(100, 100));
    EXPECT_EQ(boxes[1].max.y, 100);
    EXPECT_EQ(boxes[2].max.y, boxes[1].min.y);
    EXPECT_EQ(boxes[3].min, glm::vec2(300, 100));
    EXPECT_EQ(boxes[4].min, glm::vec2(160, 100));
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_FLOAT_EQ(boxes[i].max.y - boxes[i].min.y, 20) << i;  // moved, never resized
        for (size_t j = 0; j < i; ++j) {
            const bool overlap = boxes[i].min.x < boxes[j].max.x && boxes[j].min.x < boxes[i].max.x &&
                                 boxes[i].min.y < boxes[j].max.y && boxes[j].min.y < boxes[i].max.y;
            EXPECT_FALSE(overlap) << i << " over " << j;
        }
    }
}

TEST_F(TextMeshPainterTest, ANearLabelIsCappedAtThreePercentOfTheScreen) {
    if (!FontSet::Shared().loaded()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Label({0, 0, 3}, {1, 0, 0}, "8");
    Paint();
    const Seen seen = Look({1, 0, 0});
    ASSERT_GT(seen.vertices, 0);
    // A digit's ink is under one em tall: at most 3 % of 720 pixels.
    EXPECT_LE(seen.bounds.w - seen.bounds.y, 0.03f * 720);
    EXPECT_GE(seen.bounds.w - seen.bounds.y, 0.4f * 0.03f * 720);
}

} // namespace
} // namespace korvath
