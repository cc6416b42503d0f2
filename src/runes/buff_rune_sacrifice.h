#pragma once
// BuffRuneSacrifice: the sacrifice rune's buff on the hero. Casting the companion-summon skill
// places an altar (`position`, BuffSummonAltar's, which the companion summoning reads): the
// companions it summons appear there and wait; 5 s later the hero's summon skill becomes a
// random hero's skill (fewer than 3 companions) or ultimate, each companion casts it once and
// dies. When its uses are spent the summon skill comes back 1.3 s later with the uses it had
// left.
//
// watching for a summon -> (summon cast) 5 s wait -> item skill replaced, companions sacrificed
// -> (its uses spent) 1.3 s wait -> summon skill restored -> watching again.

#include "control/buff_summon_altar.h"
#include "platform/time/routine.h"

namespace game {

class BuffRuneSacrifice final : public BuffSummonAltar {
 public:
  static constexpr float kSacrificeSeconds = 5.0f;
  int nowUseTimes = 0;  // uses the summon skill had left when it was sacrificed

  void OnPetSkill(UnitBace* target, Skill& skill, SkillPara& skillPara);
  void OnSkill(UnitBace* target, Skill& skill, SkillPara& skillPara);

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;

 private:
  engine::Routine ChangeSkill(engine::Ref<UnitBace> target, SkillRef summon, SkillPara para);
  engine::Routine BackCallFriends();
};

}  // namespace game
