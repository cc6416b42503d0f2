/*
 * Moves or recolours doors between their open and closed states. OpenDoor and CloseDoor only set a
 * flag; the FixedUpdate of each kind does the work step by step and clears the flag on arrival.
 * Awake of the base records the part's resting position, from which the moving kinds work out
 * their other end. A door also remembers the two rooms it joins, so that a room can ask for its
 * neighbour.
 */
#include "adventure/door_bace.h"

#include <algorithm>
#include <cmath>

#include "adventure/room_bace.h"
#include "platform/data/field_reader.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace game {

void DoorBace::Read(const engine::FieldReader& fields) {
  if (fields.Has("door")) fields.ReadRef("door", door);
  if (fields.Has("box")) fields.ReadRef("box", box);
  fields.Read("speed", speed);
  if (speed < 0.0f) fields.Fail("speed", "must not be negative");
}

// The node that moves: the referenced part, or the door's own node when there is none.
engine::Transform* DoorBace::Part() const {
  engine::GameObject* part = door.Get();
  return part ? &part->Trans() : &Trans();
}

// Absolute values keep the size positive under a mirrored scale. Without a box the size is zero,
// so a sideways DoorMove has nowhere to travel.
glm::vec3 DoorBace::BoxSize() const {
  engine::GameObject* holder = box.Get();
  const auto* collider = holder ? holder->GetComponent<engine::BoxCollider>() : nullptr;
  if (!collider) return glm::vec3(0.0f);
  return glm::abs(collider->size * holder->Trans().LossyScale());
}

void DoorBace::Awake() {
  if (engine::GameObject* holder = box.Get()) {
    // The box is only measured here, so it must not block anything.
    if (auto* collider = holder->GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
  }
  defultPos = Part()->Position();
}

// The first call fills room1 and every later one overwrites room2.
void DoorBace::SetRoom(RoomBace* room) {
  if (!room1) {
    room1 = room;
  } else {
    room2 = room;
  }
}

// Gives null for a door with one room only, and for a room that is not on this door.
RoomBace* DoorBace::OtherRoom(const RoomBace* room) const {
  if (!room) return nullptr;
  if (room1.Get() == room) return room2.Get();
  if (room2.Get() == room) return room1.Get();
  return nullptr;
}

// The flags exclude each other, so a moving door that is told to turn back does so from where it
// stands.
void DoorBace::OpenDoor() {
  isOpen = true;
  isClose = false;
}

void DoorBace::CloseDoor() {
  isOpen = false;
  isClose = true;
}

// Covers a share of the remaining gap, such as a tenth at speed 5 with a 0.02 s step. That alone
// would never quite arrive, so within `snap` the part jumps to the goal and true is returned.
bool DoorBace::StepToward(const glm::vec3& goal, float snap) {
  engine::Transform& part = *Part();
  const glm::vec3 at = part.Position();
  if (glm::distance(at, goal) <= snap) {
    part.SetPosition(goal);
    return true;
  }
  const float step = Object().GetWorld().Time().FixedDeltaTime();
  part.SetPosition(glm::mix(at, goal, std::clamp(step * speed, 0.0f, 1.0f)));
  return false;
}

void DoorMove::Read(const engine::FieldReader& fields) {
  DoorBace::Read(fields);
  int way = static_cast<int>(moveWay);
  // The order of the names must match the values of Way, as the number is cast back.
  fields.ReadChoice("moveWay", {"down", "left", "right"}, way);
  moveWay = static_cast<Way>(way);
}

void DoorMove::Awake() {
  DoorBace::Awake();
  const glm::vec3 size = BoxSize();
  switch (moveWay) {
    case Way::down:
      targetPos = defultPos - glm::vec3(0.0f, size.y + 0.1f, 0.0f);
      break;
    case Way::left:
    case Way::right: {
      // One door width along the part's own right axis, to the chosen side.
      const float side = moveWay == Way::right ? 1.0f : -1.0f;
      targetPos = defultPos + side * size.x * glm::normalize(Part()->Right());
      break;
    }
  }
}

// Opening jumps once the part is within 3 units, so a door with a shorter way opens in one step;
// closing glides to within 0.02.
void DoorMove::FixedUpdate() {
  if (isOpen && StepToward(targetPos, 3.0f)) isOpen = false;
  if (isClose && StepToward(defultPos, 0.02f)) isClose = false;
}

void DoorMoveUp::Awake() {
  // Must come first: it records the raised position before the part is lowered. Here the resting
  // position is the open one.
  DoorBace::Awake();
  targetPos = defultPos - glm::vec3(0.0f, 1.0f, 0.0f);
  Part()->SetPosition(targetPos);
}

void DoorMoveUp::FixedUpdate() {
  // The way is 1 unit. Covering a tenth per step, the gap goes 1, 0.9, 0.81, 0.729, and the fourth
  // step jumps the rest.
  if (isOpen && StepToward(defultPos, 0.8f)) isOpen = false;
  if (isClose && StepToward(targetPos, 0.02f)) isClose = false;
}

void DoorMoveColorMater::Read(const engine::FieldReader& fields) {
  DoorBace::Read(fields);
  if (fields.Has("materObjList")) fields.ReadRefs("materObjList", materObjList);
  fields.Read("openColor", openColor);
  fields.Read("closeColor", closeColor);
}

void DoorMoveColorMater::Awake() {
  DoorBace::Awake();
  materialList.clear();
  for (const engine::ObjectHandle& handle : materObjList) {
    engine::GameObject* part = handle.Get();
    auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) continue;
    const engine::MaterialPtr& material = renderer->Material();
    material->color = closeColor;
    materialList.push_back(material);
  }
}

void DoorMoveColorMater::Fade(const glm::vec4& from, const glm::vec4& to, bool& running) {
  // For this kind speed is a number of fixed steps, so a larger value fades more slowly; 0
  // finishes at once and avoids the division.
  const float t = speed > 0.0f ? std::clamp(static_cast<float>(times) / speed, 0.0f, 1.0f) : 1.0f;
  const glm::vec4 colour = glm::mix(from, to, t);
  ++times;
  for (const engine::MaterialPtr& material : materialList) material->color = colour;
  // The exact comparison works because t is clamped to 1, where the mix yields `to` itself.
  if (colour == to) {
    times = 0;
    running = false;
  }
}

void DoorMoveColorMater::FixedUpdate() {
  if (isOpen) Fade(closeColor, openColor, isOpen);
  if (isClose) Fade(openColor, closeColor, isClose);
}

// Has nothing to move, so no request is left standing.
void DoorMoveNone::OpenDoor() {
  isOpen = isClose = false;
}

void DoorMoveNone::CloseDoor() {
  isOpen = isClose = false;
}

}  // namespace game
