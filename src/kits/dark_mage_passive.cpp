#include "kits/dark_mage_passive.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "delivery/effects_base.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// The ring closes this long before the pulse, so the full circle is visible for a moment.
constexpr float kArcLead = 0.3f;
constexpr float kFullArc = 360.0f;
constexpr float kSlowTime = 2.0f;
constexpr float kPulseHeight = 0.5f;
constexpr glm::vec4 kAuraColor{64.0f / 255.0f, 0.0f, 137.0f / 255.0f, 1.0f};

}  // namespace

void BuffDarkMagePassive::BuffAdd() {
  trs->SetLocalEulerAngles(glm::vec3(0.0f));
  if (!particle) particle = Object().GetComponentInChildren<engine::ParticleEmitter>(true);
  if (engine::ParticleEmitter* emitter = particle.Get()) emitter->arc = 0.0f;
  thisTimeCount = 0.0f;
}

void BuffDarkMagePassive::BuffLoop() {
  thisTimeCount += loopTime;
  const float period = skill ? skill->coolTime : 0.0f;
  if (engine::ParticleEmitter* emitter = particle.Get(); emitter && period > kArcLead) {
    emitter->arc = std::min(thisTimeCount * kFullArc / (period - kArcLead), kFullArc);
  }
  // A small tolerance: ticks of 0.1 s add up a hair short of an exact multiple.
  constexpr float kDue = 1e-4f;
  if (period > 0.0f && thisTimeCount >= period - kDue) {
    thisTimeCount = 0.0f;
    Pulse();
  }
}

void BuffDarkMagePassive::Pulse() {
  UnitBace* bearer = my.Get();
  const GameManager* gm = GameManager::Instance();
  if (!bearer || !gm) return;
  const GameConf& conf = gm->GameConf;
  engine::Transform* node = PoolManager::Instance().GetObj(conf.effects.ExpandAura);
  if (!node) return;
  node->SetPosition(bearer->Trans().Position());  // keeps its own rotation
  if (auto* aura = node->Object().GetComponent<EffectsBase>()) {
    aura->Init(bearer, nullptr, -1.0f, {}, {}, {}, 0.0f, nullptr, 0.0f, DamageType::no,
               conf.buff.DarkAuraSlow, kSlowTime, BuffType::slow, 0.0f, 0.0f, 0.0f,
               DamageRange::cylinder, 0.0f, 0.0f, kPulseHeight, {}, kAuraColor);
  }
}

}  // namespace game
