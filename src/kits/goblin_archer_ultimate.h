#pragma once
// BuffGoblinArcherUltimate: the magic arrow's charges. Every attack of the bearer that lands on a
// unit adds `skillCharge` to each listed skill that can still take one: below its chargePara,
// uses left and not cooling down. The ultimate is listed twice when the buff is created, so one
// landed attack adds two charges. The glow on the right hand shows the fullest charge.

#include <vector>

#include "buffs/buff_base.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class BuffGoblinArcherUltimate final : public BuffBase {
 public:
  BuffGoblinArcherUltimate() { skillList.reserve(4); }
  engine::OwnRef<engine::ParticleEmitter> particle;  // the charge glow
  static constexpr float skillCharge = 1.0f;         // added per listed entry and landed attack
  std::vector<SkillRef> skillList;                   // the entries this buff charges

  // A landed attack (bound to the bearer's attackEffects): one level up to the top, then the
  // charges (BuffRset).
  void BuffRun(UnitBace* victim) override;
  // The skill left its slot: its first entry goes and its charge is cleared; the last entry
  // takes the whole buff with it. Nothing for a skill not listed.
  void BuffSkillRemove(const Skill& skill) override;
  // Sets the glow's particle budget and restarts the buff object so the emitter starts afresh.
  void SetMaxParticles(int max);

  void Read(const engine::FieldReader& fields) { BuffBase::Read(fields); }

 protected:
  void BuffAddSkill() override;
  void BuffAdd() override;
  void BuffRset() override;
  void BuffLoop() override;
  void BuffRemove() override;
};

}  // namespace game
