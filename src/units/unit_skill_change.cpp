// Exchanging skills at run time: copying a skill's definition into a record, and putting a
// skill into a slot or a slot list with its binding operations and clip.

#include <memory>

#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "platform/data/data_error.h"
#include "units/skill_slots.h"
#include "units/unit_bace.h"

namespace game {

Skill& UnitBace::SetSkillPara(const Skill& skillNew, Skill& skill) {
  if (&skillNew == &skill) return skill;
  skill.skillName = skillNew.skillName;
  skill.spell = skillNew.spell;
  skill.skillAni = skillNew.skillAni;
  skill.skillType = skillNew.skillType;
  skill.overrClip = skillNew.overrClip;
  skill.canMove = skillNew.canMove;
  skill.canMoveDontBreak = skillNew.canMoveDontBreak;
  skill.aiType = skillNew.aiType;
  skill.spellDistance = skillNew.spellDistance;
  skill.max = skillNew.max;
  skill.lv = skillNew.lv;
  skill.cost = skillNew.cost;
  skill.coolTime = skillNew.coolTime;
  skill.keepTime = skillNew.keepTime;
  skill.chargePara = skillNew.chargePara;
  skill.nextTime = skillNew.nextTime;
  skill.useTimes = skillNew.useTimes;
  skill.disAble = skillNew.disAble;
  skill.keepEffect = skillNew.keepEffect;
  skill.skill = skillNew.skill;
  skill.inIt = skillNew.inIt;
  skill.desIt = skillNew.desIt;
  skill.nowKeepTime = skill.nowChargePara = skill.nowCoolTime = skill.nowNextTime = 0.0f;
  skill.isKeeping = false;
  skill.nowNextIndex = 0;
  skill.nowUseTimes = skill.useTimes;
  skill.effList.clear();  // the summons of the old skill are not the new one's
  return skill;
}

void UnitBace::ChangSkill(Skill& newSkillData, SkillAni oldSkillPos, bool isAdd, int index) {
  SkillRef& current = SlotRecord(oldSkillPos);
  std::vector<SkillRef>& list = SlotList(oldSkillPos);
  SkillRef handled;
  if (isAdd) {
    auto added = std::make_shared<Skill>();
    SetSkillPara(newSkillData, *added).skillAni = oldSkillPos;
    list.push_back(added);
    handled = current;
  } else if (index == -1) {
    if (current && current->desIt) current->desIt(this, *current);
    if (!current) current = std::make_shared<Skill>();
    SetSkillPara(newSkillData, *current).skillAni = oldSkillPos;
    handled = current;
  } else {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    SkillRef old = list[static_cast<size_t>(index)];
    if (old && old->desIt) old->desIt(this, *old);
    if (oldSkillPos == SkillAni::item && old) {
      handled = old;  // item records are refilled in place
    } else {
      handled = std::make_shared<Skill>();
      list[static_cast<size_t>(index)] = handled;
    }
    SetSkillPara(newSkillData, *handled).skillAni = oldSkillPos;
  }
  if (handled && handled->inIt) handled->inIt(this, *handled);
  if (newSkillData.inIt) newSkillData.inIt(this, newSkillData);
  ChangeSlotClip(oldSkillPos, newSkillData.overrClip);
}

void UnitBace::ChangeSlotClip(SkillAni slot, const std::string& clipName) {
  if (!canChangeAnim || clipName.empty() || !anim || !anim->Controller()) return;
  const engine::AnimClip* clip = nullptr;
  try {
    clip = &engine::AnimLibrary::Instance().Clip(clipName);
  } catch (const engine::DataError&) {
    return;  // a skill naming a clip the game does not have keeps the slot's clip
  }
  const std::string_view key = SlotNamesOf(slot).state;
  if (anim->Clip(key) == clip) return;
  // The first change gives the unit its own clip set; remember the shared one.
  if (!anim->HasOwnClips()) aniOverrBeforeChang = &anim->Clips();
  anim->OverrideClip(key, *clip);
  aniOverr = &anim->Clips();
}

}  // namespace game
