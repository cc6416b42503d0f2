/*
 * Connects the game's component types to the engine. RegisterGameComponents stores three kinds of
 * hook: names under which data can ask for a component, makers that give a unit its brain and its
 * mover, and the routine that starts the managers. The hooks run later, when other code calls
 * them. StartGame registers everything before it loads the game data and the lobby, so a type
 * added here is known by the time the first scene is built.
 */
#include "app/game_components.h"

#include "adventure/adventure_components.h"
#include "buffs/buff_armor_break.h"
#include "buffs/buff_baku.h"
#include "buffs/buff_base.h"
#include "buffs/buff_skel.h"
#include "buffs/buff_slow.h"
#include "control/ai_auto_button.h"
#include "control/ai_base.h"
#include "control/follow_hero_camera.h"
#include "control/joystick.h"
#include "control/joystick_skill.h"
#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/destroy_by_time.h"
#include "core/ef_audio.h"
#include "core/game_manager.h"
#include "core/pool_prewarm.h"
#include "delivery/delivery_components.h"
#include "delivery/skill_move_base.h"
#include "kits/bakuen_mahotukai.h"
#include "kits/cat_magician.h"
#include "kits/common_skills_manager.h"
#include "kits/dark_mage.h"
#include "kits/family_components.h"
#include "kits/ghost_acid_claw.h"
#include "kits/goblin_archer.h"
#include "kits/rookie_night.h"
#include "kits/skeleton_fire_king.h"
#include "kits/skeleton_poison_mage.h"
#include "lobby/lobby_manager.h"
#include "lobby/lobby_walk_map.h"
#include "platform/data/component_registry.h"
#include "platform/scene/game_object.h"
#include "runes/rune_components.h"
#include "runes/rune_manager.h"
#include "ui/hud_components.h"
#include "ui/ui_manager.h"
#include "units/damage_text.h"
#include "units/grass_item_ctrl.h"
#include "units/player_light.h"
#include "units/unit_bace.h"
#include "units/unit_parts.h"

namespace game {
namespace {

// The game manager's start-up of the managers beside it on the persistent root, in this order.
void StartManagers(GameManager& gm, engine::GameObject& root) {
  // All four pointers are set before the first Init runs, so an Init that reaches a sibling
  // through the game manager finds it already there. A manager that is not found leaves its
  // pointer null.
  gm.playerManager = root.GetComponentInChildren<PlayerManager>(true);
  gm.runeManager = root.GetComponentInChildren<RuneManager>(true);
  gm.audioManager = root.GetComponentInChildren<AudioManager>(true);
  gm.uiManager = root.GetComponentInChildren<UIManager>(true);
  // The start order differs from the lookup order: the UI manager is found last but started first.
  // Each call has its own null test, so a root that lacks one manager still starts the others.
  if (gm.uiManager) gm.uiManager->Init();
  if (gm.playerManager) gm.playerManager->Init();
  if (gm.runeManager) gm.runeManager->Init();
  if (gm.audioManager) gm.audioManager->Init();
}

}  // namespace

void RegisterGameComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  GameManager::SetManagerStart(&StartManagers);
  // The maker returns the UnitAi interface, so its callers need not know AiBase; another brain
  // type is put in place here. Being an assignment, a second registration simply sets the same
  // maker again.
  PartMakers().ai = [](engine::GameObject& object) -> UnitAi& {
    return object.AddComponent<AiBase>();
  };
  PartMakers().mover = [](engine::GameObject& object) -> UnitMover& {
    return object.AddComponent<SkillMoveBase>();
  };
  // The string is the registered name and is independent of the C++ class name. Renaming the class
  // leaves data working as long as the string stays, odd spellings such as "UnitBace" included.
  registry.Register<GameManager>("GameManager");
  registry.Register<UIManager>("UIManager");
  registry.Register<PlayerManager>("PlayerManager");
  registry.Register<RuneManager>("RuneManager");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<LobbyManager>("LobbyManager");
  registry.Register<LobbyWalkMap>("LobbyWalkMap");
  registry.Register<EFAudio>("EFAudio");
  registry.Register<DestroyByTime>("DestroyByTime");
  registry.Register<FollowHeroCamera>("FollowHeroCamera");
  registry.Register<Joystick>("Joystick");
  registry.Register<JoystickSkill>("JoystickSkill");
  registry.Register<AiAutoButton>("AiAutoButton");
  registry.Register<UnitBace>("UnitBace");
  registry.Register<GrassItemCtrl>("GrassItemCtrl");
  registry.Register<PlayerLight>("PlayerLight");
  registry.Register<BuffBase>("BuffBase");
  registry.Register<BuffSlow>("BuffSlow");
  registry.Register<BuffDarkAuraSlow>("BuffDarkAuraSlow");
  registry.Register<BuffArmorBreak>("BuffArmorBreak");
  registry.Register<BuffSkel>("BuffSkel");
  registry.Register<BuffBaku>("BuffBaku");
  // These groups add their own entries to the same registry. A new component of such a group
  // belongs in its function, while a new kit needs its header and a call here.
  RegisterDeliveryComponents(registry);
  RegisterHudComponents(registry);
  RegisterFamilyUnits(registry);
  RegisterRookieNightKit(registry);
  RegisterDarkMageKit(registry);
  RegisterGoblinArcherKit(registry);
  RegisterSkeletonPoisonMageKit(registry);
  RegisterSkeletonFireKingKit(registry);
  RegisterGhostAcidClawKit(registry);
  RegisterCatMagicianKit(registry);
  RegisterBakuenMahotukaiKit(registry);
  RegisterRuneComponents(registry);
  RegisterAdventureComponents(registry);
  RegisterPrepareSection();
  // The program-wide helpers of play are made now, so that the first fight makes none.
  CommonSkillsManager::Instance();
  LastDamageText();
}

}  // namespace game
