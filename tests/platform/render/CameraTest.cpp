// The camera: which one is main, rays through screen points, and the view and
// projection agreeing with them.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace korvath {
namespace {

// Compares each component within an absolute tolerance. The round trip below passes a wider one,
// as its point lies 50 units from the camera.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public test::WorldTest {
protected:
    // The tag defaults to the one Camera::main() looks for, so a test that needs a single camera
    // gets a main one without asking.
    Camera& MakeCamera(const char* name, const char* tag = "MainCamera") {
        GameObject& o = GameObject::Create(name);
        o.tag = tag;
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Minimap", "Untagged");
    Camera& off = MakeCamera("Off");
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    // Off was made before First and carries the right tag, so it would win if disabled cameras
    // counted. Minimap is older still and loses by its tag alone.
    off.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    // Switching off the whole object, with the component still enabled, must also take the camera
    // out of the running.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
}

TEST_F(CameraTest, RaysThroughTheCentreAndCornersOfAnUnrotatedCamera) {
    Screen::SetSize(1280, 720);
    Camera& camera = MakeCamera("Main");
    camera.transform().SetPosition({1, 2, 3});
    const float ty = std::tan(glm::radians(30.0f));  // half of the 60 degree view
    // Half the width of the view at depth 1 is half its height times the aspect: 0.577 * 1280 /
    // 720 is about 1.026.
    const float tx = ty * 1280.0f / 720.0f;
    // Pixels count from the bottom left. Pixel (320, 540) is a quarter of the way across and three
    // quarters up, which is -0.5 and +0.5 of the half extents, hence -tx / 2 and ty / 2.
    struct Case {
        glm::vec2 pixel;
        glm::vec3 direction;  // unnormalised, depth 1
    } cases[] = {
        {{640, 360}, {0, 0, 1}},
        {{0, 0}, {-tx, -ty, 1}},
        {{1280, 720}, {tx, ty, 1}},
        {{1280, 0}, {tx, -ty, 1}},
        {{320, 540}, {-tx / 2, ty / 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel.x << "," << c.pixel.y);
        // The camera is not rotated, so directions in its space are world directions. The origin
        // check below needs the unnormalised direction: with depth 1, multiplying by nearClipPlane
        // lands on the near plane, off the centre too.
        Ray ray = camera.ScreenPointToRay(c.pixel);
        ExpectNear(ray.direction, glm::normalize(c.direction));
        // The ray starts on the near plane.
        ExpectNear(ray.origin, glm::vec3(1, 2, 3) + c.direction * camera.nearClipPlane);
    }
}

TEST_F(CameraTest, ATiltedCameraLooksAtItsTargetThroughTheScreenCentre) {
    Screen::SetSize(800, 600);
    Camera& camera = MakeCamera("Main");
    camera.transform().SetPosition({5, 20, -15});
    camera.transform().LookAt(glm::vec3(2, 0, 4));
    Ray centre = camera.ScreenPointToRay({400, 300});
    ExpectNear(centre.direction, glm::normalize(glm::vec3(2, 0, 4) - glm::vec3(5, 20, -15)));

    // Screen x follows the camera's right and y its up.
    Ray right = camera.ScreenPointToRay({800, 300});
    Ray up = camera.ScreenPointToRay({400, 600});
    // The centre ray is at right angles to right and up, so each dot product is the sine of the
    // angle to the edge ray: about 0.61 sideways and 0.5 upwards, well clear of 0.1.
    EXPECT_GT(glm::dot(right.direction - centre.direction, camera.transform().right()), 0.1f);
    EXPECT_GT(glm::dot(up.direction - centre.direction, camera.transform().up()), 0.1f);

    // Round trips between rays, screen points and world points.
    for (glm::vec2 pixel : {glm::vec2(400, 300), glm::vec2(0, 0), glm::vec2(800, 600), glm::vec2(123, 456)}) {
        SCOPED_TRACE(testing::Message() << "pixel " << pixel.x << "," << pixel.y);
        Ray ray = camera.ScreenPointToRay(pixel);
        glm::vec3 far = ray.GetPoint(50);
        // The z of the result is the depth, which ScreenToWorldPoint needs to get back to this
        // same point and not just to its ray.
        glm::vec3 screen = camera.WorldToScreenPoint(far);
        EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
        EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
        EXPECT_GT(screen.z, 0);
        ExpectNear(camera.ScreenToWorldPoint(screen), far, 1e-3f);

        // The renderer's matrices put the same point at the same place.
        glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(far, 1);
        // The perspective divide gives -1 to 1 across the view. Adding 1, halving and multiplying
        // by the screen size turns that into pixels, so 0 becomes 400 across.
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 800, pixel.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 600, pixel.y, 1e-2f);
        EXPECT_GT(clip.z / clip.w, -1);
        EXPECT_LT(clip.z / clip.w, 1);
    }
}

TEST_F(CameraTest, DepthRunsFromNearToFarPlaneAndBehindIsNegative) {
    Camera& camera = MakeCamera("Main");
    // A quarter turn about y takes forward from +z to +x, so the x of a point on that axis is its
    // depth.
    camera.transform().SetEulerAngles({0, 90, 0});  // looking along +x
    // The aspect is passed in, so this part does not depend on the screen size. It scales x only
    // and leaves depth alone.
    glm::mat4 viewProjection = camera.projectionMatrix(1.5f) * camera.worldToCameraMatrix();
    glm::vec4 nearPoint = viewProjection * glm::vec4(camera.nearClipPlane, 0, 0, 1);
    glm::vec4 farPoint = viewProjection * glm::vec4(camera.farClipPlane, 0, 0, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint({7, 0, 0}).z, 7, 1e-4f);
    EXPECT_NEAR(camera.WorldToScreenPoint({-7, 0, 0}).z, -7, 1e-4f);
}

} // namespace
} // namespace korvath
