/*
 * Answers the portal questions straight from this component's own object, so a moved or hidden
 * portal shows at once.
 */
#include "lobby/lobby_walk_map.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace game {

bool LobbyWalkMap::PortalShown() const {
  return Object().ActiveInHierarchy();
}

glm::vec3 LobbyWalkMap::PortalPosition() const {
  return Trans().Position();
}

}  // namespace game
