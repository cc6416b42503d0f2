#pragma once
// BuffGoblinArcherPassive: the archer's double shot. Waiting, it casts the passive skill once the
// passive's cooldown has been counted off (when the unit is idle and not steered by its AI); the
// passive's hit event primes it. Primed, it glows and the next attack or skill hit event of its
// bearer is repeated DoubleSkillWaitTime later with a copy of that cast, flagged isDouble. The
// repeat runs the skill operation directly: no mana, no hooks, no animation.
//
// waiting --(passive hit event: BuffRun)--> primed --(attack/skill hit event: OnSkill)--> waiting

#include "buffs/buff_base.h"
#include "platform/time/routine.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class BuffGoblinArcherPassive final : public BuffBase {
 public:
  engine::OwnRef<engine::ParticleEmitter> particle;  // the primed glow; its fields are its settings
  float thisTimeCount = 0.0f;                        // seconds since the buff last cast the passive
  engine::ObjectHandle startPar;                     // shown whenever the glow has particles

  // From waiting: primes (sound, glow, the passive's cooldown restarted, OnSkill subscribed).
  // From any other state: spends (OnSkill unsubscribed, glow off, waiting again).
  void BuffRun(UnitBace* target) override;
  // A hit event of an attack or skill of the bearer while primed; nothing while another
  // doubling is in progress (the bearer's doubleSkillOnly). A doubled attack takes 8 s off the
  // passive's cooldown.
  void OnSkill(UnitBace* target, Skill& skill, SkillPara& skillPara);
  // Sets the glow's particle budget, restarts the buff object so the emitter starts afresh, and
  // shows startPar exactly when `max` is not 0.
  void SetMaxParticles(int max);

  // Data: "startPar" (node path), besides the base fields.
  void Read(const engine::FieldReader& fields);

 protected:
  void BuffAdd() override;
  void BuffLoop() override;
  void BuffRemove() override;

 private:
  // Waits a frame (so the hit event's own doubling guard is over), then DoubleSkillWaitTime, and
  // runs the skill's operation once more.
  engine::Routine DoubleSkill(engine::Ref<UnitBace> target, SkillRef skill, SkillPara copy,
                              engine::ObjectHandle muzzle);
  void Unsubscribe();
  bool CastAllowed(const UnitBace& bearer) const;
};

}  // namespace game
