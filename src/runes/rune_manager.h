#pragma once
// RuneManager: the rune catalogue, the offers of a run and the rune save files.

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class RuneManager : public engine::Behaviour {
 public:
  static RuneManager* Instance();

  // Becomes the Instance unless one is set already.
  void Init();

  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
