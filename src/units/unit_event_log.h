#pragma once
// Damage, death and armour-break records for the run's event log. Nothing is built unless the
// log is on, so a fight with the log off allocates nothing here.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "core/enums/damage_kinds.h"
#include "units/damage_via.h"

namespace game {

class UnitBace;

// "Wolf#12": the unit's kind and the id of its current life; "" for none.
std::string UnitLabel(const UnitBace* unit);

// One accepted damage or healing event with every input of the damage law, so that a reader
// can recompute `amount` and `hpAfter` from `raw` in 32-bit floats.
struct DamageRecord {
  const UnitBace* attacker = nullptr;
  DamageType type = DamageType::no;
  HitSource source;
  float raw = 0.0f;  // the amount TakeDamage received
  int amount = 0;    // hit points taken (or given); 0 when dodged
  int hpBefore = 0, hpAfter = 0, hpMax = 0;
  int victimArmor = 0;
  float attackerArmorBreak = 0.0f, critDamage = 0.0f;  // 0 without an attacker
  float damageReduction = 0.0f;
  bool dodged = false, critical = false;
  std::string_view text;
  glm::vec4 color{1.0f};
  int size = 0;
};

void LogDamage(const UnitBace& victim, const DamageRecord& record);
void LogDeath(const UnitBace& unit, const UnitBace* killer);
// An armour break took `change` points off `unit` (a negative change), or gave its total back on
// removal: `value` is the strength the break stands at, `total` what it now takes in all.
void LogArmorBreak(const UnitBace& unit, const UnitBace* by, float value, int change, int total);
// A unit joins the fight on `side` ("friends" or "enemies") where it stands.
void LogSpawn(const UnitBace& unit, const char* side);
// A unit was hidden in grass or under the hero's light, or seen again. `reason`: "grass" when
// hidden; when seen "opponent", "cast", "dead", "hit", "left" or "cleared".
void LogGrass(const UnitBace& unit, bool hidden, const char* reason);
// A room hazard hurt `unit`: `kind` ("spike", "spikeField") and the hit points it lost.
void LogHazard(std::string_view kind, const UnitBace& unit, int damage);
// A warp pad passed `unit` from pad `from` to pad `to` of its group (a hazard of kind "warp").
void LogWarp(const UnitBace& unit, int from, int to);
// `unit` took a pickup: `kind` ("hp", "mp", "rune", "coin") and what it gained (hit points,
// mana, one rune choice, one coin).
void LogPickup(std::string_view kind, const UnitBace& unit, int amount);

}  // namespace game
