#pragma once
// What the room hazards and pickups share: which volumes count as units (those registered on
// either side), hurting a unit with the hazard's name in the event log, and their sounds.

#include <glm/glm.hpp>
#include <string_view>

#include "core/enums/damage_kinds.h"

namespace engine {
class Collider;
}

namespace game {

class UnitBace;
struct GameConf;

// The unit of `volume` when the volume is a unit's own, registered in friendsList or
// enemyList; nullptr otherwise. Hazards and pickups act on either side alike.
UnitBace* RoomUnitOf(const engine::Collider& volume);
// `unit` takes `damage` of `type` with no attacker; the event log's `hazard` line names `kind`
// and the hit points it actually lost.
void HurtUnit(std::string_view kind, UnitBace& unit, float damage, DamageType type);
// One-shot sound through the audio manager (nothing without one).
void PlayItemSound(std::string_view clip);
// The catalogue, or nullptr before the game manager has started.
const GameConf* ItemConf();

}  // namespace game
