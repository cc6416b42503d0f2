#pragma once
// BuffSummonAltar: a buff on a summoner that holds the companions it summons at an altar, where
// they wait for the buff to start them. The companion summoning looks it up under the
// catalogue's runeBuff.RuneSacrifice name; the sacrifice rune's buff (runes/) is the one kind.

#include <glm/glm.hpp>

#include "buffs/buff_base.h"

namespace game {

class BuffSummonAltar : public BuffBase {
 public:
  glm::vec3 position{0.0f};  // the altar
};

}  // namespace game
