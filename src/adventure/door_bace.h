#pragma once
// DoorBace and its four variants: a door between two rooms of a map. The rooms open and close
// it; each variant animates its moving part (`door`) on its own in every physics step: sliding
// (DoorMove), rising out of the floor (DoorMoveUp), fading its colour (DoorMoveColorMater) or
// not at all (DoorMoveNone). Doors start closed; DoorMoveUp starts sunk.

#include <glm/glm.hpp>
#include <vector>

#include "platform/gfx/material.h"
#include "platform/scene/component.h"

namespace engine {
class BoxCollider;
class FieldReader;
}  // namespace engine

namespace game {

class RoomBace;

class DoorBace : public engine::Behaviour {
 public:
  DoorBace() : Behaviour(0) {}

  engine::ObjectHandle door;  // the moving part; the door's own object when the data names none
  engine::Ref<RoomBace> room1, room2;
  float speed = 1.0f;  // animation rate
  // The moving part's box. It only sizes the door (its height, its width): it takes no part in
  // physics, the navigation areas keep units out of closed rooms.
  engine::ObjectHandle box;
  glm::vec3 defultPos{0.0f};  // the moving part's world position at scene start: closed
  bool isOpen = false;        // an opening animation is running
  bool isClose = false;       // a closing animation is running

  // Fills room1 if it is empty, otherwise room2.
  void SetRoom(RoomBace* room);
  // The room on the other side from `room`, or nullptr when the door does not join it.
  RoomBace* OtherRoom(const RoomBace* room) const;
  virtual void OpenDoor();
  virtual void CloseDoor();

  void Awake() override;
  // Data: "door", "box" (node references), "speed".
  void Read(const engine::FieldReader& fields);

 protected:
  // The moving variants take a physics step.
  explicit DoorBace(uint32_t ticks) : Behaviour(ticks) {}
  engine::Transform* Part() const;
  // The box's size in world units (scale included); zero without a box.
  glm::vec3 BoxSize() const;
  // Moves the part toward `goal` by clamp01(step x speed) of the way; true (and placed exactly
  // on the goal) once it is within `snap`.
  bool StepToward(const glm::vec3& goal, float snap);
};

// Slides its part down into the floor, or sideways by one door width.
class DoorMove : public DoorBace {
 public:
  DoorMove() : DoorBace(engine::kTickFixedUpdate) {}
  enum class Way { down = 0, left = 1, right = 2 };
  Way moveWay = Way::down;
  glm::vec3 targetPos{0.0f};  // the open position

  void Awake() override;
  void FixedUpdate() override;
  // Data: DoorBace's fields and "moveWay" ("down", "left", "right").
  void Read(const engine::FieldReader& fields);
};

// A walkway: it starts sunk one unit below its scene position, rises to it when the way opens
// and sinks again when it closes.
class DoorMoveUp : public DoorBace {
 public:
  DoorMoveUp() : DoorBace(engine::kTickFixedUpdate) {}
  glm::vec3 targetPos{0.0f};  // the sunk position

  void Awake() override;
  void FixedUpdate() override;
};

// A barrier of light: it stays in place and fades the colour of its parts between closeColor
// and openColor over `speed` physics steps.
class DoorMoveColorMater : public DoorBace {
 public:
  DoorMoveColorMater() : DoorBace(engine::kTickFixedUpdate) {}
  std::vector<engine::MaterialPtr> materialList;   // the materials being tinted
  std::vector<engine::ObjectHandle> materObjList;  // renderers whose materials are tinted
  glm::vec4 openColor{1.0f, 1.0f, 1.0f, 0.1f};
  glm::vec4 closeColor{1.0f, 1.0f, 1.0f, 1.0f};
  int times = 0;  // steps of the current fade

  void Awake() override;
  void FixedUpdate() override;
  // Data: DoorBace's fields, "materObjList" (node references), "openColor", "closeColor".
  void Read(const engine::FieldReader& fields);

 private:
  void Fade(const glm::vec4& from, const glm::vec4& to, bool& running);
};

// A door that only marks the way: opening and closing change nothing.
class DoorMoveNone : public DoorBace {
 public:
  void OpenDoor() override;
  void CloseDoor() override;
};

}  // namespace game
