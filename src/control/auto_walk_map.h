#pragma once
// AutoWalkMap: the places of the current scene the auto-driven hero walks to when it has no
// one to fight: the rooms of an adventure map, the room across one of a room's doors, the
// portal. The scene's map manager fills it in and registers itself while it lives; the player
// manager asks the one registered (Current).

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace game {

class AutoWalkMap : public engine::Behaviour {
 public:
  // The registered map, or nullptr outside the scenes that have one.
  static AutoWalkMap* Current();

  // The centre of room `room`; false when the map has no such room.
  virtual bool RoomPosition(int room, glm::vec3& out) const = 0;
  // The room on the other side of one of `room`'s doors, drawn uniformly; -1 when it has none.
  virtual int RandomNeighbour(int room) = 0;
  // Whether the portal is shown, and where it stands.
  virtual bool PortalShown() const = 0;
  virtual glm::vec3 PortalPosition() const = 0;

 protected:
  explicit AutoWalkMap(uint32_t ticks) : Behaviour(ticks) {}
  // Becomes Current (replacing any other) / stops being Current.
  void RegisterWalkMap();
  void UnregisterWalkMap();
};

}  // namespace game
