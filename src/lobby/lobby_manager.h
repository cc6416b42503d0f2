#pragma once
// LobbyManager: the manager of the lobby scene. While one exists the game is in the lobby
// (LobbyState, which the folders below ask through InLobby); the candidates, the sky's cycle
// and the companion slots are added with the lobby's party choice.

#include "core/lobby_state.h"

namespace engine {
class FieldReader;
}

namespace game {

class LobbyManager : public LobbyState {
 public:
  // The lobby's manager; nullptr outside the lobby.
  static LobbyManager* Instance();

  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
