/*
 * Sets triggerStart on the linked NPCAI at the first contact with an object tagged "Knight", and
 * ignores later contacts.
 */
#include "battle/stage/DailyLevel_TriggerNPC.h"

#include "battle/units/NPCAI.h"
#include "platform/physics/Collider.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(DailyLevel_TriggerNPC);

void DailyLevel_TriggerNPC::OnTriggerEnter(Collider& other) {
    if (hit || other.gameObject().tag != "Knight") return;
    hit = true;
    if (npcAI) npcAI->triggerStart = true;
}

} // namespace korvath
