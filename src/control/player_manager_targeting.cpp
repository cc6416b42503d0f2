// Target choice: once per physics step the hero takes the nearest attackable enemy, and every
// enemy and companion whose target has become invalid is given a new one.
//
// The refresh walks each registry once per step: membership questions go to indexes that re-read
// a registry only when it has changed, and the fallback targets (the first attackable unit of a
// side) are found once and reused until a target change, whose hooks may change any unit, makes
// them stale.

#include <glm/glm.hpp>

#include "control/control_event_log.h"
#include "control/player_manager.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {

void PlayerManager::SetTarget(UnitBace* value) {
  if (!value) {
    DestroyTargetBarByPool();
  } else if (value != target.Get()) {
    InitTargetBar(value);
  }
  if (hero) hero->SetTarget(value);
  target = value;
}

void PlayerManager::TrackRegistries(const GameManager& gm) {
  enemyVolumes_.Track(gm.enemyList);
  friendVolumes_.Track(gm.friendsList);
  untouchable_.Track(gm.canNotAtkList);
  enemyUnits_.Track(gm.enemyBaceList);
  friendUnits_.Track(gm.friendsBaceList);
}

bool PlayerManager::InRegistry(const GameManager& gm, const ColliderList& list,
                               const engine::Collider* col) const {
  if (&list == &gm.enemyList) return enemyVolumes_.Holds(col);
  if (&list == &gm.friendsList) return friendVolumes_.Holds(col);
  return list.Holds(col);
}

// Seen and alive and attackable: what an enemy or companion needs of the unit it falls back on.
bool PlayerManager::Visible(const UnitBace* candidate, const UnitBace* self) const {
  return candidate && candidate != self && !candidate->isInsideGrass && candidate->Hp() > 0 &&
         !untouchable_.Holds(candidate->col.Get());
}

UnitBace* PlayerManager::FirstVisible(const UnitList& list, const UnitBace* self) {
  Fallback* memo = refreshing_ ? (&list == enemyFallback_.list    ? &enemyFallback_
                                  : &list == friendFallback_.list ? &friendFallback_
                                                                  : nullptr)
                               : nullptr;
  if (!memo) {
    for (const auto& u : list) {
      if (Visible(u.Get(), self)) return u.Get();
    }
    return nullptr;
  }
  if (!memo->known) {
    // The first two, so that a unit asking about its own side still finds one besides itself.
    memo->first = memo->second = nullptr;
    for (const auto& u : list) {
      if (!Visible(u.Get(), nullptr)) continue;
      if (!memo->first) {
        memo->first = u.Get();
      } else {
        memo->second = u.Get();
        break;
      }
    }
    memo->known = true;
  }
  return memo->first != self ? memo->first : memo->second;
}

bool PlayerManager::ValidFor(const UnitBace& unit, const UnitBace* candidate) const {
  const GameManager* gm = GameManager::Instance();
  if (!candidate || candidate->Hp() <= 0 || candidate->isInsideGrass || !unit.enemyGroup) {
    return false;
  }
  return InRegistry(*gm, gm->*unit.enemyGroup, candidate->col.Get()) &&
         !untouchable_.Holds(candidate->col.Get());
}

UnitBace* PlayerManager::SetTargetForUnit(UnitBace* unit) {
  const GameManager* gm = GameManager::Instance();
  UnitBace* heroUnit = hero.Get();
  if (!heroUnit || !unit || !gm) return nullptr;
  TrackRegistries(*gm);
  const UnitList& enemies = gm->enemyBaceList;
  const UnitList& friends = gm->friendsBaceList;
  if (unit == heroUnit) {
    // Nearest enemy; grass and hit points do not matter, an earlier one wins ties.
    UnitBace* nearest = nullptr;
    const glm::vec3 from = heroUnit->Trans().Position();
    for (const auto& e : enemies) {
      UnitBace* enemy = e.Get();
      if (!enemy || untouchable_.Holds(enemy->col.Get())) continue;
      const float d = glm::distance(from, enemy->Trans().Position());
      if (d < distance_min) {
        distance_min = d;
        nearest = enemy;
      }
    }
    distance_min = 10000.0f;
    return nearest;
  }
  if (enemyUnits_.Holds(unit)) {
    if (Visible(heroUnit, unit)) return heroUnit;
    return friends.size() >= 2 ? FirstVisible(friends, unit) : nullptr;
  }
  if (friendUnits_.Holds(unit)) {
    // Allies focus the hero's target.
    if (UnitBace* focus = heroUnit->Target(); Visible(focus, unit)) return focus;
    return enemies.size() >= 2 ? FirstVisible(enemies, unit) : nullptr;
  }
  return nullptr;
}

void PlayerManager::Retarget(UnitBace& unit) {
  UnitBace* chosen = SetTargetForUnit(&unit);
  if (chosen == unit.Target()) return;
  LogTarget(unit, chosen);
  // The unit's target hooks may change any unit or registry: no memo is read while they run,
  // and none outlives them.
  const bool refreshing = refreshing_;
  refreshing_ = false;
  unit.SetTarget(chosen);
  refreshing_ = refreshing;
  enemyFallback_.known = friendFallback_.known = false;
}

void PlayerManager::FindTarget() {
  UnitBace* chosen = SetTargetForUnit(hero.Get());
  if (chosen != target.Get() && hero) LogTarget(*hero, chosen);
  SetTarget(chosen);
}

void PlayerManager::SetTargetForEnemy() {
  const GameManager* gm = GameManager::Instance();
  TrackRegistries(*gm);
  const UnitList& enemies = gm->enemyBaceList;
  // By index: a target change may raise hooks that register or remove units.
  for (size_t i = 0; i < enemies.size(); ++i) {
    UnitBace* u = enemies[i].Get();
    if (!u || ValidFor(*u, u->Target())) continue;
    Retarget(*u);
  }
}

void PlayerManager::SetTargetForFriendly() {
  const GameManager* gm = GameManager::Instance();
  TrackRegistries(*gm);
  const UnitList& friends = gm->friendsBaceList;
  if (friends.size() <= 1) return;
  for (size_t i = 0; i < friends.size(); ++i) {
    UnitBace* u = friends[i].Get();
    if (!u || u == hero.Get() || ValidFor(*u, u->Target())) continue;
    Retarget(*u);
  }
}

void PlayerManager::RefreshTargets() {
  const GameManager* gm = GameManager::Instance();
  if (!hero || !gm) return;
  FindTarget();
  enemyFallback_ = {&gm->enemyBaceList};
  friendFallback_ = {&gm->friendsBaceList};
  refreshing_ = true;
  SetTargetForEnemy();
  SetTargetForFriendly();
  refreshing_ = false;
}

}  // namespace game
