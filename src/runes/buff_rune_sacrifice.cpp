/*
 * Trades a summon for a hero's skill and later trades it back. OnPetSkill starts ChangeSkill,
 * which swaps the bearer's item skill, lets the companions cast it and die, and subscribes
 * OnSkill; the skill's last use starts BackCallFriends, which restores the summon and subscribes
 * OnPetSkill again. Each handler unsubscribes itself before starting its routine, so the two steps
 * do not overlap. nowUseTimes carries the summon's count across the swap.
 */
#include "runes/buff_rune_sacrifice.h"

#include <cmath>
#include <vector>

#include "control/player_manager.h"
#include "kits/kit_support.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "runes/rune_buff_support.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kDefaultDoubleWait = 0.3f;

bool IsSummonSkill(const Skill& skill) {
  return skill.skillName == SkillName::仲間召喚;
}

}  // namespace

void BuffRuneSacrifice::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Subscribe<&BuffRuneSacrifice::OnPetSkill>(this);
  }
}

void BuffRuneSacrifice::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    // Either handler may be the active one, depending on how far the cycle has come.
    bearer->useSkillEffects.Unsubscribe<&BuffRuneSacrifice::OnSkill>(this);
    bearer->useSkillEffects.Unsubscribe<&BuffRuneSacrifice::OnPetSkill>(this);
  }
}

void BuffRuneSacrifice::OnPetSkill(UnitBace* target, Skill& skill, SkillPara& skillPara) {
  UnitBace* bearer = my.Get();
  // A repeat marked isDouble is passed over, so one summon does not start a second sacrifice.
  if (!bearer || !IsSummonSkill(skill) || skillPara.isDouble) return;
  // Saved now because the swap overwrites the record; BackCallFriends puts it back.
  nowUseTimes = skill.nowUseTimes;
  bearer->useSkillEffects.Unsubscribe<&BuffRuneSacrifice::OnPetSkill>(this);
  position = OnGround(bearer->Trans().Position());
  if (const GameConf* conf = Conf()) PlaceVisual(conf->runeEffects.SacrificeMagic, position);
  SkillPara copy = skillPara;
  // The transform may be gone after the wait; ChangeSkill gives each companion its own muzzle
  // instead.
  copy.bulletPos = nullptr;
  StartRoutine(ChangeSkill(engine::Ref<UnitBace>(target), RecordOrCopyOf(*bearer, skill), copy));
}

engine::Routine BuffRuneSacrifice::ChangeSkill(engine::Ref<UnitBace> target, SkillRef summon,
                                               SkillPara para) {
  co_await engine::WaitSeconds{kSacrificeSeconds};
  UnitBace* bearer = my.Get();
  PlayerManager* players = PlayerManager::Instance();
  if (!bearer || !players || !summon) co_return;
  // Fewer than three companions give a random hero's skill, three or more its ultimate. The
  // summon's record is refilled in place, so its list of companions is taken first.
  const std::vector<engine::ObjectHandle> companions = summon->effList;
  const int kind = companions.size() < 3 ? 1 : 2;
  players->ResetSkillWhenHeroChange(*bearer, SkillAni::item, 0, kind);
  if (bearer->skills.itemList.empty() || !bearer->skills.itemList.front()) co_return;
  // Holds the record itself, so the loop below does not depend on itemList staying unchanged
  // during the casts.
  const SkillRef replaced = bearer->skills.itemList.front();
  // A value of 2.9 gives 2 uses; both fields are set so that the skill starts with all of them.
  replaced->useTimes = static_cast<int>(std::trunc(value));
  replaced->nowUseTimes = replaced->useTimes;
  // The companions cast the new skill once each and die.
  for (const engine::ObjectHandle& handle : companions) {
    engine::GameObject* object = handle.Get();
    UnitBace* companion = object ? object->GetComponent<UnitBace>() : nullptr;
    // Companions that vanished during the wait are skipped.
    if (!companion) continue;
    engine::GameObject* muzzle = companion->bulletPosMiddle.Get();
    para.bulletPos = muzzle ? &muzzle->Trans() : nullptr;
    if (replaced->skill) replaced->skill(companion, target.Get(), *replaced, para);
    // Comes after the cast, which needs the companion as its caster.
    companion->ToDeathUseEff();
  }
  para.bulletPos = nullptr;
  // Subscribed after the companions' casts, so OnSkill is not listening while they use up the new
  // skill.
  bearer->useSkillEffects.Subscribe<&BuffRuneSacrifice::OnSkill>(this);
}

void BuffRuneSacrifice::OnSkill(UnitBace* /*target*/, Skill& skill, SkillPara& /*para*/) {
  UnitBace* bearer = my.Get();
  if (!bearer || bearer->skills.itemList.empty()) return;
  // Compares addresses, so only the record now in the item slot counts. A use seen with 1 left is
  // ignored; one seen with 0 left starts the return.
  if (bearer->skills.itemList.front().get() != &skill || skill.nowUseTimes != 0 ||
      IsSummonSkill(skill)) {
    return;
  }
  bearer->useSkillEffects.Unsubscribe<&BuffRuneSacrifice::OnSkill>(this);
  StartRoutine(BackCallFriends());
}

engine::Routine BuffRuneSacrifice::BackCallFriends() {
  const GameManager* gm = GameManager::Instance();
  // One second longer than the doubling delay, 1.3 s by default, so a doubled last cast can still
  // run before its skill is replaced.
  co_await engine::WaitSeconds{(gm ? gm->DoubleSkillWaitTime : kDefaultDoubleWait) + 1.0f};
  UnitBace* bearer = my.Get();
  PlayerManager* players = PlayerManager::Instance();
  if (!bearer || !players) co_return;
  bearer->ChangSkill(players->callFriends, SkillAni::item, false, 0);
  if (!bearer->skills.itemList.empty() && bearer->skills.itemList.front()) {
    // Gives the summon the count it had before the sacrifice, so that the swap does not refill it.
    bearer->skills.itemList.front()->nowUseTimes = nowUseTimes;
  }
  bearer->useSkillEffects.Subscribe<&BuffRuneSacrifice::OnPetSkill>(this);
}

}  // namespace game
