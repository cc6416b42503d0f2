#pragma once
// The rune buffs that change their bearer's statistics while something lasts: alert instinct
// (faster the lower the hit points), berserker (attack speed after kills), battle rhythm
// (attack speed after skills), attack cooldown (attacks shorten cooldowns) and height of
// sorcery (mana grows with hits and casts up to +500). Each undoes what it added when it ends,
// except the mana granted by height of sorcery, which stays.

#include "buffs/buff_base.h"

namespace game {

// Alert instinct: attack speed + (value - hp / hpMax) and movement + 100 x that, recomputed
// whenever the hit points change (0.2 and 20 at full health with value 1.2).
class BuffRuneAlert final : public BuffBase {
 public:
  float allAttackSpeed = 0.0f;  // the bonus applied now
  int allMoveSpeed = 0;
  void BuffChange();

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;
};

// Berserker: each kill adds `value` attack speed, up to one stack per rune level; all stacks go
// 5 s after the last kill.
class BuffRuneBerserker final : public BuffBase {
 public:
  static constexpr float StillTime = 5.0f;
  float thisTimeCount = 0.0f;
  float allValue = 0.0f;  // attack speed added now
  int nowLv = 0;          // stacks
  void BuffRun(UnitBace* target) override;

 protected:
  void BuffFirstAdd() override;
  void BuffLoop() override;
  void BuffRemove() override;
};

// Battle rhythm: a skill cast adds `value` attack speed until 3 s pass without one.
class BuffRuneBattleRhythm final : public BuffBase {
 public:
  static constexpr float StillTime = 3.0f;
  float thisTimeCount = 0.0f;
  bool isUse = false;
  void OnSkill(UnitBace* target, Skill& skill, SkillPara& skillPara);

 protected:
  void BuffFirstAdd() override;
  void BuffLoop() override;
  void BuffRemove() override;
};

// Attack cooldown: every attack cast takes `value` seconds off every skill's cooldown (nothing
// outside a room's battle).
class BuffRuneAttackCoolDown final : public BuffBase {
 public:
  void BuffUse(UnitBace* target, Skill& skill, SkillPara& skillPara);

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;
};

// Height of sorcery: every attack hit grants 1 mana and every skill cast 10 (current and
// maximum), until `value` mana has been granted in all.
class BuffRuneManaMax final : public BuffBase {
 public:
  int allValue = 0;  // mana granted so far
  void BuffRun(UnitBace* target) override;
  void OnSkill(UnitBace* target, Skill& skill, SkillPara& skillPara);

 protected:
  void BuffFirstAdd() override;
  void BuffRemove() override;

 private:
  void Grant(int amount);
  void Unsubscribe();
};

}  // namespace game
