// The skill timer of a unit, run every invokeLoopTime: combo windows, held time, usability,
// cooldowns and stored charges of every skill outside the passive slot, then the run layer's
// weight over a cast.

#include <algorithm>

#include "core/quest_state.h"
#include "platform/anim/animator.h"
#include "units/unit_bace.h"

namespace game {
namespace {
constexpr float kChargeDrainShare = 0.5f;  // stored charges drain half a charge per second
}

void UnitBace::SkillTimerRun(Skill& skill, float step) {
  if (skill.IsEmpty()) return;
  if (skill.nowNextTime > 0.0f) {
    skill.nowNextTime = std::max(skill.nowNextTime - step, 0.0f);
    if (skill.nowNextTime == 0.0f && skill.nowNextIndex != 0) skill.nowNextIndex = 0;
  }
  if (skill.keepTime > 0.0f && skill.isKeeping && skill.nowKeepTime < skill.keepTime) {
    skill.nowKeepTime = std::min(skill.nowKeepTime + step, skill.keepTime);
  }
  CheckSkillUseble(skill);
  if (QuestState::OutOfBattle()) return;  // cooldowns and charges freeze between battles
  if (skill.nowCoolTime > 0.0f) skill.nowCoolTime = std::max(skill.nowCoolTime - step, 0.0f);
  if (skill.nowChargePara > 0.0f && fightTimer == 0.0f) {
    skill.nowChargePara = std::max(skill.nowChargePara - kChargeDrainShare * step, 0.0f);
  }
}

void UnitBace::SkillTimer() {
  const GameManager* gm = GameManager::Instance();
  const float step = gm ? gm->invokeLoopTime : 0.1f;
  for (const SkillRef* current : {&skills.attack, &skills.skill, &skills.ultimate, &skills.item}) {
    if (*current) SkillTimerRun(**current, step);
  }
  for (const std::vector<SkillRef>* list :
       {&skills.attackList, &skills.skillList, &skills.ultimateList, &skills.itemList}) {
    for (size_t i = 0; i < list->size(); ++i) {
      if (const SkillRef s = (*list)[i]) SkillTimerRun(*s, step);
    }
  }

  if (const int layer = anim ? anim->GetLayerIndex("Run Layer") : -1; layer >= 0) {
    const float weight = anim->GetLayerWeight(layer);
    const Skill* running = runningSkill.get();
    const bool heldMoving =
        isKeepingSkill && running && running->canMove && running->keepTime > 0.0f;
    const bool movingCast = running && running->canMove && running->canMoveDontBreak;
    if (heldMoving && weight != 1.0f) {
      anim->SetLayerWeight(layer, 1.0f);
    } else if (movingCast && weight != 1.0f) {
      anim->SetLayerWeight(layer, 1.0f);
    } else if (!isKeepingSkill && weight != 0.0f && !(running && running->canMoveDontBreak)) {
      anim->SetLayerWeight(layer, 0.0f);
    }
  }
  if (lastSkillTimer > 0.0f) lastSkillTimer -= step;
}

}  // namespace game
