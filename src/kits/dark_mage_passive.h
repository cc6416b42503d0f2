#pragma once
// BuffDarkMagePassive: the dark mage's aura. It lives on its bearer from the passive's binding
// to its unbinding, in and out of combat. Every skill.coolTime seconds (counted by its own
// tick) it sets off effects.ExpandAura at the bearer, which gives every enemy it reaches the
// dark-aura slow for 2 s and deals no damage. The arc of its emitter is the charge indicator:
// it grows from 0 and closes 0.3 s before the pulse.

#include "buffs/buff_base.h"
#include "platform/scene/handle.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class BuffDarkMagePassive : public BuffBase {
 public:
  // The aura's emitter, found below the buff object the first time the buff is added; its
  // shape settings (the arc) live on the emitter itself.
  engine::OwnRef<engine::ParticleEmitter> particle;
  float thisTimeCount = 0.0f;  // seconds since the last pulse

 protected:
  void BuffAdd() override;
  void BuffLoop() override;

 private:
  void Pulse();
};

}  // namespace game
