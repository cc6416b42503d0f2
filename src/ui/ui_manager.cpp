#include "ui/ui_manager.h"

namespace game {
namespace {
engine::Ref<UIManager> instance;
}

UIManager* UIManager::Instance() {
  return instance.Get();
}

void UIManager::Init() {
  if (instance) return;
  instance = engine::Ref<UIManager>(this);
  InitControls();
}

void UIManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
  HeroControls::OnDestroy();
}

}  // namespace game
