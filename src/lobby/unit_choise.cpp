/*
 * Turns a press and release on a lobby candidate into a pick. A press sets the flag unless the
 * interface claims the touch, leaving the unit clears it, and a release with the flag still set
 * runs the choice, which can also be called directly. The unit's parent decides its role: a direct
 * child of the hero group becomes the hero, a unit from anywhere else a companion.
 */
#include "lobby/unit_choise.h"

#include <vector>

#include "control/ai_base.h"
#include "control/player_manager.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "lobby/lobby_event_log.h"
#include "lobby/lobby_manager.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {

void UnitChoise::OnPointerDown(const engine::PointerEvent& /*event*/) {
  if (!IsUI()) isClick = true;
}

void UnitChoise::OnPointerExit(const engine::PointerEvent& /*event*/) {
  isClick = false;
}

void UnitChoise::OnPointerUp(const engine::PointerEvent& /*event*/) {
  // Copied before the reset, so the flag is already clear while the pick runs.
  const bool chosen = isClick;
  isClick = false;
  if (chosen) ChoseThis();
}

bool UnitChoise::IsUI() const {
  const engine::Input& input = Object().GetWorld().Get<engine::Input>();
  std::vector<engine::UiHit> hits;
  input.RaycastUi(input.PointerPosition(), hits);
  return hits.size() > 1;
}

void UnitChoise::ChoseThis() {
  UnitBace* unit = Object().GetComponent<UnitBace>();
  LobbyManager* lobby = LobbyManager::Instance();
  PlayerManager* players = PlayerManager::Instance();
  GameManager* gm = GameManager::Instance();
  // Nothing has changed yet at this point, so a missing manager or a switched-off chooser drops
  // the pick whole.
  if (!unit || !lobby || !players || !gm || !Enabled()) return;
  // Read before the detach further down, after which the unit would no longer count as a hero
  // candidate.
  engine::Transform* parent = unit->Trans().Parent();
  engine::GameObject* heroGroup = lobby->HeroGroup.Get();
  if (parent && heroGroup && parent == &heroGroup->Trans()) {
    UnitBace* before = players->Hero();
    if (before && before != unit) {
      // The hero before goes back among the candidates, without the hero's bonuses.
      before->Trans().SetParent(&heroGroup->Trans(), true);
      lobby->AddChooser(*before);
      before->SetGroup(&gm->enemyList);
      if (AiBase* ai = before->ai.Get()) {
        ai->SartAi();
        ai->ReSetBack();
      }
      before->SetMove(before->Move() - 100);
      before->critAttack -= 0.1f;
      before->dodge -= 0.1f;
    } else if (!before) {
      lobby->FirstClick();
    }
    players->SetHero(unit);
    if (AiBase* ai = unit->ai.Get()) ai->StopAi();
    // Companions picked earlier get the new hero as owner here; later ones get theirs in the
    // branch below.
    for (UnitBace* f : {lobby->friend1.Get(), lobby->friend2.Get()}) {
      if (f) f->SetOwner(unit);
    }
    LogPick("hero", *unit, -1, before != unit ? before : nullptr);
  } else {
    lobby->SetFriends(unit);
    unit->SetGroup(&gm->friendsList);
    unit->SetOwner(players->Hero());
  }
  unit->Trans().SetParent(nullptr, true);
  if (engine::Transform* effect =
          PoolManager::Instance().GetObj(gm->GameConf.effects.SpawnMagicShort)) {
    effect->SetPosition(unit->Trans().Position());
  }
  SetEnabled(false);
}

}  // namespace game
