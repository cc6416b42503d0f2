#pragma once
// Damage and death records for the run's event log. Nothing is built unless the log is on, so
// a fight with the log off allocates nothing here.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "core/enums/damage_kinds.h"

namespace game {

class UnitBace;

// "Wolf#12": the unit's kind and the id of its current life; "" for none.
std::string UnitLabel(const UnitBace* unit);

// One accepted damage or healing event: `amount` is the hit points taken (or given).
void LogDamage(const UnitBace& victim, const UnitBace* attacker, int amount, DamageType type,
               std::string_view text, const glm::vec4& color, int size, bool dodged, bool critical);
void LogDeath(const UnitBace& unit, const UnitBace* killer);
// A unit joins the fight on `side` ("friends" or "enemies") where it stands.
void LogSpawn(const UnitBace& unit, const char* side);

}  // namespace game
