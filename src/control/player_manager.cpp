#include "control/player_manager.h"

namespace game {
namespace {
engine::Ref<PlayerManager> instance;
}

PlayerManager* PlayerManager::Instance() {
  return instance.Get();
}

void PlayerManager::Init() {
  if (!instance) instance = engine::Ref<PlayerManager>(this);
}

void PlayerManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
}

}  // namespace game
