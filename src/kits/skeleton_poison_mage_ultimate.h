#pragma once
// BuffSkeletonPoisonMageUltimate: carried for good on the mage's right hand; every death on
// the field, on either side, takes 10 s off the remaining cooldown of each skill it holds (the
// ultimate).

#include <vector>

#include "buffs/buff_base.h"

namespace game {

class BuffSkeletonPoisonMageUltimate : public BuffBase {
 public:
  BuffSkeletonPoisonMageUltimate() { skillList.reserve(4); }
  std::vector<SkillRef> skillList;  // the skills whose cooldown deaths shorten

  // A death (the bearer's enemyDieEffects and friendsDieEffects hooks).
  void BuffRun(UnitBace* dead) override;

 protected:
  void BuffFirstAdd() override;
  void BuffAddSkill() override;
  void BuffRemove() override;
};

}  // namespace game
