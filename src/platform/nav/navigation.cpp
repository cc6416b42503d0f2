#include "platform/nav/navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/data_error.h"
#include "platform/nav/nav_mesh_agent.h"

namespace engine {

static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "Detour built with 32-bit poly refs");

namespace {

constexpr int kQueryNodes = 2048;
// Sizes the crowd's neighbour grid and its re-placement reach; larger agents still work.
constexpr float kCrowdAgentRadius = 1.0f;
// A position change larger than this between steps means game code moved the object.
constexpr float kMovedSquared = 1e-6f;
// Half extents of the search for a mesh point near an agent or a destination.
constexpr float kReach[3] = {Navigation::kPlaceReach, Navigation::kPlaceReachUp,
                             Navigation::kPlaceReach};
// Float slack when comparing the remaining distance with the stopping distance.
constexpr float kArriveSlack = 1e-3f;
// How far (horizontally) an agent being put on the mesh may be from a polygon to count as
// standing on it: the floor is eroded by the agent radius only at walls, so an agent on the
// floor is on a polygon or close to one.
constexpr float kStandReach = 1.0f;
// Half width of the first, narrow search for the polygon under a point.
constexpr float kColumn = 0.05f;

void FreeQuery(dtNavMeshQuery* q) {
  dtFreeNavMeshQuery(q);
}
void FreeCrowd(dtCrowd* c) {
  dtFreeCrowd(c);
}

const float* F(const glm::vec3& v) {
  return &v.x;
}
glm::vec3 V(const float* f) {
  return {f[0], f[1], f[2]};
}

bool IsPending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Path length through the crowd's look-ahead corners; `reachesEnd` tells whether they end the
// path (otherwise the path goes on beyond them).
float CornerDistance(const dtCrowdAgent& ag, bool& reachesEnd) {
  // The crowd drops corners nearer than 0.01: none left means the agent is at the end.
  reachesEnd = ag.ncorners == 0;
  if (reachesEnd) return 0.0f;
  float sum = 0;
  const float* from = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    sum += dtVdist(from, &ag.cornerVerts[i * 3]);
    from = &ag.cornerVerts[i * 3];
  }
  reachesEnd = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  return sum;
}

}  // namespace

Navigation::Navigation(World& world)
    : world_(world),
      query_(nullptr, FreeQuery),
      crowd_(nullptr, FreeCrowd),
      queryFilter_(std::make_unique<dtQueryFilter>()) {
  agents_.reserve(kMaxAgents);
}

Navigation::~Navigation() {
  for (NavMeshAgent* agent : agents_) {
    agent->nav_ = nullptr;
    agent->crowdIndex_ = -1;
    agent->filterSlot_ = -1;
  }
}

void Navigation::Build(const NavMeshSource& source, const std::string& file) {
  Install(BuildNavMesh(source, file, areaMasks_), file);
}

void Navigation::Install(BuiltNavMesh built, const std::string& file) {
  decltype(query_) query(dtAllocNavMeshQuery(), FreeQuery);
  if (!query || dtStatusFailed(query->init(built.mesh.get(), kQueryNodes))) {
    throw DataError(file, "navigation", "could not set up queries on the mesh");
  }
  decltype(crowd_) crowd(dtAllocCrowd(), FreeCrowd);
  if (!crowd || !crowd->init(kMaxAgents, kCrowdAgentRadius, built.mesh.get())) {
    throw DataError(file, "navigation", "could not set up the crowd");
  }
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &avoid);

  Clear();
  built_ = std::move(built);
  query_ = std::move(query);
  crowd_ = std::move(crowd);
  crowd_->getEditableFilter(kNoAreaSlot)->setIncludeFlags(0);
  for (NavMeshAgent* agent : agents_) {
    agent->standingArea_ = -1;
    agent->filterSlot_ = AcquireFilter(FlagsOf(*agent));
    agent->lastPosition_ = agent->Trans().Position();
    Place(*agent, agent->lastPosition_, true);
  }
}

void Navigation::Clear() {
  for (NavMeshAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
    agent->filterSlot_ = -1;
    agent->standingArea_ = -1;
    agent->moving_ = false;
    agent->arrived_ = false;
  }
  crowd_.reset();  // the crowd and the queries refer to the mesh: drop them first
  query_.reset();
  built_ = BuiltNavMesh{};
  filters_ = {};
  steps_ = updates_ = 0;
}

bool Navigation::Nearest(const glm::vec3& point, const float* halfExtents,
                         const dtQueryFilter& filter, unsigned int& ref, glm::vec3& nearest) const {
  dtPolyRef found = 0;
  float at[3];
  // Most points asked about lie on the floor. Detour ranks a polygon the point stands over,
  // within climbing height, first of all (distance 0), and every such polygon touches a thin
  // column through the point: searching that column first finds the same polygon as the whole
  // box, without the many polygons around it.
  const float column[3] = {kColumn, halfExtents[1], kColumn};
  bool over = false;
  if (dtStatusSucceed(query_->findNearestPoly(F(point), column, &filter, &found, at, &over)) &&
      found && over) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    built_.mesh->getTileAndPolyByRefUnsafe(found, &tile, &poly);
    if (std::abs(at[1] - point.y) <= tile->header->walkableClimb) {
      ref = found;
      nearest = V(at);
      return true;
    }
  }
  found = 0;
  if (dtStatusFailed(query_->findNearestPoly(F(point), halfExtents, &filter, &found, at)) ||
      !found) {
    return false;
  }
  ref = found;
  nearest = V(at);
  return true;
}

bool Navigation::SamplePosition(const glm::vec3& point, float maxDistance, int32_t areaMask,
                                NavHit& hit) const {
  hit = NavHit{};
  if (!query_ || !(maxDistance > 0)) return false;
  const uint16_t flags = built_.areas.FlagsFor(areaMask);
  if (!flags) return false;
  queryFilter_->setIncludeFlags(flags);
  queryFilter_->setExcludeFlags(0);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  unsigned int ref = 0;
  glm::vec3 at;
  if (!Nearest(point, extents, *queryFilter_, ref, at)) return false;
  const float distance = glm::distance(point, at);
  if (distance > maxDistance) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  built_.mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  hit = NavHit{at, distance, poly->getArea(), true};
  return true;
}

bool Navigation::CalculatePath(const glm::vec3& from, const glm::vec3& to, int32_t areaMask,
                               NavPath& path) const {
  path.status = NavPathStatus::kInvalid;
  path.corners.clear();
  if (!query_) return false;
  const uint16_t flags = built_.areas.FlagsFor(areaMask);
  if (!flags) return false;
  queryFilter_->setIncludeFlags(flags);
  queryFilter_->setExcludeFlags(0);
  unsigned int startRef = 0, endRef = 0;
  glm::vec3 start, end;
  if (!Nearest(from, kReach, *queryFilter_, startRef, start) ||
      !Nearest(to, kReach, *queryFilter_, endRef, end)) {
    return false;
  }
  int count = 0;
  const dtStatus found = query_->findPath(startRef, endRef, F(start), F(end), queryFilter_.get(),
                                          pathPolys_.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(found) || count == 0) return false;
  bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || pathPolys_[count - 1] != endRef;
  if (pathPolys_[count - 1] != endRef) {
    float clamped[3];
    query_->closestPointOnPoly(pathPolys_[count - 1], F(end), clamped, nullptr);
    end = V(clamped);
  }
  int corners = 0;
  query_->findStraightPath(F(start), F(end), pathPolys_.data(), count, straight_.data(), nullptr,
                           nullptr, &corners, kMaxPathPolygons, 0);
  for (int i = 0; i < corners; ++i) path.corners.push_back(V(&straight_[i * 3]));
  path.status = partial ? NavPathStatus::kPartial : NavPathStatus::kComplete;
  return true;
}

// ---- agents ----

void Navigation::Register(NavMeshAgent& agent) {
  agent.nav_ = this;
  agent.moving_ = agent.arrived_ = false;
  agent.lastPosition_ = agent.Trans().Position();
  agents_.push_back(&agent);
  if (!crowd_) return;
  agent.standingArea_ = -1;
  agent.filterSlot_ = AcquireFilter(FlagsOf(agent));
  Place(agent, agent.lastPosition_, true);
}

void Navigation::Unregister(NavMeshAgent& agent) {
  Unplace(agent);
  ReleaseFilter(agent.filterSlot_);
  agent.filterSlot_ = -1;
  agent.standingArea_ = -1;
  agent.moving_ = agent.arrived_ = false;
  agent.nav_ = nullptr;
  agents_.erase(std::find(agents_.begin(), agents_.end(), &agent));
}

bool Navigation::Place(NavMeshAgent& agent, const glm::vec3& near, bool standHere) {
  if (!crowd_ || agent.filterSlot_ < 0) return false;
  unsigned int ref = 0;
  glm::vec3 at;
  bool found = Nearest(near, kReach, *crowd_->getFilter(agent.filterSlot_), ref, at);
  if (standHere) {
    // The polygon under the agent, whatever its area: standing on one the mask leaves out (or
    // with none of its own in reach) it stays there rather than jump or leave the mesh.
    queryFilter_->setIncludeFlags(0xffff);
    queryFilter_->setExcludeFlags(0);
    unsigned int underRef = 0;
    glm::vec3 under;
    if (Nearest(near, kReach, *queryFilter_, underRef, under)) {
      const int area = AreaOf(underRef);
      const bool own = (built_.areas.FlagOf(area) & built_.areas.FlagsFor(agent.areaMask_)) != 0;
      const glm::vec2 off(under.x - near.x, under.z - near.z);
      if (!own && (!found || glm::dot(off, off) <= kStandReach * kStandReach)) {
        agent.standingArea_ = area;
        ReleaseFilter(agent.filterSlot_);
        agent.filterSlot_ = AcquireFilter(FlagsOf(agent));
        ref = underRef;
        at = under;
        found = true;
      }
    }
  }
  if (!found) return false;
  const dtCrowdAgentParams params = ParamsOf(agent, true, true);
  const int index = crowd_->addAgent(F(at), &params);
  if (index < 0) return false;
  agent.crowdIndex_ = index;
  Transform& trans = agent.Trans();
  trans.SetPosition(at);
  agent.lastPosition_ = trans.Position();
  return true;
}

bool Navigation::Warp(NavMeshAgent& agent, const glm::vec3& point) {
  if (!crowd_ || agent.filterSlot_ < 0) return false;
  unsigned int ref = 0;
  glm::vec3 at;
  if (!Nearest(point, kReach, *crowd_->getFilter(agent.filterSlot_), ref, at)) return false;
  Unplace(agent);
  return Place(agent, at, false);
}

void Navigation::Unplace(NavMeshAgent& agent) {
  if (agent.crowdIndex_ < 0) return;
  crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.arrived_ = false;
}

void Navigation::ChangeFilter(NavMeshAgent& agent) {
  if (!crowd_) return;
  // Standing on an area the new mask leaves out, it keeps that area until it steps off it.
  agent.standingArea_ = -1;
  const int under = AreaUnder(agent);
  if (under >= 0 && !(built_.areas.FlagOf(under) & built_.areas.FlagsFor(agent.areaMask_))) {
    agent.standingArea_ = under;
  }
  ReleaseFilter(agent.filterSlot_);
  agent.filterSlot_ = AcquireFilter(FlagsOf(agent));
  if (agent.crowdIndex_ < 0 && !Place(agent, agent.Trans().Position(), true)) {
    agent.moving_ = false;
    return;
  }
  PushParams(agent);
  if (agent.moving_) RequestMove(agent, agent.destination_, true);
}

uint16_t Navigation::FlagsOf(const NavMeshAgent& agent) const {
  uint16_t flags = built_.areas.FlagsFor(agent.areaMask_);
  if (agent.standingArea_ >= 0) flags |= built_.areas.FlagOf(agent.standingArea_);
  return flags;
}

int Navigation::AreaOf(unsigned int polyRef) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(built_.mesh->getTileAndPolyByRef(polyRef, &tile, &poly))) return -1;
  return poly->getArea();
}

int Navigation::AreaUnder(const NavMeshAgent& agent) const {
  if (!crowd_ || agent.crowdIndex_ < 0) return -1;
  const dtPolyRef ref = crowd_->getAgent(agent.crowdIndex_)->corridor.getFirstPoly();
  return ref ? AreaOf(ref) : -1;
}

void Navigation::CheckStanding(NavMeshAgent& agent) {
  const int under = AreaUnder(agent);
  if (under < 0 || !(built_.areas.FlagOf(under) & built_.areas.FlagsFor(agent.areaMask_))) return;
  // On its own areas again: from here on it walks its mask alone.
  agent.standingArea_ = -1;
  ReleaseFilter(agent.filterSlot_);
  agent.filterSlot_ = AcquireFilter(FlagsOf(agent));
  PushParams(agent);
  if (agent.moving_) RequestMove(agent, agent.destination_, true);
}

bool Navigation::RequestMove(NavMeshAgent& agent, const glm::vec3& point, bool replan) {
  unsigned int ref = 0;
  glm::vec3 at;
  if (!Nearest(point, kReach, *crowd_->getFilter(agent.filterSlot_), ref, at)) {
    agent.destination_ = point;
    agent.moving_ = agent.arrived_ = false;
    crowd_->resetMoveTarget(agent.crowdIndex_);
    return false;
  }
  // Asking again for the point the agent already walks to (the AI does, twice a second) keeps
  // the path instead of planning it anew.
  const unsigned char state = crowd_->getAgent(agent.crowdIndex_)->targetState;
  const bool same = agent.moving_ && ref == agent.destinationRef_ && at == agent.destination_ &&
                    state != DT_CROWDAGENT_TARGET_FAILED && state != DT_CROWDAGENT_TARGET_NONE;
  if (same && !replan) return true;
  if (!replan && agent.moving_ && state == DT_CROWDAGENT_TARGET_VALID &&
      glm::distance(at, agent.destination_) <= kNudgeReach && Nudge(agent, ref, at)) {
    return true;
  }
  agent.arrived_ = false;
  agent.destination_ = at;
  agent.destinationRef_ = ref;
  agent.moving_ = crowd_->requestMoveTarget(agent.crowdIndex_, ref, F(at));
  return agent.moving_;
}

bool Navigation::Nudge(NavMeshAgent& agent, unsigned int ref, const glm::vec3& at) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(agent.crowdIndex_);
  dtPathCorridor& corridor = ag.corridor;
  // The path's end slides along the floor to the new goal; a wall in the way (it stops short)
  // or another polygon reached than the goal's means planning anew.
  if (!corridor.moveTargetPosition(F(at), query_.get(), crowd_->getFilter(agent.filterSlot_)) ||
      corridor.getLastPoly() != ref || dtVdistSqr(corridor.getTarget(), F(at)) > 1e-6f) {
    return false;
  }
  dtVcopy(ag.targetPos, corridor.getTarget());
  ag.targetRef = ref;
  agent.arrived_ = false;
  agent.destination_ = at;
  agent.destinationRef_ = ref;
  return true;
}

void Navigation::Stop(NavMeshAgent& agent) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  PushParams(agent);
}

void Navigation::PushParams(const NavMeshAgent& agent) {
  // Detour avoids the mesh's own edges by the agent radius, which would hold an agent short of
  // a goal on an edge (a point sampled from outside the floor). Near its goal an agent walks
  // straight in; separation still keeps agents apart.
  const dtCrowdAgent& ag = *crowd_->getAgent(agent.crowdIndex_);
  bool reachesEnd = false;
  const float left = CornerDistance(ag, reachesEnd);
  const bool nearGoal = reachesEnd && left < 2.0f * agent.radius_ + agent.stoppingDistance_;
  const dtCrowdAgentParams p = ParamsOf(agent, !nearGoal, ShortcutTurn(agent));
  crowd_->updateAgentParameters(agent.crowdIndex_, &p);
}

bool Navigation::ShortcutTurn(const NavMeshAgent& agent) const {
  return (updates_ + static_cast<uint32_t>(agent.crowdIndex_)) % kShortcutUpdates == 0;
}

dtCrowdAgentParams Navigation::ParamsOf(const NavMeshAgent& agent, bool avoid, bool shortcut) {
  dtCrowdAgentParams p{};
  p.radius = agent.radius_;
  p.height = agent.height_;
  // The velocity changes only at crowd updates: as much per update as per its steps.
  p.maxAcceleration = agent.acceleration_ * static_cast<float>(kStepsPerUpdate);
  const bool standing = agent.stopped_ || agent.arrived_;
  p.maxSpeed = standing ? 0.0f : agent.speed_;
  p.collisionQueryRange = agent.radius_ * 12.0f;
  p.pathOptimizationRange = agent.radius_ * 30.0f;
  p.separationWeight = 2.0f;
  // The visibility shortcut (a raycast along the path each time) is taken in turns: a path
  // straightened several times a second walks the same, at a fraction of the cost.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
  if (shortcut) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
  if (agent.avoidance_) p.updateFlags |= DT_CROWD_SEPARATION;
  // An agent held to speed 0 can only choose the zero velocity: sampling the avoidance
  // velocities for it (most of a crowd update's cost) would change nothing.
  if (agent.avoidance_ && avoid && !standing) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = static_cast<unsigned char>(agent.filterSlot_);
  return p;
}

float Navigation::RemainingDistance(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !agent.moving_) return 0.0f;
  const dtCrowdAgent& ag = *crowd_->getAgent(agent.crowdIndex_);
  if (IsPending(ag.targetState)) return dtVdist(ag.npos, F(agent.destination_));
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
  bool reachesEnd = false;
  const float nearby = CornerDistance(ag, reachesEnd);
  if (reachesEnd) return nearby;
  // The path runs past the crowd's look-ahead: measure all of it.
  int corners = 0;
  query_->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                           ag.corridor.getPathCount(), straight_.data(), nullptr, nullptr, &corners,
                           kMaxPathPolygons, 0);
  float sum = 0;
  const float* from = ag.npos;
  for (int i = 0; i < corners; ++i) {
    sum += dtVdist(from, &straight_[i * 3]);
    from = &straight_[i * 3];
  }
  return sum;
}

int Navigation::AcquireFilter(uint16_t flags) {
  if (!flags) return kNoAreaSlot;
  int free = -1;
  for (int i = 0; i < kFilterSlots; ++i) {
    if (i == kNoAreaSlot) continue;
    FilterSlot& slot = filters_[i];
    if (slot.users > 0 && slot.flags == flags) {
      ++slot.users;
      return i;
    }
    if (slot.users == 0 && free < 0) free = i;
  }
  if (free >= 0) {
    filters_[free] = {flags, 1};
    dtQueryFilter* filter = crowd_->getEditableFilter(free);
    filter->setIncludeFlags(flags);
    filter->setExcludeFlags(0);
    return free;
  }
  // Every slot holds another set of areas: share the widest one that stays inside this mask,
  // so the agent never walks an area it may not (at worst it walks none).
  int best = kNoAreaSlot, bestCount = 0;
  for (int i = 0; i < kFilterSlots; ++i) {
    const FilterSlot& slot = filters_[i];
    const int count = std::popcount(slot.flags);
    if (i != kNoAreaSlot && (slot.flags & ~flags) == 0 && count > bestCount) {
      best = i;
      bestCount = count;
    }
  }
  if (best != kNoAreaSlot) ++filters_[best].users;
  return best;
}

void Navigation::ReleaseFilter(int slot) {
  if (slot >= 0 && slot != kNoAreaSlot && filters_[slot].users > 0) --filters_[slot].users;
}

void Navigation::PhysicsStep() {
  if (!crowd_) return;
  for (NavMeshAgent* agent : agents_) {
    const glm::vec3 at = agent->Trans().Position();
    if (glm::dot(at - agent->lastPosition_, at - agent->lastPosition_) <= kMovedSquared) {
      if (agent->crowdIndex_ >= 0) PushParams(*agent);
      continue;
    }
    // Game code moved the object: settle the agent there and keep its destination.
    agent->lastPosition_ = at;
    Unplace(*agent);
    if (Place(*agent, at, false) && agent->moving_) RequestMove(*agent, agent->destination_, true);
  }
  for (NavMeshAgent* agent : agents_) {
    if (agent->standingArea_ >= 0) CheckStanding(*agent);
  }
  const float dt = world_.Time().FixedDeltaTime();
  if (steps_ % kStepsPerUpdate == 0) {
    crowd_->update(dt, nullptr);
    ++updates_;
  } else {
    Coast(dt);
  }
  ++steps_;
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ >= 0) Follow(*agent, dt);
  }
}

void Navigation::Coast(float dt) {
  for (NavMeshAgent* agent : agents_) {
    // An agent that arrived slows down at the crowd's updates, without running on between.
    if (agent->crowdIndex_ < 0 || agent->arrived_) continue;
    dtCrowdAgent& ag = *crowd_->getEditableAgent(agent->crowdIndex_);
    if (ag.state != DT_CROWDAGENT_STATE_WALKING || dtVlenSqr(ag.vel) == 0.0f) continue;
    // As the crowd moves an agent: along the mesh surface, its path trimmed to where it is.
    float from[3], to[3];
    dtVcopy(from, ag.npos);
    dtVmad(to, ag.npos, ag.vel, dt);
    ag.corridor.movePosition(to, query_.get(), crowd_->getFilter(ag.params.queryFilterType));
    dtVcopy(ag.npos, ag.corridor.getPos());
    // A corner passed on the way is dropped, as the crowd's next look-ahead would, so that the
    // remaining distance keeps shrinking with the walk.
    if (ag.ncorners > 1) {
      const float* corner = ag.cornerVerts;
      float toOld[3], toNew[3];
      dtVsub(toOld, corner, from);
      dtVsub(toNew, corner, ag.npos);
      if (dtVdot2D(toOld, toNew) <= 0.0f || dtVlenSqr(toNew) < 1e-4f) {
        --ag.ncorners;
        std::memmove(ag.cornerVerts, ag.cornerVerts + 3, sizeof(float) * 3 * ag.ncorners);
        std::memmove(ag.cornerFlags, ag.cornerFlags + 1, sizeof(ag.cornerFlags[0]) * ag.ncorners);
        std::memmove(ag.cornerPolys, ag.cornerPolys + 1, sizeof(ag.cornerPolys[0]) * ag.ncorners);
      }
    }
    if (ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
        ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
      ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
      ag.partial = false;
    }
  }
}

void Navigation::Follow(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent& ag = *crowd_->getAgent(agent.crowdIndex_);
  Transform& trans = agent.Trans();
  trans.SetPosition(V(ag.npos));
  agent.lastPosition_ = trans.Position();

  const glm::vec2 motion(ag.vel[0], ag.vel[2]);
  if (glm::dot(motion, motion) > 1e-4f && agent.angularSpeed_ > 0) {
    const glm::vec3 forward = trans.Forward();
    const float facing = glm::degrees(std::atan2(forward.x, forward.z));
    const float heading = glm::degrees(std::atan2(motion.x, motion.y));
    const float most = agent.angularSpeed_ * dt;
    const float turn = std::clamp(std::remainder(heading - facing, 360.0f), -most, most);
    trans.SetRotation(glm::angleAxis(glm::radians(facing + turn), glm::vec3(0, 1, 0)));
  }

  if (agent.moving_ && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
    bool reachesEnd = false;
    const float left = CornerDistance(ag, reachesEnd);
    agent.arrived_ = reachesEnd && left <= agent.stoppingDistance_ + kArriveSlack;
  }
}

}  // namespace engine
