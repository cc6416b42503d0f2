#include "ui/ui_manager.h"

#include "core/game_manager.h"
#include "platform/data/template_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/run_control.h"
#include "runes/rune_change_modal.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/ui_game_over.h"

namespace game {
namespace {
engine::Ref<UIManager> instance;
constexpr const char* kRuneCanvas = "RuneCanvas";
}  // namespace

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
  if (instance) return;
  instance = engine::Ref<UIManager>(this);
  InitControls();
  // The rune screens come with the rune manager: a scene without one (the arena) has none.
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->runeManager) return;
  auto& templates = Object().GetWorld().Get<engine::TemplateLibrary>();
  if (!templates.Has(kRuneCanvas)) return;
  engine::GameObject* canvas = templates.Instantiate(kRuneCanvas, &Trans());
  if (!canvas) return;
  runeCanvas = canvas->Handle();
  gameOverModal = canvas->GetComponentInChildren<UIGameOver>(true);
  runeModal = canvas->GetComponentInChildren<RuneModal>(true);
  runeChangeModal = canvas->GetComponentInChildren<RuneChangeModal>(true);
  runeViewInBattle = canvas->GetComponentInChildren<RuneViewInBattle>(true);
  if (UIGameOver* screen = gameOverModal.Get()) {
    screen->leaveRunEffects.Subscribe<&UIManager::OnLeaveRun>(this);
  }
}

void UIManager::ShowRuneCanvas(bool shown) {
  if (engine::GameObject* canvas = runeCanvas.Get()) canvas->SetActive(shown);
}

void UIManager::GameOver(bool isClear) {
  if (UIGameOver* screen = gameOverModal.Get()) {
    screen->Init(isClear);
    return;
  }
  Object().GetWorld().Get<engine::RunControl>().EndRun(isClear ? "won" : "lost");
}

void UIManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
  HeroControls::OnDestroy();
}

}  // namespace game
