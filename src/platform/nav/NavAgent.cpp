/*
 * Forwards an agent's orders and queries to the NavWorld service, which holds its path, velocity
 * and crowd slot. Enabling registers the agent there and disabling removes it, so orders given in
 * between act on that record.
 */
#include "platform/nav/NavAgent.h"

#include "platform/nav/NavWorld.h"

namespace korvath {

KORVATH_REGISTER_COMPONENT(NavAgent);

namespace {
// Null when there is no world or it has no navigation service; queries then answer with the
// agent's own position, zero or false, and orders do nothing.
NavWorld* Nav() { return NavWorld::TryCurrent(); }
} // namespace

void NavAgent::OnEnable() { NavWorld::Current().Add(*this); }

void NavAgent::OnDisable() {
    if (NavWorld* n = Nav()) n->Remove(*this);
}

bool NavAgent::SetDestination(glm::vec3 target) { return NavWorld::Current().SetDestination(*this, target); }
glm::vec3 NavAgent::destination() const { return Nav() ? Nav()->DestinationOf(*this) : transform().position(); }
bool NavAgent::hasPath() const { return Nav() && Nav()->HasPath(*this); }
bool NavAgent::pathPending() const { return Nav() && Nav()->PathPending(*this); }
float NavAgent::remainingDistance() const { return Nav() ? Nav()->RemainingDistance(*this) : 0.0f; }
void NavAgent::ResetPath() {
    if (NavWorld* n = Nav()) n->ResetPath(*this);
}
glm::vec3 NavAgent::velocity() const { return Nav() ? Nav()->VelocityOf(*this) : glm::vec3(0); }
void NavAgent::SetVelocity(glm::vec3 v) {
    if (NavWorld* n = Nav()) n->SetVelocity(*this, v);
}
void NavAgent::Move(glm::vec3 offset) {
    if (NavWorld* n = Nav()) n->Move(*this, offset);
}
bool NavAgent::Warp(glm::vec3 position) { return NavWorld::Current().Warp(*this, position); }
bool NavAgent::isOnNavMesh() const { return Nav() && Nav()->IsOnNavMesh(*this); }

} // namespace korvath
