#pragma once
// Tower_Arrow: one arrow loosed by a tower. It flies for at most two seconds
// and vanishes when it meets a unit of the other side or the battle ground.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class Collider;

class Tower_Arrow : public Behaviour {
public:
    Ref<GameObject> arrowOwner;  // the tower, set when the arrow is spawned
    std::string archerTag;       // the owner's tag, taken on the first frame

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(auto&) {}
};

} // namespace korvath
