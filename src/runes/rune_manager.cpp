#include "runes/rune_manager.h"

namespace game {
namespace {
engine::Ref<RuneManager> instance;
}

RuneManager* RuneManager::Instance() {
  return instance.Get();
}

void RuneManager::Init() {
  if (!instance) instance = engine::Ref<RuneManager>(this);
}

void RuneManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
}

}  // namespace game
