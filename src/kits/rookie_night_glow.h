#pragma once
// The glow of the hero's three buffs: one particle emitter on the buff object whose maximum
// particle count shows the buff's state.

#include "platform/gfx/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"

namespace game {

// The buff object's emitter, looked up once and kept; none when the template has no emitter.
inline engine::ParticleEmitter* GlowOf(const engine::GameObject& buffObject,
                                       engine::OwnRef<engine::ParticleEmitter>& particle) {
  if (!particle) particle = buffObject.GetComponentInChildren<engine::ParticleEmitter>(true);
  return particle.Get();
}

// Sets the emitter's maximum count and restarts it from the beginning with it, as switching the
// buff object off and on would, but without walking the object's children (which copies their
// list on every switch).
inline void SetGlowParticles(const engine::GameObject& buffObject,
                             engine::OwnRef<engine::ParticleEmitter>& particle, int max) {
  engine::ParticleEmitter* glow = GlowOf(buffObject, particle);
  if (!glow) return;
  glow->maxParticles = max < 0 ? 0 : max;
  glow->Stop();
  glow->Clear();
  if (glow->playOnAwake && glow->IsActiveAndEnabled()) glow->Play();
}

}  // namespace game
