#include "kits/kit_support.h"

namespace game {

SkillRef RecordOf(UnitBace& my, const Skill& skill) {
  for (SkillAni slot :
       {SkillAni::passive, SkillAni::attack, SkillAni::skill, SkillAni::ultimate, SkillAni::item}) {
    if (my.SlotRecord(slot).get() == &skill) return my.SlotRecord(slot);
    for (const SkillRef& listed : my.SlotList(slot)) {
      if (listed.get() == &skill) return listed;
    }
  }
  return nullptr;
}

}  // namespace game
