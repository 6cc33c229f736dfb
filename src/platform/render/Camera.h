#pragma once
// Camera: the eye the 3D scene is seen through. Its object's transform places
// it (looking along its forward axis, x right, y up); it turns screen points
// into rays for picking and gives the view and perspective projection the
// renderer draws with.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/Ray.h"

namespace korvath {

class Camera : public Behaviour {
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The first enabled camera on an active object tagged "MainCamera", in
    // creation order; null when there is none.
    static Camera* main();

    // Screen width over height (Screen's size).
    static float screenAspect();

    // The ray from the near plane through a screen point (pixels, origin
    // bottom-left, y up); its direction is normalised.
    Ray ScreenPointToRay(glm::vec2 screenPixels) const;
    // Screen pixels (origin bottom-left) of a world point in x and y, and its
    // distance in front of the camera along the forward axis in z (negative
    // behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    // The world point at screen pixels x, y and distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;

    // Left-handed perspective: camera space +z forward to clip space, depth -1..1.
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 projectionMatrix() const { return projectionMatrix(screenAspect()); }
    // World to camera space (x right, y up, z forward), ignoring the object's scale.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;

    static void Describe(auto& f) {
        f("fieldOfView", &Camera::fieldOfView);
        f("nearClipPlane", &Camera::nearClipPlane);
        f("farClipPlane", &Camera::farClipPlane);
    }
};

} // namespace korvath
