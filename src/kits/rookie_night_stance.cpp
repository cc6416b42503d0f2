/*
 * Ties a damage reduction, a slow on each hit taken and a fading glow to the life of one buff.
 * BuffAdd subscribes BuffRun to both hit hooks and records in damageReductionAll what it adds to
 * the bearer; BuffLoop counts the glow down; BuffRemove undoes the hooks and the reduction and
 * then calls ReleaseShockWave. The particle count is kept in the emitter itself, where BuffLoop
 * reads it back.
 */
#include "kits/rookie_night_stance.h"

#include "core/audio_manager.h"
#include "core/camera_shake.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "delivery/delivery_rules.h"
#include "delivery/effects_base.h"
#include "kits/rookie_night_glow.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr int kGlowFull = 5;
// The glow loses a particle every keep time / 5.
constexpr float kGlowSteps = 5.0f;
// Ticks add up the loop time in floats; a step is due when within this of its period.
constexpr float kTickEpsilon = 1e-4f;

constexpr float kSlowValue = -0.5f, kSlowTime = 1.0f, kSlowTick = 0.1f;

// With 100 magic the wave deals 40 + 70 = 110.
constexpr float kShockBase = 40.0f, kShockPerMagic = 0.7f;
constexpr float kShockArmorBreakTime = 4.0f, kShockArmorBreakValue = -15.0f;
constexpr float kShockHeight = 0.5f;
constexpr glm::vec4 kShockColor{114.0f / 255.0f, 247.0f / 255.0f, 1.0f, 1.0f};

}  // namespace

void BuffRookieNightSkill::SetMaxParticles(int max) {
  SetGlowParticles(Object(), particle, max);
}

void BuffRookieNightSkill::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->beAttackEffects.Subscribe<&BuffRookieNightSkill::BuffRun>(this);
  bearer->beSkillEffects.Subscribe<&BuffRookieNightSkill::BuffRun>(this);
  bearer->damageReduction += damageReduction;
  // Keeping the sum that was really added lets BuffRemove take off the same amount, even after
  // more than one application.
  damageReductionAll += damageReduction;
  SetMaxParticles(kGlowFull);
  thisTimeCount = 0.0f;
}

void BuffRookieNightSkill::BuffRun(UnitBace* attacker) {
  UnitBace* bearer = my.Get();
  const GameManager* gm = GameManager::Instance();
  if (!bearer || !gm) return;
  if (BuffBase* slow = bearer->CheckBuffToAdd(gm->GameConf.buff.Slow)) {
    slow->Init(BuffType::slow, bearer, attacker, kSlowTime, BuffState::start, -1, 1, kSlowTick,
               kSlowValue, nullptr, nullptr, nullptr);
  }
}

void BuffRookieNightSkill::BuffLoop() {
  thisTimeCount += loopTime;
  const float period = skill ? skill->keepTime / kGlowSteps : 0.0f;
  // With a keep time of 5 s the period is 1 s; at a loop time of 0.3 s the step comes at 1.2 s,
  // and the 0.2 s over is dropped by the reset. Without a skill or a keep time the period is 0 and
  // the glow stays as it is.
  if (period <= 0.0f || thisTimeCount + kTickEpsilon < period) return;
  thisTimeCount = 0.0f;
  if (engine::ParticleEmitter* glow = GlowOf(Object(), particle)) {
    SetMaxParticles(glow->maxParticles - 1);
  }
}

void BuffRookieNightSkill::BuffRemove() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->beAttackEffects.Unsubscribe<&BuffRookieNightSkill::BuffRun>(this);
  bearer->beSkillEffects.Unsubscribe<&BuffRookieNightSkill::BuffRun>(this);
  bearer->damageReduction -= damageReductionAll;
  // Zeroed so that the same amount can't be taken off twice.
  damageReductionAll = 0.0f;
  ReleaseShockWave(*bearer);
}

void BuffRookieNightSkill::ReleaseShockWave(UnitBace& bearer) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const GameConf& conf = gm->GameConf;
  if (engine::Transform* node = PoolManager::Instance().GetObj(conf.effects.ExpandAura)) {
    node->SetPosition(bearer.Trans().Position());
    if (auto* wave = node->Object().GetComponent<EffectsBase>()) {
      wave->Init(&bearer, &skillPara, -1.0f, conf.h_Effects.h_Hit_blue, {}, {}, 0.0f, nullptr,
                 kShockBase + kShockPerMagic * static_cast<float>(bearer.magic), DamageType::magic,
                 conf.buff.ArmorBreak, kShockArmorBreakTime, BuffType::minus, kShockArmorBreakValue,
                 0.0f, 0.0f, DamageRange::cylinder, 0.0f, 0.0f, kShockHeight, {}, kShockColor);
    }
  }
  // Sound and shake don't depend on the pool: they come even when no wave could be taken from it.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayEFAudio(conf.sounds.DamageHit);
  ShakeMainCamera(0.25f, 0.1f);
}

}  // namespace game
