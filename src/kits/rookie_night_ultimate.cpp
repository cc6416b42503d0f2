/*
 * Turns hits taken into charge on the skills in skillList and shows the fullest one as particles.
 * A hit reaches BuffRun, whose ReSet call leads to BuffRset, where CanCharge picks the skills that
 * gain; BuffLoop only reads the charges for the glow. The charge lives in the skill records, not
 * in the buff, so code that takes a skill off the list must also zero its nowChargePara.
 */
#include "kits/rookie_night_ultimate.h"

#include <algorithm>

#include "kits/rookie_night_glow.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr float kGlowFull = 30.0f;

bool CanCharge(const Skill& s) {
  // A useTimes of 0 means no limit on uses, and a coolTime of 0 means no cooldown to wait for.
  const bool usesLeft = s.useTimes == 0 || s.nowUseTimes > 0;
  const bool ready = s.coolTime == 0.0f || s.nowCoolTime == 0.0f;
  return s.nowChargePara < s.chargePara && usesLeft && ready;
}

}  // namespace

void BuffRookieNightUltimate::SetMaxParticles(int max) {
  SetGlowParticles(Object(), particle, max);
}

void BuffRookieNightUltimate::BuffAddSkill() {
  // A skill listed twice would gain two charges per hit.
  if (skill && std::find(skillList.begin(), skillList.end(), skill) == skillList.end()) {
    skillList.push_back(skill);
  }
}

void BuffRookieNightUltimate::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->beAttackEffects.Subscribe<&BuffRookieNightUltimate::BuffRun>(this);
  bearer->beSkillEffects.Subscribe<&BuffRookieNightUltimate::BuffRun>(this);
  SetMaxParticles(0);
}

void BuffRookieNightUltimate::BuffRun(UnitBace* /*attacker*/) {
  ReSet(-1);
}

void BuffRookieNightUltimate::BuffRset() {
  for (const SkillRef& s : skillList) {
    if (s && CanCharge(*s))
      s->nowChargePara = std::min(s->nowChargePara + skillCharge, s->chargePara);
  }
}

void BuffRookieNightUltimate::BuffLoop() {
  float fullest = 0.0f;
  for (const SkillRef& s : skillList) {
    if (s && s->nowChargePara != 0.0f && s->chargePara > 0.0f) {
      fullest = std::max(fullest, s->nowChargePara / s->chargePara);
    }
  }
  // The cast cuts the fraction off: 7 of 20 charges give 10.5, shown as 10 particles.
  SetMaxParticles(static_cast<int>(kGlowFull * fullest));
}

void BuffRookieNightUltimate::BuffSkillRemove(const Skill& removed) {
  const auto listed = std::find_if(skillList.begin(), skillList.end(),
                                   [&](const SkillRef& s) { return s.get() == &removed; });
  if (listed == skillList.end()) return;
  // The last skill stays listed here, as BuffRemove walks the list to zero its charge.
  if (skillList.size() == 1) {
    DestroyByPool();
    return;
  }
  (*listed)->nowChargePara = 0.0f;
  skillList.erase(listed);
}

void BuffRookieNightUltimate::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->beAttackEffects.Unsubscribe<&BuffRookieNightUltimate::BuffRun>(this);
    bearer->beSkillEffects.Unsubscribe<&BuffRookieNightUltimate::BuffRun>(this);
  }
  for (const SkillRef& s : skillList) {
    if (s) s->nowChargePara = 0.0f;
  }
  skillList.clear();
  SetMaxParticles(0);
}

}  // namespace game
