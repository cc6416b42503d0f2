#pragma once
// RoomBace: one room of a map. It knows its doors and its enemy spawn points, opens and closes
// its doors (with the door sound a moment later) and tells its pickups and hazards when its
// battle starts and ends. RoomArea: the trigger volume at a room's entrance that starts the
// room's battle when the hero walks in between battles.

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/hook.h"

namespace engine {
class FieldReader;
}

namespace game {

class DoorBace;

class RoomBace : public engine::Behaviour {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  // The room's doors; when the scene names none, the map manager gives the default ones.
  std::vector<engine::Ref<DoorBace>> doorList;
  engine::ObjectHandle spawnGroup;              // parent of the spawn points
  std::vector<engine::ObjectHandle> spawnList;  // the spawn points, in child order
  engine::Transform* trs = nullptr;             // the room's own node: its centre
  engine::Hook<> onAbleItems, onDisableItems;   // the room's pickups and hazards subscribe
  int index = -1;                               // the room number, 0..11

  // Remembers the number, collects the spawn points and tells every door it joins this room.
  void Init(int roomIndex);
  void OpenDoor();
  void CloseDoor();
  void AbleItems();
  void DisableItems();
  // The door sound (sounds.DoorOC).
  void PlayVoice();

  // Data: "doors" (node references to door objects, optional), "spawnGroup" (node reference).
  void Read(const engine::FieldReader& fields);

 private:
  std::vector<engine::ObjectHandle> doorRefs_;
};

class RoomArea : public engine::Behaviour {
 public:
  engine::Ref<RoomBace> room;

  void SetRoom(RoomBace* value) { room = value; }
  // The hero's own volume entering while the run waits between rooms, the portal hidden and
  // this room not the current one: the room becomes current and its battle starts.
  void OnTriggerEnter(engine::Collider& other) override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
