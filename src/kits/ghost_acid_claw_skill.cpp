/*
 * Keeps the bearer's collider in the shared canNotAtkList from BuffAdd to BuffRemove; both do
 * nothing without a bearer or a game manager.
 */
#include "kits/ghost_acid_claw_skill.h"

#include "core/game_manager.h"
#include "delivery/delivery_rules.h"
#include "units/unit_bace.h"

namespace game {

void BuffGhostAcidClawSkill::BuffAdd() {
  UnitBace* bearer = my.Get();
  GameManager* gm = GameManager::Instance();
  if (!bearer || !gm) return;
  engine::Collider* volume = bearer->col.Get();
  // The Holds test prevents a second entry when the collider is already listed.
  if (volume && !gm->canNotAtkList.Holds(volume)) gm->canNotAtkList.push_back(volume);
}

void BuffGhostAcidClawSkill::BuffRemove() {
  UnitBace* bearer = my.Get();
  GameManager* gm = GameManager::Instance();
  if (!bearer || !gm) return;
  gm->canNotAtkList.Forget(bearer->col.Get());
}

}  // namespace game
