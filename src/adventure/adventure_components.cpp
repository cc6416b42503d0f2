#include "adventure/adventure_components.h"

#include "adventure/ad_mode_manager.h"
#include "adventure/ad_scene_manager.h"
#include "adventure/door_bace.h"
#include "adventure/follow_player.h"
#include "adventure/load_next_scene.h"
#include "adventure/room_bace.h"
#include "platform/data/component_registry.h"

namespace game {

void RegisterAdventureComponents(engine::ComponentRegistry& registry) {
  registry.Register<AdModeManager>("AdModeManager");
  registry.Register<AdSceneManager>("AdSceneManager");
  registry.Register<RoomBace>("RoomBace");
  registry.Register<RoomArea>("RoomArea");
  registry.Register<DoorBace>("DoorBace");
  registry.Register<DoorMove>("DoorMove");
  registry.Register<DoorMoveUp>("DoorMoveUp");
  registry.Register<DoorMoveColorMater>("DoorMoveColorMater");
  registry.Register<DoorMoveNone>("DoorMoveNone");
  registry.Register<LoadNextScene>("LoadNextScene");
  registry.Register<FollowPlayerAdventureScene>("FollowPlayerAdventureScene");
  registry.Register<FollowPlayerVetircal>("FollowPlayerVetircal");
}

}  // namespace game
