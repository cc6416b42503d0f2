/*
 * Runs a portal that arms after a delay and moves the hero on once. OnEnable switches the trigger
 * off and schedules On, which switches it on; OnTriggerStay then hands over to Take when the
 * hero's collider is inside. Take either loads the next scene or resets the current map, then
 * disables the trigger and hides the object. Hiding and showing it again restarts the cycle.
 */
#include "adventure/load_next_scene.h"

#include "adventure/ad_mode_manager.h"
#include "adventure/ad_scene_manager.h"
#include "adventure/adventure_event_log.h"
#include "control/player_manager.h"
#include "core/lobby_state.h"
#include "platform/data/scene_manager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"
#include "units/unit_bace.h"

namespace game {

const engine::OperationTable& LoadNextScene::ClassOperations() {
  static const engine::OperationTable table(&Behaviour::ClassOperations(),
                                            {engine::Operation::Of<&LoadNextScene::On>("On")});
  return table;
}

int LoadNextScene::NextScene(int current, engine::Random& rng) {
  static constexpr int kFirst[] = {1, 4, 5};
  static constexpr int kSecond[] = {2, 6, 8};
  static constexpr int kThird[] = {3, 7};
  switch (current) {
    case 0:
      // The upper bound has to be exclusive, as the result indexes three entries: from scene 0, a
      // draw of 2 gives scene 5.
      return kFirst[rng.Range(0, 3)];
    case 1:
    case 4:
    case 5:
      return kSecond[rng.Range(0, 3)];
    case 2:
    case 6:
    case 8:
      return kThird[rng.Range(0, 2)];
    default:
      return current;
  }
}

void LoadNextScene::Awake() {
  obj = Object().Handle();
  boxCollider = Object().GetComponent<engine::BoxCollider>();
}

void LoadNextScene::OnEnable() {
  if (boxCollider) boxCollider->SetEnabled(false);
  // Drops a call still pending from an earlier showing, which would arm the portal too soon.
  CancelInvoke("On");
  Invoke("On", kArmDelay);
}

void LoadNextScene::OnDisable() {
  CancelInvoke("On");
}

void LoadNextScene::On() {
  if (boxCollider && Object().ActiveInHierarchy()) boxCollider->SetEnabled(true);
}

void LoadNextScene::OnTriggerStay(engine::Collider& other) {
  const PlayerManager* players = PlayerManager::Instance();
  const UnitBace* hero = players ? players->Hero() : nullptr;
  if (!hero || hero->col.Get() != &other) return;
  // Also stops a second take from a contact delivered after Take has disabled the trigger.
  if (!boxCollider || !boxCollider->Enabled()) return;
  Take();
}

void LoadNextScene::Take() {
  PlayerManager* players = PlayerManager::Instance();
  if (UnitBace* hero = players ? players->Hero() : nullptr) hero->ClearGrass();
  engine::World& world = Object().GetWorld();
  auto& scenes = world.Get<engine::SceneManager>();
  const int current = scenes.ActiveScene();
  const AdModeManager* quest = AdModeManager::Instance();
  const int total = quest ? quest->roomLvTotal : 0;
  const bool lobby = InLobby();
  // The lobby and room totals of 8 or 16 lead to another scene; other totals stay in this one and
  // rebuild the map, logged with -1 as the next scene.
  if (lobby || total == 8 || total == 16) {
    // Raised before the load is requested, so listeners still work on the lobby scene.
    if (lobby) leavingLobby.Raise();
    const int next = NextScene(current, world.Rng());
    LogPortal(current, next, total);
    scenes.LoadSceneAsync(next);
  } else if (AdSceneManager* map = AdSceneManager::Instance()) {
    LogPortal(current, -1, total);
    map->ResetRoom();
  }
  if (boxCollider) boxCollider->SetEnabled(false);
  Object().SetActive(false);
}

}  // namespace game
