#pragma once
// NavAgent: a unit's walker on the navigation mesh. While enabled it is one
// agent of the world's crowd: it plans a path to its destination, steers
// around other agents and moves its object's transform every frame (after
// Update). While disabled the transform is free (a dynamic rigid body may
// throw it); enabling it again puts it on the mesh where its object stands.
// Field changes take effect at the next crowd update.

#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/nav/NavAvoidance.h"

namespace korvath {

class NavAgent : public Behaviour {
public:
    float speed = 3.5f;            // metres per second at most
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;   // degrees per second of turning towards the velocity
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    // 0 is the most important: the higher the number, the more an agent gives way to others.
    int avoidancePriority = 50;
    NavAvoidance avoidance = NavAvoidance::Low;
    bool updateRotation = true;
    // Holds the agent where it is; its destination is kept for when it goes again.
    bool isStopped = false;

    // Snaps `target` to the nearest point of the mesh and walks there. False
    // (and the old destination kept) when the agent is not on the mesh or the
    // target is nowhere near it.
    bool SetDestination(glm::vec3 target);
    glm::vec3 destination() const;
    bool hasPath() const;
    bool pathPending() const;
    // Along the path, from the agent to its destination; 0 without one.
    float remainingDistance() const;
    void ResetPath();

    glm::vec3 velocity() const;
    // Overrides the current velocity (the crowd then accelerates from it).
    void SetVelocity(glm::vec3 v);
    // Moves by `offset` along the mesh surface, keeping the path.
    void Move(glm::vec3 offset);
    // Puts the agent at the nearest point of the mesh to `position`; false when there is none.
    bool Warp(glm::vec3 position);
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& f) {
        f("speed", &NavAgent::speed);
        f("acceleration", &NavAgent::acceleration);
        f("angularSpeed", &NavAgent::angularSpeed);
        f("radius", &NavAgent::radius);
        f("height", &NavAgent::height);
        f("stoppingDistance", &NavAgent::stoppingDistance);
        f("avoidancePriority", &NavAgent::avoidancePriority);
        f("avoidance", &NavAgent::avoidance);
        f("updateRotation", &NavAgent::updateRotation);
        f("isStopped", &NavAgent::isStopped);
    }
};

} // namespace korvath
