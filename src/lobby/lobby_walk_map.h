#pragma once
// LobbyWalkMap: the lobby's one place for the auto-driven hero, its portal (this component's
// object). The lobby has no rooms; in full auto the hero walks here and into the run.

#include <glm/glm.hpp>

#include "control/auto_walk_map.h"

namespace engine {
class FieldReader;
}

namespace game {

class LobbyWalkMap : public AutoWalkMap {
 public:
  LobbyWalkMap() : AutoWalkMap(0) {}

  bool RoomPosition(int /*room*/, glm::vec3& /*out*/) const override { return false; }
  int RandomNeighbour(int /*room*/) override { return -1; }
  bool PortalShown() const override;
  glm::vec3 PortalPosition() const override;

  void Awake() override { RegisterWalkMap(); }
  void OnDestroy() override { UnregisterWalkMap(); }
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
