#pragma once
// UIManager: the screen overlay of play (stick, tips, banners, the game-over screen).

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class UIManager : public engine::Behaviour {
 public:
  static UIManager* Instance();

  // Becomes the Instance unless one is set already.
  void Init();

  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
