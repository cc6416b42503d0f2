#include "ui/ui_manager.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/run_control.h"

namespace game {
namespace {
engine::Ref<UIManager> instance;
}

void UITips::Show(std::string_view str) {
  text_ = str.empty() ? kDefaultTip : str;
  shown_ = true;
}

void UISpawnShow::Show(int roomLvTotal) {
  switch (roomLvTotal) {
    case 0:
    case 4:
    case 8:
    case 12:
    case 16:
    case 20:
      return;
    case 23:
      text_ = "ラストバトル！！";
      break;
    case 3:
    case 7:
    case 11:
    case 15:
    case 19:
      text_ = "強敵襲来！！";
      break;
    default:
      text_ = "クリア";
      break;
  }
  shown_ = true;
}

UIManager* UIManager::Instance() {
  return instance.Get();
}

void UIManager::Init() {
  if (!instance) instance = engine::Ref<UIManager>(this);
}

void UIManager::GameOver(bool isClear) {
  Object().GetWorld().Get<engine::RunControl>().EndRun(isClear ? "won" : "lost");
}

void UIManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
}

}  // namespace game
