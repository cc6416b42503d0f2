#pragma once
// BuffRookieNightUltimate: the charge of the hero's ultimate, carried on the right hand for as
// long as the unit holds the skill. Every attack or skill hit the bearer takes adds one charge
// to each skill it feeds that is neither cooling down nor out of uses, up to the skill's
// chargePara; once a second the glow shows the fullest skill (30 particles when full).

#include <vector>

#include "buffs/buff_base.h"
#include "platform/gfx/particle_emitter.h"

namespace game {

class BuffRookieNightUltimate : public BuffBase {
 public:
  BuffRookieNightUltimate() { skillList.reserve(4); }
  engine::OwnRef<engine::ParticleEmitter> particle;  // the charge glow; its settings are its fields
  const float skillCharge = 1.0f;                    // charge added per hit taken
  std::vector<SkillRef> skillList;                   // the skills this buff charges

  // A hit taken: one level up to the maximum, then the charges (BuffRset).
  void BuffRun(UnitBace* attacker) override;
  // The skill leaves its slot: the last one ends the buff, any other loses its charge.
  void BuffSkillRemove(const Skill& skill) override;

 protected:
  void BuffAdd() override;
  void BuffAddSkill() override;
  void BuffRset() override;
  void BuffLoop() override;
  void BuffRemove() override;

 private:
  void SetMaxParticles(int max);
};

}  // namespace game
