/*
 * Turns the bearer's landed attacks into charge on the listed skills and shows the fullest of them
 * as a particle glow. A landed attack reaches BuffRun, whose ReSet leads to BuffRset, where the
 * charge is added; BuffLoop reads the same shared records to size the glow.
 */
#include "kits/goblin_archer_ultimate.h"

#include <algorithm>

#include "platform/gfx/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {
namespace {
constexpr float kFullGlow = 30.0f;  // particles at a full charge
}  // namespace

void BuffGoblinArcherUltimate::BuffAddSkill() {
  if (skill) skillList.push_back(skill);
}

void BuffGoblinArcherUltimate::BuffAdd() {
  // Listed a second time on purpose: each landed attack then charges the ultimate twice.
  if (skill) skillList.push_back(skill);
  if (UnitBace* bearer = my.Get()) {
    bearer->attackEffects.Subscribe<&BuffGoblinArcherUltimate::BuffRun>(this);
  }
  SetMaxParticles(0);
}

void BuffGoblinArcherUltimate::BuffRun(UnitBace* /*victim*/) {
  ReSet(-1);
}

void BuffGoblinArcherUltimate::BuffRset() {
  for (const SkillRef& s : skillList) {
    // The test is made afresh for each entry, so a skill listed twice cannot overshoot: at 2 of 3
    // the first entry fills it and the second is skipped.
    if (!s || s->nowChargePara >= s->chargePara) continue;
    // A useTimes of 0 means no limit on uses, and a coolTime of 0 means always ready.
    const bool usesLeft = s->useTimes == 0 || s->nowUseTimes > 0;
    const bool ready = s->coolTime == 0.0f || s->nowCoolTime <= 0.0f;
    if (usesLeft && ready)
      s->nowChargePara = std::min(s->nowChargePara + skillCharge, s->chargePara);
  }
}

void BuffGoblinArcherUltimate::BuffLoop() {
  float fullest = 0.0f;
  for (const SkillRef& s : skillList) {
    // The chargePara test guards the division. A skill at 2 of 4 gives 0.5, hence 15 particles.
    if (s && s->nowChargePara != 0.0f && s->chargePara > 0.0f) {
      fullest = std::max(fullest, s->nowChargePara / s->chargePara);
    }
  }
  SetMaxParticles(static_cast<int>(kFullGlow * fullest));
}

void BuffGoblinArcherUltimate::BuffSkillRemove(const Skill& removed) {
  const auto entry = std::find_if(skillList.begin(), skillList.end(),
                                  [&](const SkillRef& s) { return s.get() == &removed; });
  if (entry == skillList.end()) return;
  if (skillList.size() == 1) {
    DestroyByPool();
    return;
  }
  const SkillRef record = *entry;  // keeps the record while the entry goes
  skillList.erase(entry);
  record->nowChargePara = 0.0f;
}

void BuffGoblinArcherUltimate::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    bearer->attackEffects.Unsubscribe<&BuffGoblinArcherUltimate::BuffRun>(this);
  }
  // The charge lives in the shared records, which can outlast the buff, so it is cleared before
  // the list is dropped.
  for (const SkillRef& s : skillList) {
    if (s) s->nowChargePara = 0.0f;
  }
  skillList.clear();
  SetMaxParticles(0);
}

void BuffGoblinArcherUltimate::SetMaxParticles(int max) {
  if (!particle) particle = Object().GetComponentInChildren<engine::ParticleEmitter>(true);
  if (engine::ParticleEmitter* glow = particle.Get()) glow->maxParticles = max;
  Object().SetActive(false);
  Object().SetActive(true);
}

}  // namespace game
