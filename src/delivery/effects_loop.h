#pragma once
// EffectsLoop: an area effect with looping particles (a burning field, an aura). Ending it
// stops the loops and lets the live particles run out for the template's lifetime before the
// effect parks; it places no end effect.

#include "delivery/effects_base.h"

namespace game {

class EffectsLoop : public EffectsBase {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  float noLoopDestroyTime = 0.0f;  // the fade-out: the template's lifetime
  EmitterList loopParticleList;    // the emitters that loop in the template
  std::vector<glm::vec4> loopMainList;

  void DestroyByPool() override;
  virtual void NoloopDestroyByPool();

  void Awake() override;

 protected:
  void SetLooping(bool on);
};

}  // namespace game
