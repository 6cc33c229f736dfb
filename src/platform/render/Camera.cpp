/*
 * Converts between world, camera and screen space from the object's position and rotation, the
 * field of view and Screen's current size. The point conversions share one model: a pixel becomes
 * -1..1 coordinates, which times the half view and the depth give camera-space x and y;
 * WorldToScreenPoint runs the same steps backwards. They do not go through projectionMatrix, so a
 * change to the projection has to be made in both places.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/input/Screen.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(Camera);

namespace {

// Half extents of the view at one unit in front of the camera.
glm::vec2 HalfViewAtUnitDepth(float fieldOfView, float aspect) {
    // A field of 60 degrees gives a half height of tan 30 = 0.577, and at 16:9 a half width of
    // 1.026.
    float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

} // namespace

Camera* Camera::main() {
    for (Camera* camera : GameObject::FindObjectsOfType<Camera>())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

float Camera::screenAspect() { return float(Screen::width()) / float(Screen::height()); }

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    glm::mat4 m = glm::mat4_cast(t.rotation());
    m[3] = glm::vec4(t.position(), 1);
    return m;
}

glm::mat4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    glm::vec2 size = Screen::size();
    glm::vec2 ndc = glm::vec2(screenPoint) / size * 2.0f - 1.0f;
    glm::vec2 half = HalfViewAtUnitDepth(fieldOfView, size.x / size.y);
    glm::vec3 local(ndc * half * screenPoint.z, screenPoint.z);
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(local, 1));
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPixels) const {
    glm::vec2 size = Screen::size();
    glm::vec2 ndc = screenPixels / size * 2.0f - 1.0f;
    glm::vec2 half = HalfViewAtUnitDepth(fieldOfView, size.x / size.y);
    glm::vec3 local(ndc * half, 1);  // a point at depth 1
    glm::mat4 toWorld = cameraToWorldMatrix();
    Ray ray;
    // With w = 1 the point takes on the camera's position and lands on the near plane; the
    // direction below has w = 0, so it is only rotated.
    ray.origin = glm::vec3(toWorld * glm::vec4(local * nearClipPlane, 1));
    ray.direction = glm::normalize(glm::vec3(toWorld * glm::vec4(local, 0)));
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    glm::vec3 local = glm::vec3(worldToCameraMatrix() * glm::vec4(worldPoint, 1));
    glm::vec2 size = Screen::size();
    glm::vec2 half = HalfViewAtUnitDepth(fieldOfView, size.x / size.y);
    // On the camera's plane a point has no screen position; keep it finite.
    float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    // Depth keeps its sign, so a point behind the camera comes out mirrored through the screen's
    // centre; check the returned z before using x and y.
    glm::vec2 ndc = glm::vec2(local) / (half * depth);
    return {(ndc + 1.0f) * 0.5f * size, local.z};
}

} // namespace korvath
