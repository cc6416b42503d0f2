/*
 * Ends a looping effect in two stages: DestroyByPool stops the loops and schedules
 * NoloopDestroyByPool, which restores them and parks the effect.
 */
#include "delivery/effects_loop.h"

#include "platform/gfx/particle_emitter.h"
#include "platform/scene/game_object.h"

namespace game {

const engine::OperationTable& EffectsLoop::ClassOperations() {
  static const engine::OperationTable table(
      &EffectsBase::ClassOperations(),
      {engine::Operation::Of<&EffectsLoop::NoloopDestroyByPool>("NoloopDestroyByPool")});
  return table;
}

void EffectsLoop::Awake() {
  EffectsBase::Awake();
  // Copied before Init can replace destroyTime, so the fade-out keeps the template's length.
  noLoopDestroyTime = destroyTime;
  EmitterList all;
  std::vector<glm::vec4> colours;
  GatherEmitters(Object(), all, colours);
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] && all[i]->looping) {
      // One-shot emitters stay out of the list, or SetLooping(true) would turn them into loops.
      loopParticleList.push_back(all[i]);
      loopMainList.push_back(colours[i]);
    }
  }
}

void EffectsLoop::SetLooping(bool on) {
  for (const auto& e : loopParticleList) {
    if (e) e->looping = on;
  }
}

void EffectsLoop::DestroyByPool() {
  isAble = false;
  SetLooping(false);  // the live particles run out
  CancelInvoke();
  Invoke("NoloopDestroyByPool", noLoopDestroyTime);
}

void EffectsLoop::NoloopDestroyByPool() {
  CancelInvoke();
  // The pool hands this object out again, so its emitters must loop as in the template.
  SetLooping(true);
  ClearSettings();
  Park();
}

}  // namespace game
