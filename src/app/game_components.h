#pragma once
// Registers every data-readable component of the game (managers, sound players, units, buffs,
// delivery objects, kits, props) with the component registry, gives units their brain and dash
// mover makers, and sets the game manager's start-up of its sibling managers. It sits above
// every game folder, so the program and the tests register the same set through it. Idempotent.

namespace game {

void RegisterGameComponents();

}  // namespace game
