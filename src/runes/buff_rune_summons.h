#pragma once
// The rune buffs that bring units into play beside the hero: command of the dead (the next foe
// the hero kills rises as an ally, one at a time) and the doppelganger (in combat, a copy of the
// hero stands beside it and repeats its casts).
//
// Command of the dead: waiting for a kill -> waiting for the victim's death to end -> ally
// present -> (ally dies) waiting for a kill.
// Doppelganger: no copy -> (combat starts) copy present -> (combat ends) the copy leaves at once,
// or 0.6 s after the cast it is finishing lands -> no copy.

#include <vector>

#include "buffs/buff_base.h"
#include "platform/time/routine.h"

namespace game {

class BuffRuneDeathControl final : public BuffBase {
 public:
  engine::Ref<UnitBace> unDead;     // the risen ally
  engine::Ref<UnitBace> unDeadTar;  // the slain foe waiting to rise

  // The hero killed `victim`: it will rise when its death has ended.
  void BuffEffect(UnitBace* victim);
  // The victim's death ended: an ally of its kind rises in its place.
  void BuffRun(UnitBace* target) override;
  // The ally died: the next kill raises a new one.
  void OngangerDes(UnitBace* ally);
  // The level-3 strength, given to an ally at once.
  void Level3Bonus(UnitBace& ally) const;

 protected:
  void BuffAdd() override;
  void BuffRemove() override;
};

class BuffRuneDoppelganger final : public BuffBase {
 public:
  engine::Ref<UnitBace> ganger;  // the copy
  bool gangerIsSkill = false;    // the copy is finishing a cast before it leaves

  // The hero entered combat: the copy is summoned near it.
  void BuffRun(UnitBace* target) override;
  // A cast of the hero (and, from level 2, an attack): the copy casts the same skill.
  void GangerSkill(UnitBace* target, Skill& skill, SkillPara& skillPara);
  // The hero left combat.
  void GanGerOut(UnitBace* none);
  // The copy's last cast landed: it leaves 0.6 s later.
  void GanGerSkillOut(UnitBace* target, Skill& skill, SkillPara& skillPara);
  void DieEixt(UnitBace* copy);

 protected:
  void BuffAdd() override;
  void BuffRemove() override;

 private:
  engine::Routine LeaveAfterCast();
  void SetGangerColor(UnitBace& copy) const;
  // A record for the copy's next cast: one no cast holds any more, so that casting makes no
  // record once the first few casts have made theirs.
  SkillRef FreeRecord();

  std::vector<SkillRef> records_;  // the copy's cast records, reused
};

}  // namespace game
