/*
 * Publishes the first lobby object to wake; destroying a later one leaves the current one in
 * place.
 */
#include "core/lobby_state.h"

namespace game {
namespace {
engine::Ref<LobbyState> current;
}

LobbyState* LobbyState::Current() {
  return current.Get();
}

void LobbyState::Awake() {
  if (!current) current = engine::Ref<LobbyState>(this);
}

void LobbyState::OnDestroy() {
  if (current.Raw() == this) current = nullptr;
}

}  // namespace game
