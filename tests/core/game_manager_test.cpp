/*
 * Runs the game manager inside a test world and checks start-up, the catalogue check, the area
 * masks and the unit registries. Start-up is observed from within: a probe component built while
 * the player manager copies its unit templates records which managers exist by then. Catalogue
 * faults are tried both directly on a loaded record and through a scene load from a temporary data
 * folder. The managers are reached through static Instance() calls, so each test builds its own
 * GameWorld and the instances have to reset when that world goes.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/catalogue_check.h"
#include "platform/audio/audio_source.h"
#include "platform/data/component_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/record_store.h"
#include "platform/data/scene_manager.h"
#include "platform/data/template_library.h"
#include "platform/storage/device.h"
#include "platform/storage/storage.h"
#include "support/game_world.h"

namespace game {
namespace {

using testing::GameWorld;

// Skips roots already marked for destruction, so an object that is on its way out but not yet
// flushed is not counted as a duplicate.
size_t RootsNamed(const engine::World& world, std::string_view name) {
  std::vector<engine::GameObject*> roots;
  world.GetRoots(roots);
  size_t n = 0;
  for (auto* r : roots) n += r->Name() == name && !r->IsDestroying();
  return n;
}

// Each Instance() is compared with the component found on the created root, which shows that it
// points to this world's manager and not just to some non-null object.
TEST(GameManagerStartUp, LoadsTheCatalogueAndStartsTheSiblingManagers) {
  GameWorld game;
  engine::GameObject& root = game.CreateManagers();
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_TRUE(game.world.IsKeptAlive(root));
  EXPECT_EQ(GameManager::Instance()->GameConf.sounds.DamageHit, "DamageHit");
  EXPECT_EQ(GameManager::Instance()->GameConf.unitList.size(), 68u);  // every kind
  EXPECT_EQ(UIManager::Instance(), root.GetComponent<UIManager>());
  EXPECT_EQ(PlayerManager::Instance(), root.GetComponent<PlayerManager>());
  EXPECT_EQ(RuneManager::Instance(), root.GetComponent<RuneManager>());
  EXPECT_EQ(AudioManager::Instance(), root.GetComponent<AudioManager>());
}

TEST(GameManagerStartUp, InstancesResetWhenTheirObjectIsDestroyed) {
  {
    // The inner scope ends the world before the checks below. The instance pointers are static and
    // outlive it, so they must be null again or the next test would reach destroyed components.
    GameWorld game;
    game.CreateManagers();
    // CreateManagers does not make the quest manager, so it is added by hand.
    game.world.CreateObject("Quest").AddComponent<AdModeManager>();
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(AdModeManager::Instance(), nullptr);
  }
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_EQ(PlayerManager::Instance(), nullptr);
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_EQ(AdModeManager::Instance(), nullptr);
}

// The scene holds the manager root itself, so the second load brings another GameRoot while the
// first one is kept alive. The first must win, with the same GameManager and PlayerManager as
// before, whereas Floor is an ordinary object and is replaced.
TEST(GameManagerStartUp, LoadingTheFirstSceneTwiceLeavesOneGameManager) {
  GameWorld game;
  auto& scenes = game.world.Get<engine::SceneManager>();
  scenes.LoadFolder(GAME_TEST_DATA_DIR "/spine/scenes");
  ASSERT_FALSE(scenes.LoadScene(91).Failed());
  GameManager* first = GameManager::Instance();
  PlayerManager* firstPlayers = PlayerManager::Instance();
  ASSERT_NE(first, nullptr);

  ASSERT_FALSE(scenes.LoadScene(91).Failed());
  // Destruction is deferred; flushing completes it, so the counts and instances below show the
  // settled state.
  game.world.FlushDestroyed();
  EXPECT_EQ(RootsNamed(game.world, "GameRoot"), 1u);
  EXPECT_EQ(RootsNamed(game.world, "Floor"), 1u);
  EXPECT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(PlayerManager::Instance(), firstPlayers);

  // The surviving audio manager must still drive a music player after the reload. Both sides use
  // the literal 0.3f, so exact float comparison works as long as the volume is passed on unscaled.
  AudioManager::Instance()->SetBGM(0.3f);
  EXPECT_EQ(AudioManager::Instance()->audioSource->volume, 0.3f) << "the scene's music player";
}

// What start-up had done when the player manager built its unit tables: a probe template listed
// first among the units records the managers' state at the moment it is copied.
struct StartUpState {
  // Every flag starts false, so a step that had not happened when the probe was built stays
  // visible as false.
  bool manager = false, keptAlive = false, catalogue = false;
  bool ui = false, players = false, runes = false, audio = false;
  bool settingsRead = false;
};
// Kept at namespace scope because the registry is given the address of a free function, which has
// no captured state to write to.
std::vector<StartUpState> probeCopies;

// Empty on purpose: the work happens while it is built, and the factory only needs a component to
// return.
struct StartUpProbe : engine::Behaviour {};

engine::Component& MakeStartUpProbe(engine::GameObject& object, const engine::FieldReader&) {
  StartUpState s;
  if (const GameManager* gm = GameManager::Instance()) {
    s.manager = true;
    // The manager's object is expected to have a parent, and it is that parent which is kept alive
    // across scenes. Without a parent the flag stays false.
    const engine::Transform* root = gm->Trans().Parent();
    s.keptAlive = root && gm->Object().GetWorld().IsKeptAlive(root->Object());
    s.catalogue = !gm->GameConf.unitList.empty();
    // filePath serves as the mark that the settings step has run, since it is still empty before
    // that.
    s.settingsRead = !gm->filePath.empty();
  }
  s.ui = UIManager::Instance() != nullptr;
  s.players = PlayerManager::Instance() != nullptr;
  s.runes = RuneManager::Instance() != nullptr;
  s.audio = AudioManager::Instance() != nullptr;
  probeCopies.push_back(s);
  return object.AddComponent<StartUpProbe>();
}

// Works on a private copy of the data folder so that the catalogue can list the probe first. The
// flags that must be false prove the order as much as the true ones: runes and audio may not exist
// yet when the units are copied.
TEST(GameManagerStartUp, RunsItsStepsInOrder) {
  GameWorld game;
  // The process id in the folder name keeps test processes running at the same time apart.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("startup_order_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "templates");
  nlohmann::json conf =
      nlohmann::json::parse(std::ifstream(std::filesystem::path(GAME_DATA_DIR) / "GameConf.json"));
  // Put in front so that the snapshot is taken at the first unit copied, before the player manager
  // has worked through the rest of the list.
  conf["unitList"].insert(conf["unitList"].begin(), "StartUpProbe");
  // The temporary stream is destroyed at the end of the statement, which closes the file before
  // anything reads it.
  std::ofstream(folder / "GameConf.json") << conf.dump();
  // The record store is pointed at this folder below, so the sprite records have to sit beside the
  // catalogue.
  std::filesystem::copy_file(std::filesystem::path(GAME_DATA_DIR) / "sprites.json",
                             folder / "sprites.json");
  std::ofstream(folder / "templates" / "StartUpProbe.json")
      << R"({"components": [{"type": "StartUpProbe"}]})";
  // Registered before LoadFolder, because the library builds each template once as a check and has
  // to know the component type by then.
  engine::ComponentRegistry::Instance().Register("StartUpProbe", &MakeStartUpProbe);
  game.world.Get<engine::RecordStore>().SetFolder(folder);
  game.world.Get<engine::TemplateLibrary>().LoadFolder(folder / "templates");
  probeCopies.clear();  // the library's own check build
  // Stored options, which the last step applies to the managers started before it.
  engine::Storage::CreateDirectory(game.dataFolder / "Option");
  // Both values are chosen to be traceable: 0.25 must turn up as the audio manager's seVolume at
  // the end.
  ASSERT_TRUE(engine::Storage::WriteAllText(game.dataFolder / "Option/Settings.json",
                                            R"({"qualityLevel": 1, "seVolume": 0.25})"));

  game.CreateManagers();
  // Removed before the first ASSERT, so a failing check cannot leave the folder behind.
  std::filesystem::remove_all(folder);
  // Guards front() below, which is undefined on an empty vector.
  ASSERT_EQ(probeCopies.size(), 1u) << "the player manager copies each unit template once";
  const StartUpState& s = probeCopies.front();
  EXPECT_TRUE(s.manager && s.keptAlive) << "instance and survival come first";
  EXPECT_TRUE(s.catalogue) << "the catalogue is loaded before the managers start";
  EXPECT_TRUE(s.ui) << "the UI manager starts before the player manager";
  EXPECT_TRUE(s.players);
  EXPECT_FALSE(s.runes) << "the rune manager starts after the player manager";
  EXPECT_FALSE(s.audio) << "the audio manager starts last";
  EXPECT_NE(RuneManager::Instance(), nullptr);
  EXPECT_NE(AudioManager::Instance(), nullptr);
  EXPECT_FALSE(s.settingsRead) << "the settings are read last";
  EXPECT_EQ(game.Gm().filePath, game.dataFolder / "Option/Settings.json");
  EXPECT_EQ(AudioManager::Instance()->seVolume, 0.25f) << "and reach the audio manager";
  // The stored level 1 was applied through a static device setting that outlives this world, so
  // the default is put back for later tests.
  engine::Device::SetQualityLevel(engine::Device::kDefaultQualityLevel);
}

// The cases spoil a grouped template, a unit, a clip, a sprite and a top-level template, so each
// asset kind is looked up at least once.
TEST(GameManagerCatalogue, AnEntryNamingAMissingAssetStopsStartUpNamingTheEntry) {
  GameWorld game;
  const GameConf good = LoadGameConf(game.world);
  struct Case {
    const char* entry;
    void (*spoil)(GameConf&);
  };
  const Case cases[] = {
      {"buff.Slow", [](GameConf& c) { c.buff.Slow = "NoSuchBuff"; }},
      {"unitList[1]", [](GameConf& c) { c.unitList[1] = "NoSuchUnit"; }},
      {"sounds.DoorOC", [](GameConf& c) { c.sounds.DoorOC = "NoSuchClip"; }},
      {"imageRunes.revival", [](GameConf& c) { c.imageRunes.revival = "NoSuchSprite"; }},
      {"NpcShadow", [](GameConf& c) { c.NpcShadow = "NoSuchShadow"; }},
  };
  for (const Case& c : cases) {
    // Copied from the good catalogue each time, so faults do not pile up and the check cannot stop
    // at an earlier case's entry.
    GameConf conf = good;
    c.spoil(conf);
    try {
      CheckCatalogue(game.world, conf);
      ADD_FAILURE() << c.entry << " was accepted";
    } catch (const engine::DataError& e) {
      EXPECT_EQ(e.Field(), c.entry);
      // Every spoiled value starts with "NoSuch", so this finds the bad asset name in the message,
      // in addition to the entry name held in Field().
      EXPECT_NE(std::string(e.what()).find("NoSuch"), std::string::npos) << e.what();
    }
  }
}

// Follows the fault the whole way: the catalogue is read from disk while the scene's managers
// start, and the error comes back as a failed SceneLoad whose text has both the entry and the bad
// value.
TEST(GameManagerCatalogue, ABrokenCatalogueFailsTheFirstSceneLoadWithTheEntryNamed) {
  GameWorld game;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("spine_conf_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  nlohmann::json conf =
      nlohmann::json::parse(std::ifstream(std::filesystem::path(GAME_DATA_DIR) / "GameConf.json"));
  // Well formed as a record, since it is a non-empty string; it fails only because no such asset
  // exists.
  conf["buff"]["Slow"] = "SlowBuf";
  std::ofstream(folder / "GameConf.json") << conf.dump();
  std::filesystem::copy_file(std::filesystem::path(GAME_DATA_DIR) / "sprites.json",
                             folder / "sprites.json");
  engine::World& world = game.world;
  world.Get<engine::RecordStore>().SetFolder(folder);
  world.Get<engine::SceneManager>().LoadFolder(GAME_TEST_DATA_DIR "/spine/scenes");
  const engine::SceneLoad load = world.Get<engine::SceneManager>().LoadScene(91);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(load.Failed());
  EXPECT_NE(load.Error().find("buff.Slow"), std::string::npos) << load.Error();
  EXPECT_NE(load.Error().find("SlowBuf"), std::string::npos) << load.Error();
}

// The room bit is 8 shifted left by the room index: room 0 gives 8, room 5 gives 256, room 11
// gives 16384. Rooms outside 0 to 11, and each status but battle, give -1 for both masks.
TEST(GameManagerAreaMasks, FollowTheRoomBeingFoughtIn) {
  GameWorld game;
  game.CreateManagers();
  const GameManager& gm = game.Gm();
  EXPECT_EQ(gm.GetRoomAreaMaskIndex(), -1) << "no quest manager";
  EXPECT_EQ(gm.GetAreaMaskIndex(), -1);

  AdModeManager& quest = game.world.CreateObject("Quest").AddComponent<AdModeManager>();
  struct Case {
    QuestStatus status;
    int room;
    int roomBit;
    int full;
  };
  // The full mask adds 229380, for example 8 + 229380 = 229388. That number shares no bits with
  // the room bits 8 to 16384, so the sum is the same as a bitwise or.
  const Case cases[] = {
      {QuestStatus::battle, 0, 8, 8 + 229380},
      {QuestStatus::battle, 5, 256, 256 + 229380},
      {QuestStatus::battle, 11, 16384, 16384 + 229380},
      {QuestStatus::battle, 12, -1, -1},
      {QuestStatus::battle, -1, -1, -1},
      {QuestStatus::next, 0, -1, -1},
      {QuestStatus::clear, 3, -1, -1},
      {QuestStatus::over, 3, -1, -1},
  };
  // A static call, so the list can be had without a manager. It includes -1, which the cases
  // without a fight rely on.
  const std::vector<int32_t> inUse = GameManager::AreaMasksInUse();
  const auto listed = [&](int mask) {
    return std::find(inUse.begin(), inUse.end(), mask) != inUse.end();
  };
  for (const Case& c : cases) {
    quest.questStatus = c.status;
    quest.nowRoomIndex = c.room;
    EXPECT_EQ(gm.GetRoomAreaMaskIndex(), c.roomBit) << ToText(c.status) << " room " << c.room;
    EXPECT_EQ(gm.GetAreaMaskIndex(), c.full) << ToText(c.status) << " room " << c.room;
    // The navigation is told every mask the game gives, so it can filter each exactly.
    EXPECT_TRUE(listed(c.roomBit) && listed(c.full)) << "room " << c.room;
  }
  // The count fits two masks for each of twelve rooms plus the shared -1: 12 * 2 + 1 = 25.
  EXPECT_EQ(inUse.size(), 25u);
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own world and
// empty registries.
class GameManagerRegistries : public ::testing::Test {
 protected:
  void SetUp() override { game.CreateManagers(); }
  GameWorld game;
};

// Unit registration touches two lists at once, the colliders and the matching units. AddNpcList
// ignores the call for other lists, while ChangeNpcList still answers for them, falling back to
// the enemy units.
TEST_F(GameManagerRegistries, OnlyTheTwoSideListsTakeUnits) {
  GameManager& gm = game.Gm();
  // The null list keeps the orc unregistered, so the empty checks below depend on AddNpcList
  // alone.
  UnitBace& orc = game.TakeUnit("OrcHead", 0, nullptr);
  gm.AddNpcList(gm.enemyBulletsList, orc.col.Get(), &orc);
  gm.AddNpcList(gm.canNotAtkList, orc.col.Get(), &orc);
  EXPECT_TRUE(gm.enemyBulletsList.empty());
  EXPECT_TRUE(gm.canNotAtkList.empty());
  EXPECT_TRUE(gm.enemyBaceList.empty());

  gm.AddNpcList(gm.enemyList, orc.col.Get(), &orc);
  ASSERT_EQ(gm.enemyList.size(), 1u);
  EXPECT_EQ(gm.enemyBaceList.front().Get(), &orc);
  // Addresses are compared because the returned reference must be the manager's own list, not a
  // copy.
  EXPECT_EQ(&gm.ChangeNpcList(gm.enemyList), &gm.enemyBaceList);
  EXPECT_EQ(&gm.ChangeNpcList(gm.friendsList), &gm.friendsBaceList);
  EXPECT_EQ(&gm.ChangeNpcList(gm.canNotAtkList), &gm.enemyBaceList);
}

// The list argument decides only which side registration is dropped. The collider leaves
// friendsCanAtkList and canNotAtkList in either case, even though it was never in the projectile
// list named here.
TEST_F(GameManagerRegistries, RemovingThroughAProjectileListStillClearsTheSpecialLists) {
  GameManager& gm = game.Gm();
  UnitBace& orc = game.TakeUnit("OrcHead", 0, &gm.enemyList);
  gm.friendsCanAtkList.emplace_back(orc.col.Get());
  gm.canNotAtkList.emplace_back(orc.col.Get());

  gm.RemoveNpcList(gm.friendsBulletsList, orc.col.Get(), &orc);
  EXPECT_TRUE(gm.friendsCanAtkList.empty());
  EXPECT_TRUE(gm.canNotAtkList.empty());
  EXPECT_EQ(gm.enemyList.size(), 1u) << "the side's registration stays";
  EXPECT_EQ(gm.enemyBaceList.size(), 1u);

  gm.RemoveNpcList(gm.enemyList, orc.col.Get(), &orc);
  EXPECT_TRUE(gm.enemyList.empty());
  EXPECT_TRUE(gm.enemyBaceList.empty());
}

// Fills the registries from different directions, then searches the whole world, because emptying
// the lists alone would not show that the units themselves are gone.
TEST_F(GameManagerRegistries, ClearAllListLeavesNoUnitOfTheRun) {
  GameManager& gm = game.Gm();
  game.TakeUnit("RookieNight", 1, &gm.friendsList);
  game.TakeUnit("OrcHead", 0, &gm.enemyList);
  UnitBace& dead = game.TakeUnit("SkeletonHead", 0, &gm.enemyList);
  // Taken off the enemy list and put among the dead by hand, so that ClearAllList can find this
  // unit only through dieBaceList.
  gm.RemoveNpcList(gm.enemyList, dead.col.Get(), &dead);
  gm.dieBaceList.emplace_back(&dead);
  gm.friendsBulletsList.emplace_back(dead.col.Get());

  gm.ClearAllList();
  for (const ColliderList* list :
       {&gm.enemyList, &gm.friendsList, &gm.enemyBulletsList, &gm.friendsBulletsList,
        &gm.friendsCanAtkList, &gm.canNotAtkList}) {
    EXPECT_TRUE(list->empty());
  }
  EXPECT_TRUE(gm.enemyBaceList.empty());
  EXPECT_TRUE(gm.friendsBaceList.empty());
  EXPECT_TRUE(gm.dieBaceList.empty());

  game.world.FlushDestroyed();
  std::vector<engine::GameObject*> roots;
  game.world.GetRoots(roots);
  // The player manager's unit tables keep inactive template copies; those never fight.
  const engine::GameObject* tables = PlayerManager::Instance()->UnitTemplates();
  for (auto* r : roots) {
    std::vector<UnitBace*> units;
    // The true argument brings inactive units into the search, so a unit that was merely switched
    // off is still found.
    r->GetComponentsInChildren<UnitBace>(units, true);
    for (const UnitBace* u : units) {
      // A unit may remain only directly below the tables object. One that is itself a root yields
      // nullptr here and so fails the comparison.
      EXPECT_EQ(u->Trans().Parent() ? &u->Trans().Parent()->Object() : nullptr, tables)
          << r->Name() << " keeps " << u->Object().Name();
    }
  }
}

}  // namespace
}  // namespace game
