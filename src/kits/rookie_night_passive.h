#pragma once
// BuffRookieNightPassive: the hero's undying will. Ready (wait), the first lethal blow becomes a
// fake death: 1 hit point, rooted, untargetable, the death animation and then the revival
// animation, whose hit event starts the protected phase (start): for the skill's keep time no
// blow can kill. Then it cools (cold) for the skill's cool time, during which death is ordinary,
// and is ready again. The glow shows the phase: 5 ready, 20 then 10 protected, 1 then 3 cold.

#include "buffs/buff_base.h"
#include "platform/gfx/particle_emitter.h"

namespace game {

class BuffRookieNightPassive : public BuffBase {
 public:
  static const engine::OperationTable& ClassOperations();
  const engine::OperationTable& Operations() const override { return ClassOperations(); }

  engine::OwnRef<engine::ParticleEmitter> particle;  // the glow; its settings are its fields

  // The revival animation's hit event (through the unit's state check): the protected phase.
  void BuffRun(UnitBace* target) override;

  // Hook handlers. Lethal damage while ready: the fake death.
  void BuffWaiToStart(UnitBace* killer);
  // The death animation's end while faking: the revival cast.
  void BuffWaiToStart2(UnitBace* killer);
  // Lethal damage while protected: back to 1 hit point.
  void BuffStart(UnitBace* killer);

  // Timed steps, scheduled by name.
  void BuffColdBefore();
  void BuffCold();
  void BuffWaitBefore();
  void BuffWait();

 protected:
  void BuffAdd() override;
  void BuffRemove() override;

 private:
  void SetMaxParticles(int max);
};

}  // namespace game
