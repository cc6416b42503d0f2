#pragma once
// Registers the game's data-readable components (managers, sound players, units) with the
// component registry. Idempotent.

namespace game {

void RegisterGameComponents();

}  // namespace game
