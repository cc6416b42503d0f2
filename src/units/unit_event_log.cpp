/*
 * Writes fight happenings as named records of key and value fields. Each Log function opens the
 * current world's log first and returns when there is none, so labels and field lists are built
 * only after that test. Units appear as text from UnitLabel, which lets records about the same
 * life of a unit be matched by string. The functions only read the units and records they are
 * given.
 */
#include "units/unit_event_log.h"

#include <string>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/util/event_log.h"
#include "units/unit_bace.h"

namespace game {
// Null is an ordinary argument: LogDamage, LogDeath and LogArmorBreak hand over their attacker,
// killer or breaker unchecked, and the field is then written as an empty string instead of being
// left out.
std::string UnitLabel(const UnitBace* unit) {
  if (!unit) return {};
  return std::string(ToText(unit->unitName)) + "#" + std::to_string(unit->lifeId);
}

void LogDamage(const UnitBace& victim, const DamageRecord& r) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // A direct hit has `raw` as its own amount, so `viaAmount` repeats it; other routes log the
  // amount their source carries. With raw 30 and source.amount 12, a direct hit logs 30 and
  // another kind logs 12.
  const bool direct = r.source.via == DamageVia::direct;
  // Apart from the label, nothing is read from the victim here: hit points and armour are the
  // values the caller put in the record, whatever the unit holds by now.
  log->Write("damage", {{"victim", UnitLabel(&victim)},
                        {"attacker", UnitLabel(r.attacker)},
                        {"amount", r.amount},
                        {"damageType", std::string(ToText(r.type))},
                        {"text", std::string(r.text)},
                        {"color", {r.color.r, r.color.g, r.color.b, r.color.a}},
                        {"size", r.size},
                        {"dodged", r.dodged},
                        {"critical", r.critical},
                        {"raw", r.raw},
                        {"hpBefore", r.hpBefore},
                        {"hpAfter", r.hpAfter},
                        {"hpMax", r.hpMax},
                        {"victimArmor", r.victimArmor},
                        {"attackerArmorBreak", r.attackerArmorBreak},
                        {"critDamage", r.critDamage},
                        {"damageReduction", r.damageReduction},
                        {"via", std::string(ToText(r.source.via))},
                        {"viaAmount", direct ? r.raw : r.source.amount}});
}

void LogDeath(const UnitBace& unit, const UnitBace* killer) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("death", {{"unit", UnitLabel(&unit)}, {"killer", UnitLabel(killer)}});
}

void LogArmorBreak(const UnitBace& unit, const UnitBace* by, float value, int change, int total) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // `armor` is read from the unit at this moment, while the other numbers come from the caller, so
  // calling before or after the change is applied alters what the record shows.
  log->Write("armorBreak", {{"unit", UnitLabel(&unit)},
                            {"by", UnitLabel(by)},
                            {"value", value},
                            {"change", change},
                            {"total", total},
                            {"armor", unit.armor}});
}

void LogSpawn(const UnitBace& unit, const char* side) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // Sampled at the call, so the unit must already stand at its spawn point. Only x and z are
  // written; the height is dropped.
  const glm::vec3 at = unit.Trans().Position();
  log->Write("spawn", {{"unit", UnitLabel(&unit)}, {"side", side}, {"x", at.x}, {"z", at.z}});
}

void LogGrass(const UnitBace& unit, bool hidden, const char* reason) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  const GameManager* gm = GameManager::Instance();
  const engine::Collider* volume = unit.col.Raw();
  // The friends list is asked first. Without a manager, or with the unit's collider in neither
  // list, the side is an empty string.
  const char* side = !gm                             ? ""
                     : gm->friendsList.Holds(volume) ? "friends"
                     : gm->enemyList.Holds(volume)   ? "enemies"
                                                     : "";
  log->Write("grass", {{"unit", UnitLabel(&unit)},
                       {"state", hidden ? "hidden" : "seen"},
                       {"side", side},
                       {"reason", reason},
                       {"count", unit.GrassEnterCounter()}});
}

void LogHazard(std::string_view kind, const UnitBace& unit, int damage) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("hazard", {{"kind", kind}, {"unit", UnitLabel(&unit)}, {"damage", damage}});
}

void LogWarp(const UnitBace& unit, int from, int to) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  // Shares the "hazard" record name and its kind, unit and damage fields with LogHazard, with
  // damage fixed at 0, so code reading hazards finds the same keys; the two pad numbers are extra.
  log->Write(
      "hazard",
      {{"kind", "warp"}, {"unit", UnitLabel(&unit)}, {"damage", 0}, {"from", from}, {"to", to}});
}

void LogPickup(std::string_view kind, const UnitBace& unit, int amount) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("pickup", {{"kind", kind}, {"unit", UnitLabel(&unit)}, {"amount", amount}});
}

}  // namespace game
