#pragma once
// BuffRookieNightSkill: the defensive stance. While it lasts the bearer takes 0.8 less of every
// blow (once per stance, however often it is renewed), every attack or skill hit it takes slows
// it by half for 1 s, and its glow loses one of its 5 particles every fifth of the skill's keep
// time. When it ends, however it ends, the reduction comes off exactly and a shock wave of
// 40 + 0.7 x magic magic damage breaks the armour of the foes around.

#include "buffs/buff_base.h"
#include "platform/gfx/particle_emitter.h"

namespace game {

class BuffRookieNightSkill : public BuffBase {
 public:
  engine::OwnRef<engine::ParticleEmitter> particle;  // the stance glow; its settings are its fields
  float thisTimeCount = 0.0f;                        // seconds since the glow last lost a particle
  const float damageReduction = 0.8f;                // given per application
  float damageReductionAll = 0.0f;                   // added to the bearer, taken off on removal

  // A hit taken during the stance: the bearer is slowed by half for 1 s.
  void BuffRun(UnitBace* attacker) override;

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
  void BuffLoop() override;

 private:
  void SetMaxParticles(int max);
  void ReleaseShockWave(UnitBace& bearer);
};

}  // namespace game
