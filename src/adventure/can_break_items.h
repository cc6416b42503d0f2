#pragma once
// CanBreakItems: a breakable prop of a room (a crate, a pot). Projectiles and area effects of
// the attack and magic kinds chip its hit points; at zero it is removed with its parent.

#include "delivery/delivery_rules.h"

namespace engine {
class FieldReader;
}

namespace game {

class CanBreakItems : public BreakableProp {
 public:
  int maxhp = 3;
  int hp = 0;

  // Takes `damage` hit points; `tarTrs` is the node of what struck it (none allowed). At zero
  // the prop's parent (itself when it has none) is destroyed.
  void TakeDamage(int damage, engine::Transform* tarTrs) override;

  // Puts the prop on its layer with its tag and fills its hit points.
  void Awake() override;
  // Data: "maxhp" (>= 1).
  void Read(const engine::FieldReader& fields);
};

}  // namespace game
