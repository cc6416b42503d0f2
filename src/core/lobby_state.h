#pragma once
// LobbyState: the lobby as every folder below it sees it. The lobby manager (LobbyManager,
// lobby/) derives from it; "in the lobby" means that a lobby manager exists, and InLobby() is
// the one place that answers it.

#include "platform/scene/component.h"

namespace game {

class LobbyState : public engine::Behaviour {
 public:
  // The lobby manager of the running scene; nullptr outside the lobby.
  static LobbyState* Current();

  void Awake() override;
  void OnDestroy() override;

 protected:
  using Behaviour::Behaviour;
};

// The game is in the lobby: a lobby manager exists.
inline bool InLobby() {
  return LobbyState::Current() != nullptr;
}

}  // namespace game
