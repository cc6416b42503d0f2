#pragma once
// The navigation module of a world: the scene's navigation mesh, queries on it (nearest-point
// sampling, paths) and the crowd that moves every enabled NavMeshAgent once per physics step.
//
// Area masks are 32 bits, one per area number 0-31; -1 means every area. A scene's mesh is
// built when its "navigation" section loads and dropped when the next scene load begins.
// Runs before physics (Order 10), so bodies see where agents moved this step.
//
// An agent never leaves the mesh or jumps because of its mask: when its mask is narrowed, or
// it is put on the mesh (enabled, a new mesh), while it stands on an area outside the mask, it
// stays where it stands and may walk that one area until it steps onto one of its own; from
// then on it walks its mask alone.

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_builder.h"
#include "platform/scene/world.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshAgent;

struct NavHit {
  glm::vec3 position{0.0f};  // the nearest point on the mesh
  float distance = 0.0f;     // from the sampled point
  int area = -1;             // area number of the polygon hit
  bool hit = false;
};

enum class NavPathStatus {
  kComplete,  // reaches the destination
  kPartial,   // ends at the reachable point nearest the destination
  kInvalid,   // no path
};

struct NavPath {
  NavPathStatus status = NavPathStatus::kInvalid;
  std::vector<glm::vec3> corners;  // from the start point to the end point; capacity is reused
};

class Navigation : public WorldSystem {
 public:
  // Most agents one crowd moves; agents enabled beyond it are not on the mesh.
  static constexpr int kMaxAgents = 512;
  // The crowd steers (paths, avoidance, separation, pushes between agents) every this many
  // physics steps, with the acceleration scaled to match; in the steps between, agents keep
  // their velocity along the mesh. Steering at 25 Hz is as smooth to the eye and costs half.
  static constexpr uint32_t kStepsPerUpdate = 2;
  // How far an agent being placed (enabled, warped, moved by code) or a destination may lie
  // from the mesh, horizontally and vertically.
  static constexpr float kPlaceReach = 5.0f;
  static constexpr float kPlaceReachUp = 3.0f;

  explicit Navigation(World& world);
  ~Navigation() override;

  int Order() const override { return 10; }
  FrameProfile::Part ProfilePart() const override { return FrameProfile::kNavigation; }
  void PhysicsStep() override;
  void OnSceneUnload() override { Clear(); }

  // Replaces the mesh with one built from `source` and puts every enabled agent on it. On a
  // DataError the current mesh is kept.
  void Build(const NavMeshSource& source, const std::string& file);
  // The same with a mesh built (or loaded from the mesh cache) beforehand.
  void Install(BuiltNavMesh built, const std::string& file);
  // Drops the mesh and the crowd; agents stay enabled but off the mesh until the next build.
  void Clear();
  // Every area mask the game gives agents and queries, so that a mesh of more than 16 areas
  // can still filter each of them exactly (nav_area_flags.h). Applies to meshes built later.
  void SetAreaMasks(std::vector<int32_t> masks) { areaMasks_ = std::move(masks); }
  const std::vector<int32_t>& AreaMasks() const { return areaMasks_; }
  bool HasMesh() const { return query_ != nullptr; }
  int PolygonCount() const { return built_.polygonCount; }

  // The nearest point of the mesh within `maxDistance` of `point` on a polygon whose area is in
  // `areaMask`. False, with `hit.hit` false, when there is none.
  bool SamplePosition(const glm::vec3& point, float maxDistance, int32_t areaMask,
                      NavHit& hit) const;
  // A path over areas in `areaMask` between the mesh points nearest `from` and `to`. False when
  // either end is off the mesh or no polygon connects them at all.
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int32_t areaMask,
                     NavPath& path) const;

 private:
  friend class NavMeshAgent;
  static constexpr int kMaxPathPolygons = 256;
  static constexpr int kFilterSlots = 16;  // DetourCrowd's query filter count
  static constexpr int kNoAreaSlot = 15;   // always "no area": the fallback when slots run out

  struct FilterSlot {
    uint16_t flags = 0;
    int users = 0;
  };

  // Agent life: registered while enabled, placed while in the crowd.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  // Puts the agent on the mesh point nearest `near` among its areas. With `standHere`, an agent
  // standing on another area (or with none of its own in reach) stays on that one.
  bool Place(NavMeshAgent& agent, const glm::vec3& near, bool standHere);
  // The flag bits the agent walks: its mask's, and the area it was let stand on.
  uint16_t FlagsOf(const NavMeshAgent& agent) const;
  // The area of the polygon the placed agent is on, -1 when it is not placed.
  int AreaUnder(const NavMeshAgent& agent) const;
  // Drops the agent's leave to stand on an outside area once it stands on one of its own.
  void CheckStanding(NavMeshAgent& agent);
  int AreaOf(unsigned int polyRef) const;
  void Unplace(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const glm::vec3& point);
  void ChangeFilter(NavMeshAgent& agent);
  // Plans toward the mesh point nearest `point`; `replan` plans even when that is the goal
  // the agent already walks to.
  bool RequestMove(NavMeshAgent& agent, const glm::vec3& point, bool replan);
  // A goal asked for within this of the one the agent walks to (a chased unit that moved a
  // little since the AI last asked) moves the path's end instead of planning the path anew.
  static constexpr float kNudgeReach = 2.0f;
  // Moves the end of the agent's path to `at` (on polygon `ref`); false when it cannot get
  // there along the floor, the path then being as it was or trimmed to where it got.
  bool Nudge(NavMeshAgent& agent, unsigned int ref, const glm::vec3& at);
  void Stop(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent) const;
  int AcquireFilter(uint16_t flags);
  void ReleaseFilter(int slot);
  void PushParams(const NavMeshAgent& agent);
  // `shortcut`: look for a visible shortcut along the path this update (the crowd's raycast).
  static dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, bool avoid, bool shortcut);
  // Each agent looks for shortcuts every kShortcutUpdates-th crowd update, agents taking turns.
  static constexpr uint32_t kShortcutUpdates = 2;
  bool ShortcutTurn(const NavMeshAgent& agent) const;
  // Between two crowd updates an agent coasts: it keeps its velocity, sliding along the mesh.
  void Coast(float dt);
  void Follow(NavMeshAgent& agent, float dt);
  bool Nearest(const glm::vec3& point, const float* halfExtents, const dtQueryFilter& filter,
               unsigned int& ref, glm::vec3& nearest) const;

  World& world_;
  BuiltNavMesh built_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  std::array<FilterSlot, kFilterSlots> filters_{};
  std::vector<NavMeshAgent*> agents_;  // enabled agents, placed or not
  std::vector<int32_t> areaMasks_;
  uint32_t steps_ = 0;    // physics steps since the mesh was installed
  uint32_t updates_ = 0;  // crowd updates since then
  // Scratch space for queries: single-threaded, so shared by the const queries.
  mutable std::unique_ptr<dtQueryFilter> queryFilter_;
  mutable std::array<unsigned int, kMaxPathPolygons> pathPolys_{};
  mutable std::array<float, kMaxPathPolygons * 3> straight_{};
};

}  // namespace engine
