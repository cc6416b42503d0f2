/*
 * Takes a coin from being enabled to its one end, either a pickup or a burst. Both ends test and
 * set gone_, so whichever comes first shuts out the other, and both leave through Finish. The
 * timed burst is a delayed call to creatEff by name, the same name the operation table lists.
 */
#include "kits/coin.h"

#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "platform/data/field_reader.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

const engine::OperationTable& Coin::ClassOperations() {
  static const engine::OperationTable table(&Behaviour::ClassOperations(),
                                            {engine::Operation::Of<&Coin::creatEff>("creatEff")});
  return table;
}

void Coin::Read(const engine::FieldReader& fields) {
  fields.Read("CoinsClip", CoinsClip);
  fields.Read("coinsEff", coinsEff);
  fields.Read("lifetime", lifetime);
  fields.Read("canPickUp", canPickUp);
  if (lifetime < 0.0f) fields.Fail("lifetime", "must not be negative");
}

// Clearing gone_ lets a reused coin end again. A lifetime of 0 starts no timer.
void Coin::OnEnable() {
  gone_ = false;
  if (lifetime > 0.0f) BurstAfter(lifetime);
}

// Stops a pending burst from firing on a coin that is no longer active.
void Coin::OnDisable() {
  CancelInvoke();
}

// Also drops any timer that OnEnable started from the template's own lifetime.
void Coin::TakenFromPool() {
  pooled_ = true;
  canPickUp = false;
  lifetime = 0.0f;
  CancelInvoke();
}

void Coin::Finish() {
  CancelInvoke();
  if (pooled_) {
    Object().SetActive(false);
    PoolManager::Instance().PushObj(Trans());
  } else {
    Object().GetWorld().Destroy(Object());
  }
}

void Coin::BurstAfter(float seconds) {
  // Keeps one burst pending: a call with 6 followed by a call with 1 bursts once, one second after
  // the second call.
  CancelInvoke("creatEff");
  Invoke("creatEff", seconds);
}

void Coin::OnCollisionEnter(const engine::Collision& /*collision*/) {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayAtPoint(CoinsClip, Trans().Position(), kVolume);
  }
}

void Coin::OnTriggerEnter(engine::Collider& other) {
  if (!canPickUp || gone_) return;
  const GameManager* gm = GameManager::Instance();
  // The collider itself must be in friendsList, and its unit must still be alive.
  if (!gm || !gm->friendsList.Holds(&other)) return;
  UnitBace* unit = other.Object().GetComponent<UnitBace>();
  if (!unit || unit->Hp() <= 0) return;
  // Set before the effects, so another trigger or a due timer cannot use the coin twice.
  gone_ = true;
  LogPickup("coin", *unit, 1);
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayEFAudio(gm->GameConf.sounds.CoinsPickup);
  }
  if (engine::Transform* sparkle =
          PoolManager::Instance().GetObj(gm->GameConf.effects.CoinsPickup)) {
    sparkle->SetPosition(Trans().Position());
  }
  Finish();
}

void Coin::creatEff() {
  if (gone_) return;
  gone_ = true;
  // The template is optional; without one the coin still sounds and finishes.
  if (!coinsEff.empty()) {
    if (engine::Transform* burst = PoolManager::Instance().GetObj(coinsEff)) {
      burst->SetPosition(Trans().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
      burst->SetRotation(Trans().Rotation());
    }
  }
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayAtPoint(CoinsClip, Trans().Position(), kVolume);
  }
  Finish();
}

}  // namespace game
