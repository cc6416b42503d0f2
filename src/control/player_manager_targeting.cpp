// Target choice: once per physics step the hero takes the nearest attackable enemy, and every
// enemy and companion whose target has become invalid is given a new one.

#include <algorithm>
#include <glm/glm.hpp>

#include "control/control_event_log.h"
#include "control/player_manager.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {
namespace {

bool Holds(const ColliderList& list, const engine::Collider* col) {
  return col && std::any_of(list.begin(), list.end(), [&](const auto& c) { return c == col; });
}

bool InUnitList(const UnitList& list, const UnitBace* unit) {
  return std::any_of(list.begin(), list.end(), [&](const auto& u) { return u.Get() == unit; });
}

}  // namespace

void PlayerManager::SetTarget(UnitBace* value) {
  if (!value) {
    DestroyTargetBarByPool();
  } else if (value != target.Get()) {
    InitTargetBar(value);
  }
  if (hero) hero->SetTarget(value);
  target = value;
}

// Seen and alive and attackable: what an enemy or companion needs of the unit it falls back on.
bool PlayerManager::Visible(const UnitBace* candidate, const UnitBace* self) const {
  const GameManager* gm = GameManager::Instance();
  return candidate && candidate != self && !candidate->isInsideGrass && candidate->Hp() > 0 &&
         !Holds(gm->canNotAtkList, candidate->col.Get());
}

UnitBace* PlayerManager::FirstVisible(const UnitList& list, const UnitBace* self) const {
  for (const auto& u : list) {
    if (Visible(u.Get(), self)) return u.Get();
  }
  return nullptr;
}

bool PlayerManager::ValidFor(const UnitBace& unit, const UnitBace* candidate) const {
  const GameManager* gm = GameManager::Instance();
  if (!candidate || candidate->Hp() <= 0 || candidate->isInsideGrass || !unit.enemyGroup) {
    return false;
  }
  return Holds(gm->*unit.enemyGroup, candidate->col.Get()) &&
         !Holds(gm->canNotAtkList, candidate->col.Get());
}

UnitBace* PlayerManager::SetTargetForUnit(UnitBace* unit) {
  const GameManager* gm = GameManager::Instance();
  UnitBace* heroUnit = hero.Get();
  if (!heroUnit || !unit || !gm) return nullptr;
  const UnitList& enemies = gm->enemyBaceList;
  const UnitList& friends = gm->friendsBaceList;
  if (unit == heroUnit) {
    // Nearest enemy; grass and hit points do not matter, an earlier one wins ties.
    UnitBace* nearest = nullptr;
    const glm::vec3 from = heroUnit->Trans().Position();
    for (const auto& e : enemies) {
      UnitBace* enemy = e.Get();
      if (!enemy || Holds(gm->canNotAtkList, enemy->col.Get())) continue;
      const float d = glm::distance(from, enemy->Trans().Position());
      if (d < distance_min) {
        distance_min = d;
        nearest = enemy;
      }
    }
    distance_min = 10000.0f;
    return nearest;
  }
  if (InUnitList(enemies, unit)) {
    if (Visible(heroUnit, unit)) return heroUnit;
    return friends.size() >= 2 ? FirstVisible(friends, unit) : nullptr;
  }
  if (InUnitList(friends, unit)) {
    // Allies focus the hero's target.
    if (UnitBace* focus = heroUnit->Target(); Visible(focus, unit)) return focus;
    return enemies.size() >= 2 ? FirstVisible(enemies, unit) : nullptr;
  }
  return nullptr;
}

void PlayerManager::FindTarget() {
  UnitBace* chosen = SetTargetForUnit(hero.Get());
  if (chosen != target.Get() && hero) LogTarget(*hero, chosen);
  SetTarget(chosen);
}

void PlayerManager::SetTargetForEnemy() {
  const GameManager* gm = GameManager::Instance();
  const UnitList& enemies = gm->enemyBaceList;
  // By index: a target change may raise hooks that register or remove units.
  for (size_t i = 0; i < enemies.size(); ++i) {
    UnitBace* u = enemies[i].Get();
    if (!u || ValidFor(*u, u->Target())) continue;
    UnitBace* chosen = SetTargetForUnit(u);
    if (chosen != u->Target()) LogTarget(*u, chosen);
    u->SetTarget(chosen);
  }
}

void PlayerManager::SetTargetForFriendly() {
  const GameManager* gm = GameManager::Instance();
  const UnitList& friends = gm->friendsBaceList;
  if (friends.size() <= 1) return;
  for (size_t i = 0; i < friends.size(); ++i) {
    UnitBace* u = friends[i].Get();
    if (!u || u == hero.Get() || ValidFor(*u, u->Target())) continue;
    UnitBace* chosen = SetTargetForUnit(u);
    if (chosen != u->Target()) LogTarget(*u, chosen);
    u->SetTarget(chosen);
  }
}

void PlayerManager::FixedUpdate() {
  if (!hero || !GameManager::Instance()) return;
  FindTarget();
  SetTargetForEnemy();
  SetTargetForFriendly();
  HeroAutoStep(*hero);
  if (isPlayerMove > 0.0f) {
    isPlayerMove -= Object().GetWorld().Time().FixedDeltaTime();
    if (isPlayerMove < 0.0f) isPlayerMove = 0.0f;
  }
}

}  // namespace game
