/*
 * Keeps its node at a fixed offset from the hero and, each fixed step, sorts enemies by distance:
 * far ones are told they entered grass whose group is this node, near ones that they left it.
 * hidden_ remembers who was told, so a unit gets one enter call and at most one matching exit per
 * life.
 */
#include "units/player_light.h"

#include <algorithm>

#include "core/game_manager.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/player_side.h"
#include "units/unit_bace.h"

namespace game {

void PlayerLight::Read(const engine::FieldReader& fields) {
  fields.Read("viewRamge", viewRamge);
  if (viewRamge <= 0.0f) fields.Fail("viewRamge", "must be above 0");
}

void PlayerLight::Awake() {
  trs = &Trans();
  offset_ = trs->Position();  // placed in the scene as its offset from the hero
  hidden_.reserve(64);
}

bool PlayerLight::Listed(const UnitBace& unit) const {
  return std::any_of(hidden_.begin(), hidden_.end(),
                     [&](const Hidden& h) { return h.unit.Get() == &unit; });
}

void PlayerLight::Forget(const UnitBace& unit) {
  std::erase_if(hidden_, [&](const Hidden& h) { return h.unit.Get() == &unit; });
}

void PlayerLight::FixedUpdate() {
  const PlayerSide* players = PlayerSide::Current();
  const UnitBace* hero = players ? players->Hero() : nullptr;
  if (!hero) return;
  const glm::vec3 heroAt = hero->Trans().Position();
  trs->SetPosition(heroAt + offset_);

  // Units that were parked (which cleared their grass) or came back in a new life are no
  // longer this light's.
  std::erase_if(hidden_, [](const Hidden& h) {
    // A unit listed with lifeId 3 that returns as 4 is dropped without an exit call, and is listed
    // afresh below if it is still far away.
    const UnitBace* u = h.unit.Get();
    return !u || u->inPool || u->lifeId != h.lifeId;
  });

  GameManager* gm = GameManager::Instance();
  if (!gm || gm->enemyList.empty()) return;
  const UnitList& enemies = gm->enemyBaceList;
  for (size_t i = 0; i < enemies.size(); ++i) {
    UnitBace* unit = enemies[i].Get();
    if (!unit || unit->inPool) continue;
    const float d = glm::distance(unit->Trans().Position(), heroAt);
    // The limit itself counts as far: with viewRamge 8, a unit at 7.9 is released and one at
    // exactly 8 is listed.
    if (d < viewRamge) {
      if (Listed(*unit)) {
        Forget(*unit);
        unit->OnUnitExitGrass(trs, nullptr);
      }
    } else if (!Listed(*unit)) {
      hidden_.push_back({engine::Ref<UnitBace>(unit), unit->lifeId});
      unit->OnUnitEnterGrass(trs, nullptr);
    }
  }
}

}  // namespace game
