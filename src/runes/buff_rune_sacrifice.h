#pragma once
// BuffRuneSacrifice: the sacrifice rune's buff on the hero. It records where the altar stands;
// while the hero carries it, summoned companions appear at the altar and wait there for the
// rune to start them.

#include <glm/glm.hpp>

#include "buffs/buff_base.h"

namespace game {

class BuffRuneSacrifice : public BuffBase {
 public:
  glm::vec3 position{0.0f};  // the altar
};

}  // namespace game
