/*
 * Turns deaths into shorter cooldowns: BuffAddSkill collects the skill records, and BuffRun,
 * subscribed to both death hooks of the bearer, shortens each of them.
 */
#include "kits/skeleton_poison_mage_ultimate.h"

#include <algorithm>

#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kCooldownPerDeath = 10.0f;

}  // namespace

void BuffSkeletonPoisonMageUltimate::BuffAddSkill() {
  BuffBase::BuffAddSkill();
  // A record listed twice would lose 20 s per death instead of 10.
  if (skill && std::find(skillList.begin(), skillList.end(), skill) == skillList.end()) {
    skillList.push_back(skill);
  }
}

void BuffSkeletonPoisonMageUltimate::BuffFirstAdd() {
  BuffBase::BuffFirstAdd();
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->enemyDieEffects.Subscribe<&BuffSkeletonPoisonMageUltimate::BuffRun>(this);
  bearer->friendsDieEffects.Subscribe<&BuffSkeletonPoisonMageUltimate::BuffRun>(this);
}

void BuffSkeletonPoisonMageUltimate::BuffRun(UnitBace* /*dead*/) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  for (const SkillRef& s : skillList) {
    if (s) bearer->SkillColdDownOne(*s, kCooldownPerDeath);
  }
}

void BuffSkeletonPoisonMageUltimate::BuffRemove() {
  BuffBase::BuffRemove();
  if (UnitBace* bearer = my.Get()) {
    bearer->enemyDieEffects.Unsubscribe<&BuffSkeletonPoisonMageUltimate::BuffRun>(this);
    bearer->friendsDieEffects.Unsubscribe<&BuffSkeletonPoisonMageUltimate::BuffRun>(this);
  }
  // Emptied so that a reused buff does not shorten skills of its former bearer.
  skillList.clear();
}

}  // namespace game
