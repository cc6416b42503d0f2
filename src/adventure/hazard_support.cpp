/*
 * Turns a touched volume into a registered unit and applies damage, logging and sound for hazards
 * and pickups.
 */
#include "adventure/hazard_support.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

UnitBace* RoomUnitOf(const engine::Collider& volume) {
  const GameManager* gm = GameManager::Instance();
  // Membership is tested first, so an unregistered volume is refused even if its object carries a
  // UnitBace.
  if (!gm || !(gm->friendsList.Holds(&volume) || gm->enemyList.Holds(&volume))) return nullptr;
  return volume.Object().GetComponent<UnitBace>();
}

void HurtUnit(std::string_view kind, UnitBace& unit, float damage, DamageType type) {
  const int before = unit.Hp();
  unit.TakeDamage(damage, nullptr, type);
  // Logs the measured loss: a hit of 30 that takes a unit from 20 to 0 logs 20.
  LogHazard(kind, unit, before - unit.Hp());
}

void PlayItemSound(std::string_view clip) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayEFAudio(clip);
}

const GameConf* ItemConf() {
  const GameManager* gm = GameManager::Instance();
  return gm ? &gm->GameConf : nullptr;
}

}  // namespace game
