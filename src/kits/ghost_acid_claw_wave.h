#pragma once
// The ghost's claw wave: a green slash projectile thrown from about 2.5 units up and 1.5 ahead
// of the caster. Shared by the attack (one wave along the facing) and the charged claws (a fan
// of extra waves on each side).

#include <glm/gtc/quaternion.hpp>

#include "delivery/bullet_base.h"

namespace game {

class UnitBace;

struct ClawWave {
  float attack = 0.0f;             // per hit, before the cast power
  float destroyDis = 0.0f;         // range
  float damageAttenuation = 0.0f;  // share of `attack` for a unit the fan already struck
  GroupDamageList group;           // units struck by this fan; none for a lone wave
};

// Takes bullets.Bullet_Slash_Green from the pool with world rotation `rotation`, places it by
// the claw-wave offset from `caster` and sets it off as a Line wave of physical damage at speed
// 15 that flies through scenery. Nothing without a game manager or a copy of the template.
BulletBase* ThrowClawWave(UnitBace& caster, const glm::quat& rotation, const SkillPara& skillPara,
                          const ClawWave& wave);

}  // namespace game
