#include "lobby/lobby_manager.h"

namespace game {

LobbyManager* LobbyManager::Instance() {
  return dynamic_cast<LobbyManager*>(LobbyState::Current());
}

}  // namespace game
