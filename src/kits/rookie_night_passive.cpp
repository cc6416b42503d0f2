/*
 * Runs the passive as a cycle of hook handlers and timed steps, each of which sets up the next.
 * While ready, BuffWaiToStart waits on lifeDeathEffects; it hands over to BuffWaiToStart2 on
 * lifeDieEffects, whose cast leads to BuffRun. From there the steps go by name through Invoke:
 * BuffCold ends the protection and BuffWait subscribes BuffWaiToStart again. The bearer's
 * lifeDeathOnly stays set from the fake death until BuffCold, and buffState, the glow and the
 * subscriptions have to change together.
 */
#include "kits/rookie_night_passive.h"

#include "core/game_manager.h"
#include "delivery/delivery_rules.h"
#include "kits/rookie_night_glow.h"
#include "platform/physics/collider.h"
#include "units/player_side.h"
#include "units/unit_bace.h"

namespace game {
namespace {

constexpr int kGlowReady = 5, kGlowProtected = 20, kGlowEnding = 10;
constexpr int kGlowCold = 1, kGlowAlmostReady = 3;
// Shares of the keep and cool times after which the glow warns of the coming change.
constexpr float kEndingShare = 0.68f, kAlmostReadyShare = 0.9f;

}  // namespace

const engine::OperationTable& BuffRookieNightPassive::ClassOperations() {
  // The names here must match the strings given to Invoke in BuffRun and BuffCold, so a new timed
  // step needs an entry as well as its call.
  static const engine::OperationTable table(
      &BuffBase::ClassOperations(),
      {engine::Operation::Of<&BuffRookieNightPassive::BuffColdBefore>("BuffColdBefore"),
       engine::Operation::Of<&BuffRookieNightPassive::BuffCold>("BuffCold"),
       engine::Operation::Of<&BuffRookieNightPassive::BuffWaitBefore>("BuffWaitBefore"),
       engine::Operation::Of<&BuffRookieNightPassive::BuffWait>("BuffWait")});
  return table;
}

void BuffRookieNightPassive::SetMaxParticles(int max) {
  SetGlowParticles(Object(), particle, max);
}

void BuffRookieNightPassive::BuffAdd() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->lifeDeathEffects.Subscribe<&BuffRookieNightPassive::BuffWaiToStart>(this);
  SetMaxParticles(kGlowReady);
}

void BuffRookieNightPassive::BuffWaiToStart(UnitBace* /*killer*/) {
  UnitBace* bearer = my.Get();
  // Returning here leaves the subscription in place, so the passive stays ready for a later lethal
  // blow.
  if (!bearer || bearer->lifeDeathOnly) return;  // another effect is cheating death already
  bearer->lifeDeathOnly = true;
  bearer->SetHp(1);
  bearer->cantRun = true;
  if (GameManager* gm = GameManager::Instance()) {
    if (engine::Collider* volume = bearer->col.Get(); volume && !gm->canNotAtkList.Holds(volume)) {
      gm->canNotAtkList.push_back(volume);
    }
  }
  bearer->PlayAnime("die", true, true);
  // Swapping the handlers makes the fake death happen once: the next step is the end of the death
  // animation, not another lethal blow.
  bearer->lifeDeathEffects.Unsubscribe<&BuffRookieNightPassive::BuffWaiToStart>(this);
  bearer->lifeDieEffects.Subscribe<&BuffRookieNightPassive::BuffWaiToStart2>(this);
}

void BuffRookieNightPassive::BuffWaiToStart2(UnitBace* /*killer*/) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->PlayAnime("die", true, false);
  bearer->Spelld(bearer->skills.passive, false, -1, false);
  bearer->lifeDieEffects.Unsubscribe<&BuffRookieNightPassive::BuffWaiToStart2>(this);
}

void BuffRookieNightPassive::BuffRun(UnitBace* /*target*/) {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  buffState = BuffState::start;
  bearer->cantRun = false;
  if (GameManager* gm = GameManager::Instance()) gm->canNotAtkList.Forget(bearer->col.Get());
  if (PlayerSide* players = PlayerSide::Current(); players && players->Hero() == bearer) {
    players->ShowJoystick(true);
  }
  const float keep = skill ? skill->keepTime : 0.0f;
  // With a keep time of 10 s the glow warns at 6.8 s and the protection ends at 10 s; without a
  // skill both delays are 0.
  Invoke("BuffCold", keep);
  Invoke("BuffColdBefore", keep * kEndingShare);
  SetMaxParticles(kGlowProtected);
  bearer->lifeDeathEffects.Subscribe<&BuffRookieNightPassive::BuffStart>(this);
}

void BuffRookieNightPassive::BuffStart(UnitBace* /*killer*/) {
  if (UnitBace* bearer = my.Get()) bearer->SetHp(1);
}

void BuffRookieNightPassive::BuffColdBefore() {
  SetMaxParticles(kGlowEnding);
}

void BuffRookieNightPassive::BuffCold() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->lifeDeathOnly = false;
  buffState = BuffState::cold;
  SetMaxParticles(kGlowCold);
  const float cool = skill ? skill->coolTime : 0.0f;
  // A cool time of 60 s gives the warning at 54 s and readiness at 60 s.
  Invoke("BuffWait", cool);
  Invoke("BuffWaitBefore", cool * kAlmostReadyShare);
  bearer->lifeDeathEffects.Unsubscribe<&BuffRookieNightPassive::BuffStart>(this);
}

void BuffRookieNightPassive::BuffWaitBefore() {
  SetMaxParticles(kGlowAlmostReady);
}

void BuffRookieNightPassive::BuffWait() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  buffState = BuffState::wait;
  SetMaxParticles(kGlowReady);
  bearer->lifeDeathEffects.Subscribe<&BuffRookieNightPassive::BuffWaiToStart>(this);
}

// Which handler is subscribed depends on the phase, so all three are taken off.
void BuffRookieNightPassive::BuffRemove() {
  UnitBace* bearer = my.Get();
  if (!bearer) return;
  bearer->lifeDeathEffects.Unsubscribe<&BuffRookieNightPassive::BuffWaiToStart>(this);
  bearer->lifeDeathEffects.Unsubscribe<&BuffRookieNightPassive::BuffStart>(this);
  bearer->lifeDieEffects.Unsubscribe<&BuffRookieNightPassive::BuffWaiToStart2>(this);
}

}  // namespace game
