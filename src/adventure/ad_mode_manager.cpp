#include "adventure/ad_mode_manager.h"

namespace game {
namespace {
engine::Ref<AdModeManager> instance;
}

AdModeManager* AdModeManager::Instance() {
  return instance.Get();
}

void AdModeManager::Awake() {
  if (!instance) instance = engine::Ref<AdModeManager>(this);
}

void AdModeManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
}

}  // namespace game
