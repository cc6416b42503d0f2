#include "ui/ui_manager.h"

#include "core/game_manager.h"
#include "platform/data/template_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "runes/rune_change_modal.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/ui_game_over.h"

namespace game {
namespace {
engine::Ref<UIManager> instance;
constexpr const char* kRuneCanvas = "RuneCanvas";
}  // namespace

UIManager* UIManager::Instance() {
  return instance.Get();
}

void UIManager::Init() {
  if (instance) return;
  instance = engine::Ref<UIManager>(this);
  // The rune screens come with the rune manager: a scene without one (the arena) has none.
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->runeManager) return;
  auto& templates = Object().GetWorld().Get<engine::TemplateLibrary>();
  if (!templates.Has(kRuneCanvas)) return;
  engine::GameObject* canvas = templates.Instantiate(kRuneCanvas, &Trans());
  if (!canvas) return;
  gameOverModal = canvas->GetComponentInChildren<UIGameOver>(true);
  runeModal = canvas->GetComponentInChildren<RuneModal>(true);
  runeChangeModal = canvas->GetComponentInChildren<RuneChangeModal>(true);
  runeViewInBattle = canvas->GetComponentInChildren<RuneViewInBattle>(true);
}

void UIManager::GameOver(bool isClear) {
  if (UIGameOver* screen = gameOverModal.Get()) screen->Init(isClear);
}

void UIManager::OnDestroy() {
  if (instance.Raw() == this) instance = nullptr;
}

}  // namespace game
