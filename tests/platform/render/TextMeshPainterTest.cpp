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

} // namespace
} // namespace korvath
