#include "units/unit_event_log.h"

#include <string>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/util/event_log.h"
#include "units/unit_bace.h"

namespace game {
std::string UnitLabel(const UnitBace* unit) {
  if (!unit) return {};
  return std::string(ToText(unit->unitName)) + "#" + std::to_string(unit->lifeId);
}

void LogDamage(const UnitBace& victim, const UnitBace* attacker, int amount, DamageType type,
               std::string_view text, const glm::vec4& color, int size, bool dodged,
               bool critical) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("damage", {{"victim", UnitLabel(&victim)},
                        {"attacker", UnitLabel(attacker)},
                        {"amount", amount},
                        {"damageType", std::string(ToText(type))},
                        {"text", std::string(text)},
                        {"color", {color.r, color.g, color.b, color.a}},
                        {"size", size},
                        {"dodged", dodged},
                        {"critical", critical}});
}

void LogDeath(const UnitBace& unit, const UnitBace* killer) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  log->Write("death", {{"unit", UnitLabel(&unit)}, {"killer", UnitLabel(killer)}});
}

void LogSpawn(const UnitBace& unit, const char* side) {
  engine::EventLog* log = engine::EventLog::OpenInCurrentWorld();
  if (!log) return;
  const glm::vec3 at = unit.Trans().Position();
  log->Write("spawn", {{"unit", UnitLabel(&unit)}, {"side", side}, {"x", at.x}, {"z", at.z}});
}

}  // namespace game
