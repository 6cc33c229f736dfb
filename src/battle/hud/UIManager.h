#pragma once
// UIManager: the battle HUD that conducts the battle's phases. For now it
// carries the two flags the battle reads: whether the HUD has started the
// battle, and whether passives may act.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class UIManager : public Behaviour {
public:
    static inline thread_local Ref<UIManager> instance;

    bool battleStart = false;
    bool passiveBuffDelay = false;  // lets passives act

    void Awake() override;

    static void Describe(auto&) {}
};

} // namespace korvath
