// Walking: the movement patterns that pick a destination, and the re-planning rules that decide
// when to hand a new one to the navigation agent.

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/norm.hpp>

#include "control/ai_base.h"
#include "control/player_manager.h"
#include "core/game_manager.h"
#include "core/lobby_state.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// The world forward axis (+z) turned `degrees` about the vertical axis.
glm::vec3 TurnedForward(float degrees) {
  // Zero degrees gives +z and 90 gives +x, the same sense of turn as TurnedAboutUp.
  const float r = glm::radians(degrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

// Keeps v.y and the length. Turning (0, 0, 1) by 90 degrees gives (1, 0, 0).
glm::vec3 TurnedAboutUp(const glm::vec3& v, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

float AiStopDis() {
  const GameManager* gm = GameManager::Instance();
  return gm ? gm->AiStopDis : 0.5f;
}

}  // namespace

float AiBase::RunningSpellDistance() const {
  return runingSkill ? runingSkill->spellDistance : 0.0f;
}

glm::vec3 AiBase::TargetOrBack() const {
  return target ? target->Trans().Position() : backPos;
}

glm::vec3 AiBase::RandomDirection() {
  return Object().GetWorld().Rng().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

// The agent is told to stop just when it stands on the mesh, but the run animation is switched off
// either way.
void AiBase::StopRun() {
  if (!my) return;
  if (my->nav && my->nav->IsOnNavMesh()) my->nav->SetStopped(true);
  my->PlayAnime("run", true, false);
}

// Picks targetPos in layers, and the last one that applies wins: first the pattern, then home in
// the lobby once lobbyBattleTime has run out, then the owner. A friendly unit that is no hero and
// has no target therefore ends up with its owner's position even in the lobby. SetDestination
// calls this and then snaps the result to the mesh.
void AiBase::SetTargetPos() {
  if (!my || !my->nav) return;
  engine::NavMeshAgent& agent = *my->nav;
  agent.SetStoppingDistance(AiStopDis());
  switch (aiTypeNow) {
    case AiType::chase:
      ChasePos();
      break;
    case AiType::random:
      RandomPos();
      break;
    case AiType::runAway:
      RunAwayPos();
      break;
    case AiType::pingPlr:
    case AiType::pingPud:
      PingPongPos();
      break;
    case AiType::around:
      AroundPos();
      break;
    case AiType::keepHome:
      KeepHomePos();
      break;
    case AiType::friendlyFllow:
      agent.SetStoppingDistance(3.0f * AiStopDis());
      FriendlyFllow();
      break;
    default:
      break;
  }
  if (InLobby() && lobbyBattleTime <= 0.0f) targetPos = backPos;
  // A companion or summon without a target walks to its owner whatever its pattern.
  if (!IsHero() && IsFriendly() && !target) {
    agent.SetStoppingDistance(3.0f * AiStopDis());
    if (UnitBace* owner = my->Owner()) targetPos = owner->Trans().Position();
  }
}

// One planning step: it yields to player movement, waits for a pending path, handles arrival, and
// then asks SetTargetPos for a new point if the pattern allows it. Arrival takes two calls, since
// the first one stops the unit and returns and a later one plans the next walk.
void AiBase::SetDestination() {
  if (!my || !my->nav) return;
  engine::NavMeshAgent& agent = *my->nav;
  const PlayerManager* players = PlayerManager::Instance();
  if ((IsHero() && players->isPlayerMove > 0.0f) || onlyAttack) {
    agent.SetStopped(true);
    return;
  }
  if (agent.PathPending()) return;

  // The velocity is squared, so 0.5 stands for a speed of about 0.71.
  const bool standing = !agent.HasPath() || glm::length2(agent.Velocity()) <= 0.5f;
  // isWaitRun makes the stop happen once per arrival. Without it this branch would return each
  // time and a standing unit would never get past it to a new plan.
  if (standing && !isWaitRun && agent.RemainingDistance() <= agent.StoppingDistance()) {
    isWaitRun = true;
    StopRun();
    return;
  }

  // Patterns not named below, such as random and runAway, keep their point until the unit stands,
  // otherwise they would draw a new random one on each call.
  bool replan = standing;
  switch (aiTypeNow) {
    case AiType::chase:
    case AiType::around:
    case AiType::friendlyFllow:
      replan = true;
      break;
    case AiType::pingPlr:
    case AiType::pingPud:
      // With both leg flags clear a new round is due, so the next leg is picked even while the
      // unit still moves.
      replan = standing || (!way1PingP && !way2PingP);
      break;
    default:
      break;
  }
  if (!replan) return;

  // This is the mesh position left by the previous plan, not the raw point the pattern chose then.
  const glm::vec3 before = targetPos;
  SetTargetPos();
  // An unchanged point needs no new path while the agent is moving. A stopped agent carries on,
  // because the end of this method is where it is released again.
  if (!agent.IsStopped() && targetPos == before) return;

  // A miss keeps the previous sample, so the destination never leaves the mesh.
  engine::NavHit hit;
  const GameManager* gm = GameManager::Instance();
  const int mask = gm ? gm->GetRoomAreaMaskIndex() : -1;
  if (auto* mesh = Object().GetWorld().Find<engine::Navigation>();
      mesh && mesh->SamplePosition(targetPos, kSampleReach, mask, hit)) {
    lastSample = hit;
  }
  targetPos = lastSample.position;
  agent.SetDestination(targetPos);

  // The run starts just when the way left is longer than the stopping distance. Clearing isWaitRun
  // here arms the arrival check for this walk.
  if (agent.RemainingDistance() > agent.StoppingDistance()) {
    isWaitRun = false;
    my->PlayAnime("run", true, true);
    agent.SetStopped(false);
  }
}

void AiBase::ChasePos() {
  skillColdPlusAiType = 1.0f;
  targetPos = TargetOrBack();
}

// The point lies RunningSpellDistance away from the target. With no running skill that distance is
// 0 and the pattern walks straight at the target.
void AiBase::RandomPos() {
  skillColdPlusAiType = 2.5f;
  targetPos =
      target ? target->Trans().Position() + RandomDirection() * RunningSpellDistance() : backPos;
}

// The turn is measured from the unit's own facing, not from the target: 180 is straight back, 90
// and 270 are to the sides, so the point is never ahead of it.
void AiBase::RunAwayPos() {
  skillColdPlusAiType = 2.5f;
  const float turn = Object().GetWorld().Rng().Range(90.0f, 270.0f);
  const glm::vec3 away = TurnedAboutUp(my->Trans().Forward(), turn);
  targetPos = my->Trans().Position() + away * static_cast<float>(fastdis);
}

// One round is a random first leg, the opposite leg, then a chase. Both legs are measured from
// pingPPos, which is taken once at the start of the round, so the second leg crosses the starting
// point.
void AiBase::PingPongPos() {
  skillColdPlusAiType = 2.0f;
  if (!way1PingP && !way2PingP) {
    pingPPos = my->Trans().Position();
    if (Object().GetWorld().Rng().Range(0, 2) == 0) {
      PingPWay1();
    } else {
      PingPWay2();
    }
  } else if (!way1PingP) {
    PingPWay1();
  } else if (!way2PingP) {
    PingPWay2();
  } else {
    PingPChase();
  }
}

// Up and down legs run the full leg length along z; left and right legs run half of it along x.
void AiBase::PingPWay1() {
  // With fastdis 8, pingPud aims 8 toward +z and pingPlr 4 toward -x. PingPWay2 mirrors this about
  // the same centre.
  way1PingP = true;
  const float leg = static_cast<float>(fastdis);
  targetPos = aiTypeNow == AiType::pingPud ? pingPPos + glm::vec3(0, 0, leg)
                                           : pingPPos + glm::vec3(-leg * 0.5f, 0, 0);
}

void AiBase::PingPWay2() {
  way2PingP = true;
  const float leg = static_cast<float>(fastdis);
  targetPos = aiTypeNow == AiType::pingPud ? pingPPos + glm::vec3(0, 0, -leg)
                                           : pingPPos + glm::vec3(leg * 0.5f, 0, 0);
}

void AiBase::PingPChase() {
  // Clearing both flags ends the round, so the next PingPongPos takes a fresh centre.
  way1PingP = way2PingP = false;
  targetPos = TargetOrBack();
}

void AiBase::AroundPos() {
  skillColdPlusAiType = 3.0f;
  if (!target) {
    aroundRota = 0.0f;
    targetPos = backPos;
    return;
  }
  // The angle counts from world +z and ignores the target's facing. At 60 degrees and radius 2 the
  // point is about (1.73, 0, 1) from the target.
  aroundRota += 60.0f;
  if (aroundRota > 360.0f) aroundRota = 0.0f;
  // The floor of 2 keeps the circle from shrinking onto the target when no skill is running or its
  // reach is short.
  const float radius = std::max(RunningSpellDistance(), 2.0f);
  targetPos = target->Trans().Position() + TurnedForward(aroundRota) * radius;
}

void AiBase::KeepHomePos() {
  skillColdPlusAiType = 0.5f;
  if (!target) {
    targetPos = backPos;
    return;
  }
  const float reach = RunningSpellDistance();
  // A reach of 3 gives a leash of 4, a reach of 6 gives 7.
  const float leash = reach < 4.0f ? 4.0f : reach + 1.0f;
  const glm::vec3 here = my->Trans().Position();
  if (glm::distance(target->Trans().Position(), here) > leash) {
    targetPos = backPos + RandomDirection() * leash;  // the target is out of reach: idle at home
  } else if (glm::distance(here, backPos) > leash) {
    // Aims past home by the leash: with home at x = 0, the unit at x = 10 and a leash of 4, the
    // point is x = -4. The unit is more than 4 from home here, so the vector to normalise is not
    // zero.
    targetPos = backPos + glm::normalize(backPos - here) * leash;
  } else {
    targetPos = target->Trans().Position();
  }
}

void AiBase::FriendlyFllow() {
  UnitBace* owner = my->Owner();
  // Without an owner, or when dead, targetPos keeps its earlier value.
  if (!owner || my->Hp() <= 0) {
    StopRun();
    return;
  }
  targetPos = owner->Trans().Position();
  // Home moves along with the owner, so patterns that fall back to backPos later return to where
  // the owner last was. In the lobby the unit keeps its own home.
  if (!InLobby()) backPos = targetPos;
}

}  // namespace game
