#pragma once
// UIManager: the screen overlay of play (stick, tips, banners, the game-over screen). The
// hero's controls (skill buttons, auto toggles, stick) are its HeroControls part.

#include "control/hero_controls.h"

namespace engine {
class FieldReader;
}

namespace game {

class UIManager : public HeroControls {
 public:
  static UIManager* Instance();

  // Becomes the Instance unless one is set already, and then starts the stick.
  void Init();

  void OnDestroy() override;
  // Data: the hero controls' node paths (HeroControls::ReadControls).
  void Read(const engine::FieldReader& fields) { ReadControls(fields); }
};

}  // namespace game
