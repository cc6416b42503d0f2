/*
 * Raises and lowers the bearer's attack speed, movement, mana and cooldowns in answer to the
 * bearer's own events. A buff hooks a handler into one or more of the bearer's event lists in
 * BuffFirstAdd and unhooks it in BuffRemove. The changes are additive, so the speed buffs keep
 * track in their own fields of what they have put in and take out just that, leaving other bonuses
 * alone. The two timed buffs reset a counter on an event and let BuffLoop, stepping by loopTime,
 * end the bonus once StillTime has passed.
 */
#include "runes/buff_rune_stats.h"

#include <cmath>

#include "core/game_manager.h"
#include "delivery/delivery_rules.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {

// --- alert instinct -----------------------------------------------------------------------

void BuffRuneAlert::BuffFirstAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->hpChangedEffects.Subscribe<&BuffRuneAlert::BuffChange>(this);
  // Applies the bonus at once, since the hook alone would wait for the next change in hit points.
  BuffChange();
}

void BuffRuneAlert::BuffChange() {
  UnitBace* bearer = my.Get();
  if (!bearer || bearer->hpMax <= 0) return;
  const float bonus = value - static_cast<float>(bearer->Hp()) / static_cast<float>(bearer->hpMax);
  // The old bonus comes out and the new one goes in with a single call. With value 1.2, falling
  // from full to half health takes out 0.2 and adds 0.7, so attack speed rises by 0.5 and movement
  // by 50.
  bearer->SetAttackSpeed(bearer->AttackSpeed() - allAttackSpeed + bonus);
  allAttackSpeed = bonus;
  const int move = static_cast<int>(std::trunc(bonus * 100.0f));
  bearer->SetMove(bearer->Move() - allMoveSpeed + move);
  allMoveSpeed = move;
}

void BuffRuneAlert::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->hpChangedEffects.Unsubscribe<&BuffRuneAlert::BuffChange>(this);
    bearer->SetAttackSpeed(bearer->AttackSpeed() - allAttackSpeed);
    bearer->SetMove(bearer->Move() - allMoveSpeed);
  }
  allAttackSpeed = 0.0f;
  allMoveSpeed = 0;
}

// --- berserker ----------------------------------------------------------------------------

void BuffRuneBerserker::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) bearer->killEffects.Subscribe<&BuffRuneBerserker::BuffRun>(this);
}

void BuffRuneBerserker::BuffRun(UnitBace* /*target*/) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // At the cap a kill adds no stack but still restarts the 5 s below. With buffLv 3 and value 0.1,
  // a fourth kill leaves allValue at 0.3.
  if (nowLv < buffLv) {
    ++nowLv;
    bearer->SetAttackSpeed(bearer->AttackSpeed() + value);
    allValue += value;
  }
  thisTimeCount = 0.0f;
}

void BuffRuneBerserker::BuffLoop() {
  thisTimeCount += loopTime;
  if (thisTimeCount < StillTime) return;
  thisTimeCount = 0.0f;
  // All stacks fall together; with none standing allValue is 0 and the speed stays as it was.
  if (UnitBace* bearer = my.Get()) bearer->SetAttackSpeed(bearer->AttackSpeed() - allValue);
  allValue = 0.0f;
  nowLv = 0;
}

void BuffRuneBerserker::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->killEffects.Unsubscribe<&BuffRuneBerserker::BuffRun>(this);
    bearer->SetAttackSpeed(bearer->AttackSpeed() - allValue);
  }
  thisTimeCount = allValue = 0.0f;
  nowLv = 0;
}

// --- battle rhythm ------------------------------------------------------------------------

void BuffRuneBattleRhythm::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Subscribe<&BuffRuneBattleRhythm::OnSkill>(this);
  }
}

void BuffRuneBattleRhythm::OnSkill(UnitBace* /*target*/, Skill& /*skill*/, SkillPara& /*para*/) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // isUse lets the bonus in once; further casts only restart the count, so it doesn't stack.
  if (!isUse) {
    isUse = true;
    bearer->SetAttackSpeed(bearer->AttackSpeed() + value);
  }
  thisTimeCount = 0.0f;
}

void BuffRuneBattleRhythm::BuffLoop() {
  thisTimeCount += loopTime;
  if (thisTimeCount < StillTime) return;
  thisTimeCount = 0.0f;
  if (!isUse) return;
  isUse = false;
  if (UnitBace* bearer = my.Get()) bearer->SetAttackSpeed(bearer->AttackSpeed() - value);
}

void BuffRuneBattleRhythm::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useSkillEffects.Unsubscribe<&BuffRuneBattleRhythm::OnSkill>(this);
    // The bonus may have run out already; subtracting it a second time would leave the bearer
    // slower than before the buff.
    if (isUse) bearer->SetAttackSpeed(bearer->AttackSpeed() - value);
  }
  isUse = false;
  thisTimeCount = 0.0f;
}

// --- attack cooldown ----------------------------------------------------------------------

void BuffRuneAttackCoolDown::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useAttackEffects.Subscribe<&BuffRuneAttackCoolDown::BuffUse>(this);
  }
}

void BuffRuneAttackCoolDown::BuffUse(UnitBace* /*target*/, Skill& /*skill*/, SkillPara& /*p*/) {
  if (UnitBace* bearer = my.Get()) bearer->SkillColdDownAll(value);
}

void BuffRuneAttackCoolDown::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->useAttackEffects.Unsubscribe<&BuffRuneAttackCoolDown::BuffUse>(this);
  }
}

// --- height of sorcery --------------------------------------------------------------------

void BuffRuneManaMax::BuffFirstAdd() {
  if (UnitBace* bearer = my.Get()) {
    bearer->attackEffects.Subscribe<&BuffRuneManaMax::BuffRun>(this);
    bearer->useSkillEffects.Subscribe<&BuffRuneManaMax::OnSkill>(this);
  }
}

void BuffRuneManaMax::BuffRun(UnitBace* /*target*/) {
  Grant(1);
}

void BuffRuneManaMax::OnSkill(UnitBace* /*target*/, Skill& /*skill*/, SkillPara& /*para*/) {
  Grant(10);
}

void BuffRuneManaMax::Grant(int amount) {
  UnitBace* bearer = my.Get();
  const GameManager* gm = GameManager::Instance();
  if (!bearer) return;
  if (gm) {
    TakeFromPool(gm->GameConf.effects.MpRestore, bearer->Trans().Position(),
                 bearer->Trans().Rotation());
  }
  int gain = amount;
  // The last grant is cut to what the cap leaves: with value 500 and 495 granted, a cast worth 10
  // gives 5, allValue reaches 500 and both hooks come off.
  if (value - static_cast<float>(allValue) < static_cast<float>(amount)) {
    gain = static_cast<int>(std::trunc(value)) - allValue;
  }
  // Mana first, against the old maximum; the maximum grows after.
  bearer->SetMp(bearer->Mp() + gain);
  bearer->mpMax += gain;
  allValue += gain;
  if (static_cast<float>(allValue) >= value) Unsubscribe();
}

void BuffRuneManaMax::Unsubscribe() {
  if (UnitBace* bearer = my.Get()) {
    bearer->attackEffects.Unsubscribe<&BuffRuneManaMax::BuffRun>(this);
    bearer->useSkillEffects.Unsubscribe<&BuffRuneManaMax::OnSkill>(this);
  }
}

void BuffRuneManaMax::BuffRemove() {
  Unsubscribe();
}

}  // namespace game
