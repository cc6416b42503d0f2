#pragma once
// CommonSkillsManager: the stateless library of skill operations that the ordinary unit kinds
// bind as their attack, skill and ultimate: melee strikes, single and fanned projectiles, area
// blasts, dashes, blinks and a treasure drop. Each takes the skill-operation arguments and
// plays the caster's weapon sound first, even when it then stops for want of a target.
// Delivery objects come from the pool and multiply the given attack by the cast power.

#include <glm/glm.hpp>

#include "units/skill.h"

namespace game {

class UnitBace;

class CommonSkillsManager {
 public:
  // The single instance, created on first use and never destroyed.
  static CommonSkillsManager& Instance();

  const glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};  // the player's side
  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};   // everyone else

  // Blue for a caster whose side is the game manager's friendsList, red otherwise.
  glm::vec4 FactionColor(const UnitBace& my) const;

  void AttackNormal(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void AttackThirsty(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void BulletNormal(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void BulletArrow(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void Bullet3Small(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void BulletLineMiddle(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void BulletAoeLarge(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void SkillBlink(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void SkillRandomBlink(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void SkillCharge(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void SkillChargeBullet(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void SkillSpawnTreasure(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void SkillAreaShake(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void SkillFarCircleArea(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);
  void SkillShortCleave(UnitBace* my, UnitBace* target, Skill& skill, SkillPara& skillPara);

 private:
  CommonSkillsManager() = default;
  // The melee strike; true when it landed.
  bool Strike(UnitBace& my, UnitBace* target, const SkillPara& skillPara);
};

}  // namespace game
