#pragma once
// DailyLevel_TriggerNPC: a volume of a daily map that wakes a non-player
// character the first time an allied unit walks into it.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace korvath {

class NPCAI;

class DailyLevel_TriggerNPC : public Behaviour {
public:
    Ref<NPCAI> npcAI;
    bool hit = false;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(auto& f) { f("npcAI", &DailyLevel_TriggerNPC::npcAI); }
};

} // namespace korvath
