/*
 * Passes an agent's requests on to Navigation and answers queries from the live Detour crowd
 * agent. Methods that test only crowdIndex_ rely on nav_ being set whenever the index is 0 or
 * more. The moving_ flag gates the path queries, so a crowd target counts only while a move is
 * under way.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

void NavMeshAgent::OnEnable() {
  if (!nav_) Object().GetWorld().Get<Navigation>().Register(*this);
}

void NavMeshAgent::OnDisable() {
  // OnDestroy comes through here too, so an agent that is no longer registered must pass without
  // effect.
  if (nav_) nav_->Unregister(*this);
}

void NavMeshAgent::SetAreaMask(int32_t mask) {
  if (mask == areaMask_) return;
  areaMask_ = mask;
  if (nav_) nav_->ChangeFilter(*this);
}

void NavMeshAgent::SetStopped(bool stopped) {
  stopped_ = stopped;
  if (stopped && crowdIndex_ >= 0) nav_->Stop(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& point) {
  if (!IsOnNavMesh()) {
    // Off the mesh the point is only recorded; no move is requested for later.
    destination_ = point;
    return false;
  }
  return nav_->RequestMove(*this, point, false);
}

bool NavMeshAgent::PathPending() const {
  if (crowdIndex_ < 0 || !moving_) return false;
  const unsigned char state = nav_->crowd_->getAgent(crowdIndex_)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::HasPath() const {
  if (crowdIndex_ < 0 || !moving_) return false;
  const unsigned char state = nav_->crowd_->getAgent(crowdIndex_)->targetState;
  return state != DT_CROWDAGENT_TARGET_NONE && state != DT_CROWDAGENT_TARGET_FAILED;
}

NavPathStatus NavMeshAgent::PathStatus() const {
  if (!HasPath()) return NavPathStatus::kInvalid;
  const dtCrowdAgent& ag = *nav_->crowd_->getAgent(crowdIndex_);
  // A path still being planned reports partial, never complete.
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return NavPathStatus::kPartial;  // so far
  // Detour may settle for a path to a reachable polygon short of the goal, so the corridor must
  // also end on the destination's polygon.
  const bool reaches = !ag.partial && ag.corridor.getLastPoly() == destinationRef_;
  return reaches ? NavPathStatus::kComplete : NavPathStatus::kPartial;
}

float NavMeshAgent::RemainingDistance() const {
  return nav_ ? nav_->RemainingDistance(*this) : 0.0f;
}

glm::vec3 NavMeshAgent::Velocity() const {
  if (crowdIndex_ < 0) return glm::vec3(0.0f);
  const float* v = nav_->crowd_->getAgent(crowdIndex_)->vel;
  return {v[0], v[1], v[2]};
}

bool NavMeshAgent::IsOnNavMesh() const {
  // A placed agent can still be invalid when the crowd finds no polygon for it.
  return crowdIndex_ >= 0 &&
         nav_->crowd_->getAgent(crowdIndex_)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::Warp(const glm::vec3& point) {
  if (!nav_ || !nav_->Warp(*this, point)) return false;
  // Cleared only after success, so a failed warp leaves these flags as they were.
  moving_ = arrived_ = false;
  return true;
}

void NavMeshAgent::ResetPath() {
  moving_ = arrived_ = false;
  if (crowdIndex_ >= 0) nav_->crowd_->resetMoveTarget(crowdIndex_);
}

}  // namespace engine
