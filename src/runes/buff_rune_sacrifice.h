#pragma once
// BuffRuneSacrifice: the sacrifice rune's buff on the hero. It records where the altar stands;
// while the hero carries it, summoned companions appear at the altar and wait there for the
// rune to start them.

#include "control/buff_summon_altar.h"

namespace game {

// The altar, `position`, is BuffSummonAltar's: the companion summoning reads it.
class BuffRuneSacrifice : public BuffSummonAltar {};

}  // namespace game
