/*
 * Links the type names written in scene data to the adventure's component classes. One function
 * hands the whole set to the registry it is given: the managers, rooms, doors, cameras, hazards
 * and pickups.
 */
#include "adventure/adventure_components.h"

#include "adventure/ad_mode_manager.h"
#include "adventure/ad_scene_manager.h"
#include "adventure/can_break_items.h"
#include "adventure/door_bace.h"
#include "adventure/follow_player.h"
#include "adventure/item_group.h"
#include "adventure/load_next_scene.h"
#include "adventure/point_base.h"
#include "adventure/room_bace.h"
#include "adventure/room_stick.h"
#include "adventure/rune_crystal.h"
#include "adventure/spawn_item_ctrl.h"
#include "platform/data/component_registry.h"

namespace game {

// The strings are what scene data refers to, so renaming a class must leave its string alone or
// the data has to change with it. A new component type needs a line here before a scene can name
// it.
void RegisterAdventureComponents(engine::ComponentRegistry& registry) {
  registry.Register<AdModeManager>("AdModeManager");
  registry.Register<AdSceneManager>("AdSceneManager");
  registry.Register<RoomBace>("RoomBace");
  registry.Register<RoomArea>("RoomArea");
  // Each door kind has its own entry, so the name in the data decides how a door moves or fades.
  registry.Register<DoorBace>("DoorBace");
  registry.Register<DoorMove>("DoorMove");
  registry.Register<DoorMoveUp>("DoorMoveUp");
  registry.Register<DoorMoveColorMater>("DoorMoveColorMater");
  registry.Register<DoorMoveNone>("DoorMoveNone");
  registry.Register<LoadNextScene>("LoadNextScene");
  registry.Register<FollowPlayerAdventureScene>("FollowPlayerAdventureScene");
  registry.Register<FollowPlayerVetircal>("FollowPlayerVetircal");
  // Room hazards and pickups.
  registry.Register<CanBreakItems>("CanBreakItems");
  registry.Register<RoomStick>("RoomStick");
  registry.Register<RoomStickGroup>("RoomStickGroup");
  registry.Register<ItemGroup>("ItemGroup");
  registry.Register<SticksItemCtrl>("SticksItemCtrl");
  registry.Register<WarpPointBase>("WarpPointBase");
  registry.Register<WarpPointGroup>("WarpPointGroup");
  registry.Register<SpawnItemCtrl>("SpawnItemCtrl");
  registry.Register<PointBase>("PointBase");
  registry.Register<RuneCrystal>("RuneCrystal");
}

}  // namespace game
