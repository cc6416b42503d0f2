#pragma once
// A scene object that walks the navigation mesh. While enabled (and its object active) the
// world's Navigation moves the object along its path every physics step, turning it toward its
// motion; a disabled agent leaves the object wherever game code puts it and settles back on
// the mesh when enabled again. Distances are world units, times seconds, angles degrees.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/nav/navigation.h"
#include "platform/scene/component.h"

namespace engine {

class FieldReader;
class ComponentRegistry;

class NavMeshAgent : public Component {
 public:
  // Bounds of the steering settings. The crowd's neighbour search grows with the radius, so
  // a huge agent would cost seconds per step; data outside these is refused at load and code
  // setting more gets the bound.
  static constexpr float kMaxSpeed = 50.0f;
  static constexpr float kMaxAcceleration = 1000.0f;
  static constexpr float kMaxAngularSpeed = 100000.0f;
  static constexpr float kMaxDistance = 100.0f;
  static constexpr float kMaxRadius = 5.0f;
  static constexpr float kMaxHeight = 10.0f;

  NavMeshAgent() = default;

  // Steering settings; changes apply from the next physics step. NaN reads as the lower bound.
  float Speed() const { return speed_; }
  void SetSpeed(float unitsPerSecond) { speed_ = Bound(unitsPerSecond, 0.0f, kMaxSpeed); }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float a) { acceleration_ = Bound(a, 0.0f, kMaxAcceleration); }
  float AngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) {
    angularSpeed_ = Bound(degreesPerSecond, 0.0f, kMaxAngularSpeed);
  }
  // The agent holds still once its remaining distance is at most this.
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = Bound(d, 0.0f, kMaxDistance); }
  // Size for avoiding other agents; the mesh keeps its own agent radius from walls.
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = Bound(r, 0.01f, kMaxRadius); }
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = Bound(h, 0.01f, kMaxHeight); }
  bool ObstacleAvoidance() const { return avoidance_; }
  void SetObstacleAvoidance(bool on) { avoidance_ = on; }

  // Areas the agent may walk, one bit per area number (-1: all). A change re-plans the path. An
  // agent standing on an area the new mask leaves out stays there and may walk that area until
  // it steps onto one of the mask's (see navigation.h).
  int32_t AreaMask() const { return areaMask_; }
  void SetAreaMask(int32_t mask);
  // The area outside the mask it is let stand on, or -1.
  int StandingArea() const { return standingArea_; }

  // A stopped agent keeps its path but stands (its velocity drops to zero at once).
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped);

  // Plans a path to the mesh point nearest `point` among the agent's areas. False, with no
  // path, when the agent is not on the mesh or no such point lies within reach.
  bool SetDestination(const glm::vec3& point);
  // The mesh point the current path leads to (the point asked for before it was placed).
  const glm::vec3& Destination() const { return destination_; }
  // True while the path is being planned (it may already walk its first stretch).
  bool PathPending() const;
  bool HasPath() const;
  NavPathStatus PathStatus() const;
  // Along the path to its end. 0 without a path; while the path is pending, the straight-line
  // distance to the destination.
  float RemainingDistance() const;
  glm::vec3 Velocity() const;
  bool IsOnNavMesh() const;

  // Moves the agent to the mesh point nearest `point` and drops its path. False (nothing
  // changes) when the agent is disabled or no mesh point lies within reach.
  bool Warp(const glm::vec3& point);
  void ResetPath();

  // Reads speed, acceleration, angularSpeed, stoppingDistance, radius, height, areaMask,
  // obstacleAvoidance and isStopped.
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  friend class Navigation;

  static float Bound(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool avoidance_ = true;
  int32_t areaMask_ = -1;
  bool stopped_ = false;
  glm::vec3 destination_{0.0f};

  // Kept by Navigation.
  Navigation* nav_ = nullptr;  // set while registered (enabled)
  int crowdIndex_ = -1;        // >= 0 while placed on the mesh
  int filterSlot_ = -1;
  int standingArea_ = -1;  // an area outside the mask it may walk until it leaves it
  unsigned int destinationRef_ = 0;
  bool moving_ = false;           // a move target was given to the crowd
  bool arrived_ = false;          // within stopping distance of the path's end
  glm::vec3 lastPosition_{0.0f};  // where the agent last put its object
};

// Registers NavMeshAgent and the scene section "navigation" (builds the scene's mesh).
void RegisterNavComponents(ComponentRegistry& registry);

}  // namespace engine
