/*
 * Turns the hero's touch into one rune offer, then removes the crystal. Colliders off the unit
 * layer or belonging to another unit are turned away first; the log entry, the offer and the
 * effects follow, with the destruction last.
 */
#include "adventure/rune_crystal.h"

#include "adventure/ad_mode_manager.h"
#include "adventure/hazard_support.h"
#include "control/player_manager.h"
#include "delivery/delivery_rules.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {
namespace {
constexpr int kUnitLayer = 8;
}

void RuneCrystal::OnTriggerEnter(engine::Collider& other) {
  if (used_ || other.Object().Layer() != kUnitLayer) return;
  const PlayerManager* players = PlayerManager::Instance();
  UnitBace* hero = players ? players->Hero() : nullptr;
  // Searching upwards also accepts a collider on a child object of the hero.
  if (!hero || other.Object().GetComponentInParent<UnitBace>() != hero) return;
  // Set before anything is granted, so another hero collider entering cannot earn a second rune.
  used_ = true;
  LogPickup("rune", *hero, 1);
  if (AdModeManager* quest = AdModeManager::Instance()) quest->RuneAdd();
  if (const GameConf* conf = ItemConf()) {
    PlayItemSound(conf->sounds.WaterSpawn);
    glm::vec3 feet = hero->Trans().Position();
    feet.y = 0.0f;
    TakeFromPool(conf->effects.RuneMagic, feet, hero->Trans().Rotation());
  }
  Object().GetWorld().Destroy(Object());
}

}  // namespace game
