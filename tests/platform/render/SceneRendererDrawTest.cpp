// The renderer on a real (offscreen) GL context: a red box and a blue sphere
// in front of the camera come out in their colours where they should, the
// backdrop elsewhere; portraits render a model onto a transparent square.
// Skipped when no context can be made.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelPortraits.h"
#include "platform/render/SceneRenderer.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Draws small scenes through the renderer, reads the frame back as bytes and judges single pixels
// by loose colour rules instead of comparing whole pictures. The fixture opens the display before
// it starts the renderer and closes them in reverse. A test makes a camera and meshes, calls Frame
// to draw and fill the pixel buffer, and then uses At to look up the pixel under a world point.
// The portrait test skips the scene and reads the portrait's texture straight from GL.
constexpr int kWidth = 160, kHeight = 120;
const glm::vec4 kBackdrop{0.07f, 0.08f, 0.10f, 1.0f};

// Holds ints rather than bytes, so that doubling a channel or subtracting two of them cannot wrap.
struct Pixel {
    int r, g, b, a;
};

class SceneRendererDrawTest : public test::WorldTest {
protected:
    void SetUp() override {
        // Without a display server SDL is told to use its offscreen driver. The last argument, 0,
        // leaves a driver already chosen in the environment as it is.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        DisplayOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.vsync = false;
        options.clearColor = kBackdrop;
        // GoogleTest still calls TearDown after a skip or a failed ASSERT here, so the Shutdown
        // and Close calls must cope with things that were never started.
        if (!display_.Open(options)) GTEST_SKIP() << "no OpenGL context here";
        // The size is read back rather than assumed to be the one asked for; rendering and pixel
        // lookup both use this value.
        size_ = display_.Size();
        Screen::SetSize(size_.x, size_.y);
        ASSERT_TRUE(renderer_.Init());
    }
    // GL objects have to be released while their context still exists, so the display is closed
    // last.
    void TearDown() override {
        portraits_.Shutdown();
        renderer_.Shutdown();
        display_.Close();
    }

    // Stands 6 m back on z and looks along +z, so objects around the origin are in view and a
    // smaller z is nearer to the eye.
    Camera& MakeCamera() {
        GameObject& eye = GameObject::Create("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 0, -6});
        return eye.AddComponent<Camera>();
    }
    MeshRenderer& Make(const char* mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 color) {
        GameObject& o = GameObject::Create(mesh);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.color = color;
        return r;
    }
    // The pixel under a world point, from the picture read back.
    Pixel At(const Camera& camera, glm::vec3 world) const {
        glm::vec3 s = camera.WorldToScreenPoint(world);
        // Screen y counts up from the bottom while the picture is stored top row first, so the row
        // is flipped: in a picture 120 high, y = 30 is row 89. The point must project inside the
        // picture, as the index is used unchecked.
        int x = int(s.x), y = size_.y - 1 - int(s.y);
        const uint8_t* p = &pixels_[(size_t(y) * size_t(size_.x) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Must run before At, which reads the buffer filled here. A failed ASSERT in this helper
    // leaves only the helper, not the test that called it.
    void Frame() {
        display_.BeginFrame();
        renderer_.Render(size_);
        int w = 0, h = 0;
        ASSERT_TRUE(display_.ReadPixels(pixels_, w, h));
    }

    Display display_;
    SceneRenderer renderer_;
    ModelPortraits portraits_;
    glm::ivec2 size_{};
    std::vector<uint8_t> pixels_;
};

// Compares channels with each other rather than with a fixed colour, since lighting changes the
// brightness: (100, 40, 40) passes, (100, 60, 40) does not.
bool Reddish(Pixel p) { return p.r > 70 && p.r > 2 * p.g && p.r > 2 * p.b; }
// Green needs only a margin of 20, because the blues drawn here contain some green: (40, 80, 130)
// passes, though blue is not twice green.
bool Bluish(Pixel p) { return p.b > 70 && p.b > 2 * p.r && p.b > p.g + 20; }
// Truncating 0.07 * 255 = 17.85 gives 17 where the framebuffer may hold 18; the tolerance of 2
// absorbs such rounding.
bool Backdrop(Pixel p) {
    return std::abs(p.r - int(kBackdrop.r * 255)) <= 2 && std::abs(p.g - int(kBackdrop.g * 255)) <= 2 &&
           std::abs(p.b - int(kBackdrop.b * 255)) <= 2;
}

TEST_F(SceneRendererDrawTest, ABoxAndASphereShowInTheirColoursOverTheBackdrop) {
    Camera& camera = MakeCamera();
    // Spans x from -1.9 to -0.7 and the sphere from 0.5 to 2.1, which leaves the gap where the
    // origin must show the backdrop.
    Make("Box", {-1.3f, 0, 0}, {1.2f, 1.2f, 1.2f}, {1, 0, 0, 1});
    // Squashed: its lit side must stay lit under non-uniform scale.
    Make("Sphere", {1.3f, 0, 0}, {1.6f, 1.2f, 1.2f}, {0.1f, 0.2f, 1, 1});
    Frame();

    EXPECT_EQ(renderer_.stats().instances, 2);
    EXPECT_EQ(renderer_.stats().culled, 0);
    EXPECT_GT(renderer_.stats().drawCalls, 0);
    EXPECT_TRUE(Reddish(At(camera, {-1.3f, 0, 0})));
    EXPECT_TRUE(Bluish(At(camera, {1.3f, 0, 0})));
    // The point lies just inside the sphere: 0.4 and 0.3 against half sizes of 0.6 give 0.44 +
    // 0.25 = 0.69, below 1. Its pixel therefore falls on the upper part.
    EXPECT_TRUE(Bluish(At(camera, {1.3f, 0.4f, -0.3f}))) << "the sphere's upper side, towards the light";
    for (glm::vec3 empty : {glm::vec3(0, 2, 0), glm::vec3(-3, -1.8f, 0), glm::vec3(3, 1.8f, 0), glm::vec3(0, 0, 0)})
        EXPECT_TRUE(Backdrop(At(camera, empty))) << empty.x << ", " << empty.y;
}

TEST_F(SceneRendererDrawTest, AHiddenObjectAndADisabledRendererLeaveTheBackdrop) {
    Camera& camera = MakeCamera();
    // Two separate switches: here the whole object is inactive, below only the renderer component
    // is off.
    Make("Box", {-1.3f, 0, 0}, {1, 1, 1}, {1, 0, 0, 1}).gameObject().SetActive(false);
    Make("Sphere", {1.3f, 0, 0}, {1, 1, 1}, {0, 0, 1, 1}).SetEnabled(false);
    Frame();
    EXPECT_TRUE(Backdrop(At(camera, {-1.3f, 0, 0})));
    EXPECT_TRUE(Backdrop(At(camera, {1.3f, 0, 0})));
}

TEST_F(SceneRendererDrawTest, AnAtmosphereDrawsSkyAndPlainAndHazesWhatIsFar) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 1, -6});
    Atmosphere& air = GameObject::Create("Map").AddComponent<Atmosphere>();
    air.zenithColor = {0.1f, 0.2f, 0.8f, 1};
    air.horizonColor = {0.9f, 0.9f, 0.9f, 1};
    air.groundColor = {0.1f, 0.6f, 0.1f, 1};
    air.fogStart = 20;
    air.fogEnd = 60;
    Make("Box", {-1.3f, 1, 0}, {1, 1, 1}, {1, 0, 0, 1});
    // Its front face is at z = 149.5, about 155 m from the eye and far beyond fogEnd at 60, so
    // none of its red may be left.
    Make("Box", {0, 6, 150}, {30, 30, 1}, {1, 0, 0, 1});  // past the haze
    Frame();

    // The horizon's 0.9 comes to about 229 of 255, so 200 leaves some room while a red or blue
    // pixel still fails.
    auto pale = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    // The high ray climbs 46 m over 100 m, about 25 degrees, and passes above the far box; the
    // plain is sampled looking down, about 6 m ahead.
    const Pixel high = At(camera, {0, 47, 94}), horizon = At(camera, {2, 4, 1000}), plain = At(camera, {0, -0.05f, 0});
    EXPECT_TRUE(high.b > high.r + 60) << "towards the zenith the sky is the zenith's blue";
    EXPECT_TRUE(pale(horizon)) << "at the horizon the horizon's colour";
    EXPECT_TRUE(plain.g > plain.r + 40 && plain.g > plain.b + 40) << "the plain near the eye in its own colour";
    EXPECT_TRUE(Reddish(At(camera, {-1.3f, 1, 0}))) << "near things keep their colour";
    // Sampled just in front of the far box's face at 149.5.
    EXPECT_TRUE(pale(At(camera, {0, 6, 149.4f}))) << "far things sink into the haze";
}

TEST_F(SceneRendererDrawTest, APortraitIsTheModelOnATransparentSquareMadeOnce) {
    std::string error;
    auto model = ModelData::Parse(nlohmann::json::parse(R"({"name": "Bust", "parts": [
        {"name": "body", "shape": "box", "size": [0.6, 1.0, 0.4], "color": "primary"},
        {"name": "head", "parent": "body", "shape": "sphere", "pivot": [0, 0.75, 0], "size": [0.45, 0.45, 0.45],
         "color": "secondary"}]})"),
                                  error);
    ASSERT_TRUE(model) << error;
    ModelLibrary::Current().Add("Bust", *model);
    ASSERT_TRUE(portraits_.Init());

    const uint32_t texture = portraits_.Texture("Bust", 64);
    ASSERT_NE(texture, 0u);
    // Asking again for the same model and size returns the same texture instead of drawing
    // another; the size is part of the key, and an unknown model gives 0.
    EXPECT_EQ(portraits_.Texture("Bust", 64), texture);
    EXPECT_NE(portraits_.Texture("Bust", 32), texture);
    EXPECT_EQ(portraits_.Texture("NoSuchModel", 64), 0u);

    // The texture's pixels, bottom row first.
    auto read = [](uint32_t name) {
        // A texture cannot be read directly with glReadPixels, so it is attached to a temporary
        // framebuffer. The size is fixed at 64, so pass only textures made at that size.
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        std::vector<uint8_t> rgba(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        std::vector<Pixel> pixels;
        for (size_t i = 0; i < rgba.size(); i += 4) pixels.push_back(Pixel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
        return pixels;
    };
    const std::vector<Pixel> player = read(texture);
    // Indexed as row * 64 + column: one pixel in from two opposite corners, which the model must
    // leave fully transparent.
    EXPECT_EQ(player[size_t(1 * 64 + 1)].a, 0) << "corner";
    EXPECT_EQ(player[size_t(62 * 64 + 62)].a, 0) << "corner";
    // Counts fully opaque pixels only, so half-covered edges with mixed colours cannot affect the
    // result.
    auto count = [](const std::vector<Pixel>& pixels, bool (*colour)(Pixel)) {
        return std::count_if(pixels.begin(), pixels.end(), [&](Pixel p) { return p.a == 255 && colour(p); });
    };
    const auto opaque = std::count_if(player.begin(), player.end(), [](Pixel p) { return p.a == 255; });
    // A tenth of 4096 pixels is 409; the colour checks ask for a twentieth, 204, since the head
    // and shading take their share.
    EXPECT_GT(opaque, 64 * 64 / 10) << "the model fills a fair part of the square";
    EXPECT_GT(count(player, Bluish), 64 * 64 / 20) << "in the player's primary colour";
    EXPECT_EQ(count(player, Reddish), 0);

    // An enemy's portrait is its own picture, in the enemy's colours.
    const Material enemy{"enemy", {0.8f, 0.16f, 0.14f, 1}, {0.2f, 0.18f, 0.16f, 1}};
    const uint32_t red = portraits_.Texture("Bust", 64, &enemy);
    ASSERT_NE(red, 0u);
    EXPECT_NE(red, texture);
    // The material is part of the key too: the same enemy gets its texture back, distinct from the
    // one in the player's colours.
    EXPECT_EQ(portraits_.Texture("Bust", 64, &enemy), red);
    const std::vector<Pixel> enemyPixels = read(red);
    EXPECT_GT(count(enemyPixels, Reddish), 64 * 64 / 20);
    EXPECT_EQ(count(enemyPixels, Bluish), 0);
}

} // namespace
} // namespace korvath
