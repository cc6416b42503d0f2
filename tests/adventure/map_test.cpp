// The map: the default door wiring, the door animations, the portal and the scene order.

#include <set>

#include "adventure/door_bace.h"
#include "adventure/load_next_scene.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "stage_fixture.h"

namespace game {
namespace {

using testing::StageTest;

// Checks how the map is joined up and left: the doors between rooms, the movement of each door
// kind, the choice of the next scene and the portal that leads there. The wiring and portal tests
// run in loaded stage scenes, while DoorTest builds single doors in an empty world and steps them
// frame by frame. The scene order needs no world, just a random source. PortalTest sets the
// quest's counters by hand to reach the end of a map without playing its four rooms.
TEST_F(StageTest, DefaultWiringJoinsEveryDoorToTwoRoomsOfTheGrid) {
  Start(1);
  AdSceneManager& map = *Map();
  ASSERT_EQ(map.roomList.size(), 12u);
  ASSERT_EQ(map.doorList.size(), 17u);
  // The counts add up to 34, twice the 17 doors, since a door is listed by both rooms it joins.
  const std::vector<size_t> counts = {3, 2, 2, 4, 3, 3, 4, 3, 3, 3, 2, 2};
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(map.roomList[i]->doorList.size(), counts[i]) << "room " << i;
    EXPECT_EQ(map.roomList[i]->index, static_cast<int>(i));
  }
  for (const auto& door : map.doorList) {
    EXPECT_NE(door->room1.Get(), nullptr);
    EXPECT_NE(door->room2.Get(), nullptr);
    EXPECT_NE(door->room1.Get(), door->room2.Get());
  }
  // Opening room 4 opens doors 6, 8 and 3, towards rooms 3, 7 and 1.
  RoomBace& room4 = *map.roomList[4];
  std::set<int> neighbours;
  for (const auto& door : room4.doorList) neighbours.insert(door->OtherRoom(&room4)->index);
  EXPECT_EQ(neighbours, (std::set<int>{1, 3, 7}));
  room4.OpenDoor();
  for (int d : {6, 8, 3}) {
    DoorBace& door = *map.doorList[d];
    // A marker door ignores OpenDoor and keeps isOpen false, so it is accepted by its type.
    EXPECT_TRUE(door.isOpen || dynamic_cast<DoorMoveNone*>(&door)) << d;
  }
  EXPECT_FALSE(map.doorList[0]->isOpen);
  // Room indices run from 0 to 11, so 12 is the first one past the grid.
  EXPECT_EQ(AdSceneManager::DefaultDoors(12).size(), 0u) << "rooms past the grid get none";
}

// Builds single doors and moves them in frames of 0.02 s, without a map or quest.
class DoorTest : public ::testing::Test {
 protected:
  // A door of kind T at `at` whose moving part is a child with a box `size`.
  template <class T>
  T& MakeDoor(const glm::vec3& at, const glm::vec3& size, float speed) {
    engine::GameObject& root = game.world.CreateObject("Door");
    // The door stays inactive until its part, speed and materials are set, because it works out
    // its start and target from them when it becomes active.
    root.SetActive(false);
    root.Trans().SetPosition(at);
    engine::GameObject& leaf = game.world.CreateObject("Leaf", &root.Trans());
    leaf.AddComponent<engine::BoxCollider>().size = size;
    leaf.AddComponent<engine::MeshRenderer>();
    T& door = root.AddComponent<T>();
    door.door = door.box = leaf.Handle();
    door.speed = speed;
    // Only the colour door has a list of objects whose materials it fades, so the other kinds must
    // not compile this line.
    if constexpr (std::is_same_v<T, DoorMoveColorMater>) door.materObjList = {leaf.Handle()};
    root.SetActive(true);
    return door;
  }
  glm::vec3 PartAt(const DoorBace& door) { return door.door.Get()->Trans().Position(); }
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) game.world.Frame(0.02f);
  }
  testing::GameWorld game;
};

TEST_F(DoorTest, SlidingDoorsOpenDownOrByOneWidthAndCloseBack) {
  struct Case {
    DoorMove::Way way;
    glm::vec3 open;
  };
  const glm::vec3 at{5, 0, 5};
  // The box is 4 wide and 2 high. From (5, 0, 5), right ends at x 5 + 4 = 9, left at 5 - 4 = 1,
  // and down at y -2.1, the height plus 0.1.
  for (const Case c :
       {Case{DoorMove::Way::down, {5, -2.1f, 5}}, Case{DoorMove::Way::right, {9, 0, 5}},
        Case{DoorMove::Way::left, {1, 0, 5}}}) {
    // Built by hand because moveWay must be set before activation, and MakeDoor returns a door
    // that is already active.
    engine::GameObject& root = game.world.CreateObject("Door");
    root.SetActive(false);
    root.Trans().SetPosition(at);
    engine::GameObject& leaf = game.world.CreateObject("Leaf", &root.Trans());
    leaf.AddComponent<engine::BoxCollider>().size = {4, 2, 0.5f};
    DoorMove& door = root.AddComponent<DoorMove>();
    door.door = door.box = leaf.Handle();
    door.moveWay = c.way;
    root.SetActive(true);
    EXPECT_NEAR(glm::distance(door.targetPos, c.open), 0.0f, 1e-5f) << static_cast<int>(c.way);
    EXPECT_FALSE(leaf.GetComponent<engine::BoxCollider>()->Enabled()) << "it only sizes the door";
    door.OpenDoor();
    Step(400);
    EXPECT_EQ(PartAt(door), door.targetPos);
    // isOpen and isClose mark a movement under way, not the door's state: they drop once the part
    // has arrived, and the position matches exactly.
    EXPECT_FALSE(door.isOpen);
    door.CloseDoor();
    Step(400);
    EXPECT_EQ(PartAt(door), at);
    EXPECT_FALSE(door.isClose);
    game.world.Destroy(root);
  }
}

TEST_F(DoorTest, AWalkwayStartsSunkAndRisesWhenOpened) {
  DoorMoveUp& door = MakeDoor<DoorMoveUp>({0, 0, 0}, {4, 0.1f, 6}, 4.0f);
  EXPECT_EQ(PartAt(door), glm::vec3(0, -1, 0));
  door.OpenDoor();
  Step();
  EXPECT_NEAR(PartAt(door).y, -1.0f + 0.08f, 1e-4f) << "clamp01(0.02 x 4) of the way";
  Step(200);
  EXPECT_EQ(PartAt(door), glm::vec3(0));
  door.CloseDoor();
  Step(400);
  EXPECT_EQ(PartAt(door), glm::vec3(0, -1, 0));
}

TEST_F(DoorTest, AColourDoorReachesItsOpenColourOnTheEleventhStep) {
  DoorMoveColorMater& door = MakeDoor<DoorMoveColorMater>({0, 0, 0}, {4, 2, 0.5f}, 10.0f);
  // The colours may be set after activation, since the fade reads them while it runs.
  door.openColor = {0, 1, 0, 0.1f};
  door.closeColor = {1, 0, 0, 1};
  const engine::MaterialPtr& material = door.materialList.at(0);
  door.OpenDoor();
  for (int step = 1; step <= 10; ++step) {
    Step();
    EXPECT_NE(material->color, door.openColor) << step;
    EXPECT_TRUE(door.isOpen);
  }
  Step();
  EXPECT_EQ(material->color, door.openColor);
  EXPECT_FALSE(door.isOpen);
  // The step counter is back at zero, ready for the next fade.
  EXPECT_EQ(door.times, 0);
}

TEST_F(DoorTest, AMarkerDoorIgnoresOpenAndClose) {
  DoorMoveNone& door = MakeDoor<DoorMoveNone>({2, 0, 2}, {4, 2, 0.5f}, 1.0f);
  door.OpenDoor();
  EXPECT_FALSE(door.isOpen || door.isClose);
  door.CloseDoor();
  EXPECT_FALSE(door.isOpen || door.isClose);
}

TEST(SceneOrder, EachStageLeadsToTheNextTier) {
  engine::Random rng(3);
  const std::set<int> first = {1, 4, 5}, second = {2, 6, 8}, third = {3, 7};
  std::set<int> seen0, seen1, seen2;
  // The sets check both directions: nothing outside a tier is drawn, and over 200 rounds every
  // scene of the tier turns up. The fixed seed keeps the result repeatable.
  for (int i = 0; i < 200; ++i) {
    seen0.insert(LoadNextScene::NextScene(0, rng));
    for (int s : first) seen1.insert(LoadNextScene::NextScene(s, rng));
    for (int s : second) seen2.insert(LoadNextScene::NextScene(s, rng));
  }
  EXPECT_EQ(seen0, first);
  EXPECT_EQ(seen1, second);
  EXPECT_EQ(seen2, third);
  // A scene of the last tier and an unknown index both lead back to themselves.
  EXPECT_EQ(LoadNextScene::NextScene(3, rng), 3);
  EXPECT_EQ(LoadNextScene::NextScene(40, rng), 40);
}

// Adds a shortcut to the end of a map. A failed ASSERT inside EndMap leaves just that helper, not
// the test, and portal may then still be null.
class PortalTest : public StageTest {
 protected:
  // Clears the current room as the fourth of its map, which shows the portal under the hero.
  void EndMap(int total) {
    Quest()->roomLvTotal = total;
    Quest()->roomLv = 4;
    Quest()->Next();
    ASSERT_TRUE(Map()->PortalShown());
    portal = Map()->transPortObj.Get()->GetComponent<LoadNextScene>();
    ASSERT_NE(portal, nullptr);
  }
  LoadNextScene* portal = nullptr;
};

TEST_F(PortalTest, TakesTheHeroOnlyOnceArmedAndStartsTheNextMapInTheScene) {
  Start(1);
  ClearRoom();
  EndMap(4);
  EXPECT_EQ(glm::distance(Map()->PortalPosition(), Quest()->nowRoom->Trans().Position()), 0.0f);
  // A companion or an enemy standing in it does nothing, even once armed.
  UnitBace& enemy = game.TakeUnit("Wolf", 0, &game.Gm().enemyList);
  enemy.Trans().SetPosition(Map()->PortalPosition());
  // The hero stands where it appears: nothing for 1.5 s.
  Hero()->Trans().SetPosition(Map()->PortalPosition());
  // 74 frames are 1.48 s, just short of the 1.5 s; three more make 1.54 s and the portal takes the
  // hero. The enemy has stood in it throughout without setting it off.
  Frames(74);
  EXPECT_TRUE(Map()->PortalShown());
  EXPECT_EQ(Quest()->questStatus, QuestStatus::next);
  Frames(3);
  EXPECT_FALSE(Map()->PortalShown());
  EXPECT_EQ(Quest()->questStatus, QuestStatus::battle);
  // Entering the new map counts on from 4 to 5 over the run, while the count within the map starts
  // again at 1.
  EXPECT_EQ(Quest()->roomLvTotal, 5);
  EXPECT_EQ(Quest()->roomLv, 1);
  const auto portals = Events("portal");
  ASSERT_EQ(portals.size(), 1u);
  EXPECT_EQ(portals[0]["to"], "same");
  EXPECT_EQ(UIManager::Instance()->tips.Text(), Map()->mapNames[1]) << "the second map's name";
}

TEST_F(PortalTest, AtTheEndOfAStageLoadsASecondStageScene) {
  Start(4);
  ClearRoom();
  // Room 8 ends the second map of four rooms and with it the stage, so the portal leaves the scene
  // instead of resetting it.
  EndMap(8);
  Hero()->Trans().SetPosition(Map()->PortalPosition());
  // 90 frames are 1.8 s, enough for the portal to arm, load the scene and start its first room.
  Frames(90);
  const int scene = game.world.Get<engine::SceneManager>().ActiveScene();
  // Scene 4 is in the first tier, so any scene of the second is a valid draw; the log must name
  // the one actually loaded.
  EXPECT_TRUE(scene == 2 || scene == 6 || scene == 8) << scene;
  const auto portals = Events("portal");
  ASSERT_EQ(portals.size(), 1u);
  EXPECT_EQ(portals[0]["from"], 4);
  EXPECT_EQ(portals[0]["to"], scene);
  EXPECT_EQ(Quest()->roomLvTotal, 9);
  EXPECT_EQ(Events("room_battle").back()["scene"], scene);
}

}  // namespace
}  // namespace game
