#include "ui/ui_manager.h"

namespace game {
namespace {
engine::Ref<UIManager> instance;
}

UIManager* UIManager::Instance() {
  return instance.Get();
}

void UIManager::Init() {
  if (!instance) instance = engine::Ref<UIManager>(this);
}

void UIManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
}

}  // namespace game
