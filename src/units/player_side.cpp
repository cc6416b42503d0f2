/*
 * Holds the one current player manager: a later claimant is refused, and the holder's own
 * destruction frees the place.
 */
#include "units/player_side.h"

#include "units/unit_bace.h"

namespace game {
namespace {
engine::Ref<PlayerSide> current;
}

PlayerSide* PlayerSide::Current() {
  return current.Get();
}

bool PlayerSide::BecomeCurrent() {
  if (current) return false;
  current = engine::Ref<PlayerSide>(this);
  return true;
}

void PlayerSide::OnDestroy() {
  if (current.Raw() == this) current = nullptr;
}

}  // namespace game
