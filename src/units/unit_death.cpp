// The death of a unit: the normal death (hooks, side notification, death animation, whose end
// calls Die), the immediate removal of a summon, and the bookkeeping of leaving the fight.

#include <algorithm>

#include "core/lobby_state.h"
#include "core/pool_manager.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/player_side.h"
#include "units/unit_bace.h"
#include "units/unit_event_log.h"

namespace game {

void UnitBace::StopMovement() {
  if (nav) nav->SetStopped(true);
}

void UnitBace::EffectsDeath() {
  if (!lifeDeathEffects.Empty()) {
    if (!isGanger) lifeDeathEffects.Raise(killer.Get());
    return;
  }
  if (!lifeDieEffects.Empty()) return;
  UnitBace* slayer = killer.Get();
  deathEffects.Raise(slayer);
  if (!slayer) return;
  slayer->killEffects.Raise(this);
  if (UnitBace* master = slayer->Owner()) master->killEffects.Raise(this);
}

void UnitBace::DeathBehaviour() {
  GameManager* gm = GameManager::Instance();
  if (isGanger || !gm || !friendsGroup) return;
  // By index, re-reading the size: a subscriber may register or remove units meanwhile.
  UnitList& friends = gm->ChangeNpcList(gm->*friendsGroup);
  for (size_t i = 0; i < friends.size(); ++i) {
    if (UnitBace* u = friends[i].Get()) u->friendsDieEffects.Raise(this);
  }
  UnitList& enemies = gm->ChangeNpcList(gm->*enemyGroup);
  for (size_t i = 0; i < enemies.size(); ++i) {
    if (UnitBace* u = enemies[i].Get()) u->enemyDieEffects.Raise(this);
  }
}

void UnitBace::ToDeath() {
  SetHp(0);
  StopMovement();
  EffectsDeath();
  // In the lobby the candidates (no owner) and the chosen companions are left at 1 hit point.
  if (const LobbyState* lobby = LobbyState::Current();
      lobby && (!Owner() || lobby->IsChosenCompanion(Object()))) {
    SetHp(1);
    return;
  }
  if (Hp() > 0) return;  // revived by a death hook
  LogDeath(*this, killer.Get());
  DeathBehaviour();
  if (isInsideGrass) ViewInGrass("dead");
  if (const GameManager* gm = GameManager::Instance()) SetMaterialColor(gm->ColorIsDie, 1.0f);
  DeathExit();
  PlayAnime("die", true, true);
}

void UnitBace::ToDeathUseEff() {
  SetHp(0);
  StopMovement();
  GameManager* gm = GameManager::Instance();
  if (gm) {
    if (engine::Transform* effect = PoolManager::Instance().GetObj(gm->GameConf.effects.DieMagic)) {
      glm::vec3 ground = Trans().Position();
      ground.y = 0.0f;
      effect->SetPosition(ground);
    }
  }
  LogDeath(*this, nullptr);
  DeathBehaviour();
  if (isInsideGrass) ViewInGrass("dead");
  if (gm) SetMaterialColor(gm->ColorIsDie, 1.0f);
  DeathExit();
  DeathAnimeSet();
  Die();
}

void UnitBace::DeathExit() {
  isSkilling = LoopedSkillOnce = aiCanBreak = isMarchSkill = isAssDir = false;
  runningSkill = nullptr;
  CancelInvoke();
  isRotate = false;
  if (UnitAi* brain = ai.Base(); brain && brain->my.Get() == this) brain->ExitAi();
  if (isInsideGrass) ViewInGrass("dead");
  if (engine::GameObject* marker = shadow.Get()) {
    marker->SetLayer(0);
    marker->SetActive(false);
    PoolManager::Instance().PushObj(marker->Trans());
    shadow = {};
  }
  if (swpanSkill) {
    std::erase_if(swpanSkill->effList,
                  [&](const engine::ObjectHandle& h) { return h == Object().Handle(); });
    swpanSkill = nullptr;
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (!gm->dieBaceList.Holds(this)) gm->dieBaceList.push_back(this);
  if (friendsGroup) gm->RemoveNpcList(gm->*friendsGroup, col.Get(), this);
}

void UnitBace::DeathAnimeSet() {
  PlayAnime("run", true, false);
  if (PlayerSide* players = PlayerSide::Current(); players && players->Hero() == this) {
    players->ShowJoystick(false);
  }
}

void UnitBace::Die() {
  if (inPool) return;  // a late death event of a unit already parked
  if (!isGanger && !lifeDieEffects.Empty()) {
    lifeDieEffects.Raise(killer.Get());
    return;
  }
  dieEffects.Raise(this);
  GameSet();
  DestroyByPool();
}

}  // namespace game
