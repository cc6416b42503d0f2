/*
 * Turns a deadly blow into a timed lie-down and a healed rise. BuffAdd subscribes BuffWaiToStart;
 * the blow swaps it for BuffWaiToStart2 and schedules Revival, which swaps back while uses remain
 * or else returns the buff to the pool. isRevival and useTimes carry the state between these
 * steps, and the bearer's lifeDeathOnly flag keeps other death-cheating effects apart.
 */
#include "runes/buff_rune_revival.h"

#include <cmath>

#include "control/player_manager.h"
#include "delivery/delivery_rules.h"
#include "kits/kit_support.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "runes/rune_buff_support.h"
#include "units/unit_bace.h"

namespace game {
namespace {

void SetStick(bool shown) {
  if (PlayerManager* players = PlayerManager::Instance()) players->ShowJoystick(shown);
}

}  // namespace

const engine::OperationTable& BuffRuneRevival::ClassOperations() {
  // The text must match the one BuffWaiToStart passes to Invoke. The base class's table is passed
  // in so that its operations stay reachable.
  static const engine::OperationTable table(
      &BuffBase::ClassOperations(), {engine::Operation::Of<&BuffRuneRevival::Revival>("Revival")});
  return table;
}

void BuffRuneRevival::Read(const engine::FieldReader& fields) {
  BuffBase::Read(fields);
  if (fields.Has("shiled")) fields.ReadRef("shiled", shiled);
  if (fields.Has("revival")) fields.ReadRef("revival", revival);
}

void BuffRuneRevival::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  // Only level 1 subscribes, so reaching a higher level does not add the handler again.
  if (buffLv == 1) bearer->lifeDeathEffects.Subscribe<&BuffRuneRevival::BuffWaiToStart>(this);
  // A level gained while the hero lies down must not bring the shield back early; Revival shows it
  // when the time comes.
  if (!isRevival) {
    if (engine::GameObject* o = shiled.Get()) o->SetActive(true);
    if (engine::GameObject* o = revival.Get()) o->SetActive(false);
  }
}

void BuffRuneRevival::BuffWaiToStart(UnitBace* /*killer*/) {
  UnitBace* bearer = my.Get();
  if (!bearer || bearer->lifeDeathOnly) return;  // another effect is cheating death already
  bearer->lifeDeathOnly = true;
  if (isRevival) return;
  bearer->SetHp(1);
  ++useTimes;
  if (GameManager* gm = GameManager::Instance()) {
    // The check keeps the volume from being listed twice.
    if (engine::Collider* volume = bearer->col.Get(); volume && !gm->canNotAtkList.Holds(volume)) {
      gm->canNotAtkList.emplace_back(volume);
    }
  }
  bearer->PlayAnime("die", true, true);
  if (PlayerManager* players = PlayerManager::Instance(); players && players->Hero() == bearer) {
    SetStick(false);
  }
  Invoke("Revival", kLieSeconds);
  // Off while the hero lies down, so that a further blow cannot spend another revival.
  bearer->lifeDeathEffects.Unsubscribe<&BuffRuneRevival::BuffWaiToStart>(this);
  bearer->lifeDieEffects.Subscribe<&BuffRuneRevival::BuffWaiToStart2>(this);
  if (engine::GameObject* o = shiled.Get()) o->SetActive(false);
  if (engine::GameObject* o = revival.Get()) o->SetActive(true);
  isRevival = true;
}

void BuffRuneRevival::Revival() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->lifeDeathOnly = false;
  bearer->PlayAnime("die", true, false);
  bearer->PlayAnime("idle", false, false);
  // With value 0.2 and hpMax 1000 this heals 50 + 200 = 250, on top of the 1 hit point left by the
  // blow.
  bearer->TakeDamage(50.0f + value * static_cast<float>(bearer->hpMax), bearer, DamageType::heal);
  // The fraction is dropped: value 0.2 and mpMax 333 give 216.6, so 216 mana is added.
  bearer->SetMp(bearer->Mp() +
                static_cast<int>(std::trunc(150.0f + value * static_cast<float>(bearer->mpMax))));
  bearer->lifeDieEffects.Unsubscribe<&BuffRuneRevival::BuffWaiToStart2>(this);
  if (GameManager* gm = GameManager::Instance()) gm->canNotAtkList.Forget(bearer->col.Get());
  if (PlayerManager* players = PlayerManager::Instance(); players && players->Hero() == bearer) {
    SetStick(true);
  }
  if (const GameConf* conf = Conf()) {
    PlaySound(conf->sounds.WaterHeal);
    const glm::vec3 at = bearer->Trans().Position();
    // The Euler angles are in degrees, while glm's quaternion constructor takes radians.
    const glm::quat turn = glm::quat(glm::radians(bearer->Trans().LocalEulerAngles()));
    for (const std::string* effect :
         {&conf->runeEffects.RevivalOK, &conf->effects.HpRestore, &conf->effects.MpRestore}) {
      PlaceVisual(*effect, at, turn);
    }
  }
  if (engine::GameObject* o = revival.Get()) o->SetActive(false);
  isRevival = false;
  // useTimes already includes this revival. At level 2 the first rise compares 1 < 2 and makes the
  // buff ready again; the second compares 2 < 2 and ends it.
  if (useTimes < buffLv) {
    bearer->lifeDeathEffects.Subscribe<&BuffRuneRevival::BuffWaiToStart>(this);
    if (engine::GameObject* o = shiled.Get()) o->SetActive(true);
  } else {
    DestroyByPool();
  }
}

void BuffRuneRevival::BuffRemove() {
  if (UnitBace* bearer = my.Get()) {
    // Which of the two is subscribed depends on whether a revival is under way, so both are taken
    // off.
    bearer->lifeDeathEffects.Unsubscribe<&BuffRuneRevival::BuffWaiToStart>(this);
    bearer->lifeDieEffects.Unsubscribe<&BuffRuneRevival::BuffWaiToStart2>(this);
  }
  if (engine::GameObject* o = shiled.Get()) o->SetActive(false);
  if (engine::GameObject* o = revival.Get()) o->SetActive(false);
  isRevival = false;
  // Reset because the object goes back to a pool and a later use must start with its full number
  // of revivals.
  useTimes = 0;
}

}  // namespace game
