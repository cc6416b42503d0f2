#pragma once
// UIManager: the screen overlay of play (stick, tips, banners, the rune screens and the
// game-over screen). Its Init builds the rune canvas (template "RuneCanvas") under its own
// object, which survives scene loads with it, and keeps the screens the rest of the game
// reaches through it; without a rune manager beside it (the arena) there is no rune canvas.

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class RuneModal;
class RuneChangeModal;
class RuneViewInBattle;
class UIGameOver;

class UIManager : public engine::Behaviour {
 public:
  static UIManager* Instance();

  engine::Ref<UIGameOver> gameOverModal;
  engine::Ref<RuneModal> runeModal;  // also holds the rune bar
  engine::Ref<RuneChangeModal> runeChangeModal;
  engine::Ref<RuneViewInBattle> runeViewInBattle;

  // Becomes the Instance unless one is set already, and builds the rune canvas.
  void Init();
  // Shows the game-over screen for a won (isClear) or lost run.
  void GameOver(bool isClear);

  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
