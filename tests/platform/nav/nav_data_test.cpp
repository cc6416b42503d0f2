// The navigation section of scene files: loading through the scene manager, the mesh cache and
// broken data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "nav_test_scene.h"
#include "platform/data/component_registry.h"
#include "platform/data/scene_manager.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_cache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A scratch folder holding a copy of the two-room scene (so the cache file lands there).
class NavSceneFolder : public ::testing::Test {
 protected:
  // The folder carries the test's name, so the tests of this fixture do not share one. Removing it
  // first clears what an interrupted run may have left, such as an old cache file that would hide
  // a rebuild.
  void SetUp() override {
    RegisterNavComponents(ComponentRegistry::Instance());
    folder = fs::temp_directory_path() /
             ("nav_scene_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    scene = folder / "test_two_rooms.json";
    fs::copy_file(nav_test::kSceneFile, scene);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder, scene;
};

TEST_F(NavSceneFolder, SceneLoadBuildsTheMeshAndPlacesItsAgents) {
  World world;
  SceneManager& scenes = world.Get<SceneManager>();
  scenes.LoadFolder(folder);
  // The folder has to be loaded first, since the scene is then asked for by number alone.
  const SceneLoad load = scenes.LoadScene(90);
  ASSERT_FALSE(load.Failed()) << load.Error();
  Navigation& nav = world.Get<Navigation>();
  ASSERT_TRUE(nav.HasMesh());
  GameObject* walker = world.FindRoot("Walker");
  ASSERT_NE(walker, nullptr);
  NavMeshAgent* agent = walker->GetComponent<NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->Speed(), 4.0f);
  EXPECT_EQ(agent->StoppingDistance(), 0.5f);
  EXPECT_EQ(agent->AreaMask(), nav_test::Bit(3) | nav_test::kShared);
  EXPECT_TRUE(agent->IsOnNavMesh());
  // Room 1 is closed to it: the destination settles on the corridor's end.
  EXPECT_TRUE(agent->SetDestination({17, 0, 2}));
  EXPECT_LE(agent->Destination().x, 16.05f);
  // The agent's stopping distance is 0.5, so this shows that the settled destination lies further
  // from the requested point than the agent's own tolerance.
  EXPECT_LT(agent->Destination().x, 17.0f - 0.5f);
  EXPECT_TRUE(fs::exists(NavMeshCachePath(scene.generic_string())));

  // Loading the scene again reuses the cached mesh and drops the old one first.
  const int polygons = nav.PolygonCount();
  ASSERT_FALSE(scenes.LoadScene(90).Failed());
  // If the old mesh were kept beside the new one, the count would grow with the second load.
  EXPECT_EQ(nav.PolygonCount(), polygons);
  NavHit hit;
  // A mask of -1 has every bit set, so no area is left out of the search.
  ASSERT_TRUE(nav.SamplePosition({5, 0, 5}, 1, -1, hit));
  EXPECT_EQ(hit.area, 3);
}

TEST_F(NavSceneFolder, CacheServesTheSameMeshAndRebuildsWhenStaleOrDamaged) {
  const nlohmann::json section = nav_test::LoadTwoRoomsSection();
  const std::string file = scene.generic_string();
  const std::string cache = NavMeshCachePath(file);
  // The fresh folder has no cache yet, so this call builds the mesh and also writes the file.
  const BuiltNavMesh built = CachedOrBuiltNavMesh(section, file);
  ASSERT_TRUE(fs::exists(cache));
  BuiltNavMesh loaded;
  ASSERT_TRUE(LoadCachedNavMesh(cache, NavMeshCacheKey(section), loaded));
  EXPECT_EQ(loaded.polygonCount, built.polygonCount);
  // The mapping from area masks to polygon flags has to survive in the cache too; with the
  // polygons alone, queries by mask could not be answered.
  EXPECT_EQ(loaded.areas.FlagsFor(nav_test::Bit(4)), built.areas.FlagsFor(nav_test::Bit(4)));

  nlohmann::json changed = section;
  changed["polygons"][0]["area"] = 5;
  // The key comes from the section's content, so one changed area number is enough to make the
  // stored file stale.
  EXPECT_NE(NavMeshCacheKey(changed), NavMeshCacheKey(section));
  EXPECT_FALSE(LoadCachedNavMesh(cache, NavMeshCacheKey(changed), loaded));

  // Flip a byte of the tile data: the checksum refuses it and the next load rebuilds.
  {
    // Opening with both in and out keeps the file's content, where out alone would empty it. The
    // block closes the stream, so the changed byte is written before the file is read again.
    std::fstream f(cache, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(-10, std::ios::end);
    f.put('\x5a');
  }
  EXPECT_FALSE(LoadCachedNavMesh(cache, NavMeshCacheKey(section), loaded));
  // Cuts the file to 20 bytes, so a file that ends early is refused as well as one with a wrong
  // byte.
  fs::resize_file(cache, 20);
  EXPECT_FALSE(LoadCachedNavMesh(cache, NavMeshCacheKey(section), loaded));
  const BuiltNavMesh rebuilt = CachedOrBuiltNavMesh(section, file);
  EXPECT_EQ(rebuilt.polygonCount, built.polygonCount);
  // The rebuild has also replaced the damaged file, so the same key loads again.
  EXPECT_TRUE(LoadCachedNavMesh(cache, NavMeshCacheKey(section), loaded));
}

TEST(NavSection, BrokenDataNamesTheField) {
  // Makes a valid 4 by 4 square, so that a case using it is wrong in just the one value it sets.
  const auto floor = [](int area) {
    return nlohmann::json{{"area", area}, {"points", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}}};
  };
  struct Case {
    const char* what;
    nlohmann::json section;
    const char* field;
  };
  nlohmann::json tooMany = {{"polygons", nlohmann::json::array()}};
  for (int a = 0; a < 17; ++a) {
    nlohmann::json p = floor(a);
    // Moves square a by 5 * a along x. The squares are 4 wide, so a gap of 1 keeps them apart and
    // the number of areas stays the only fault.
    for (auto& point : p["points"]) point[0] = point[0].get<float>() + 5.0f * a;
    tooMany["polygons"].push_back(p);
  }
  // The field is the path the error must name, with list indexes from 0. With areas 0 to 16, the
  // seventeenth distinct one is at polygons[16]. 1e39 is a valid double but beyond the largest
  // float, about 3.4e38, while 1e30 fits a float and fails on the cell size instead. A floor 4
  // wide has no room for an agent of radius 3, which needs 6, and no single field is at fault, so
  // the whole section is named.
  const Case cases[] = {
      {"not an object", nlohmann::json::array(), "navigation"},
      {"no polygons", {{"cellSize", 0.2}}, "navigation.polygons"},
      {"bad cell size", {{"cellSize", 0}, {"polygons", {floor(3)}}}, "navigation.cellSize"},
      {"area out of range", {{"polygons", {floor(32)}}}, "navigation.polygons[0].area"},
      {"too few points",
       {{"polygons", {{{"area", 3}, {"points", {{0, 0}, {1, 0}}}}}}},
       "navigation.polygons[0].points"},
      {"point not a pair",
       {{"polygons", {{{"area", 3}, {"points", {{0, 0}, {1, 0}, {1}}}}}}},
       "navigation.polygons[0].points[2]"},
      {"self-crossing",
       {{"polygons", {{{"area", 3}, {"points", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}}}}}},
       "navigation.polygons[0].points"},
      {"bad obstacle",
       {{"polygons", {floor(3)}}, {"obstacles", {{{"points", {{0, 0}, {1, 1}, {2, 2}}}}}}},
       "navigation.obstacles[0].points"},
      {"fractional area",
       {{"polygons", {{{"area", 3.5}, {"points", {{0, 0}, {4, 0}, {4, 4}}}}}}},
       "navigation.polygons[0].area"},
      {"17 areas", tooMany, "navigation.polygons[16].area"},
      {"huge floor",
       {{"polygons", {{{"area", 3}, {"points", {{0, 0}, {1e30, 0}, {1e30, 1e30}}}}}}},
       "navigation.cellSize"},
      {"tall agent", {{"agentHeight", 1e9}, {"polygons", {floor(3)}}}, "navigation.agentHeight"},
      {"no float", {{"agentClimb", 1e39}, {"polygons", {floor(3)}}}, "navigation.agentClimb"},
      {"misspelt", {{"cellsize", 0.5}, {"polygons", {floor(3)}}}, "navigation.cellsize"},
      {"misspelt in a polygon",
       {{"polygons", {{{"area", 3}, {"point", {{0, 0}, {4, 0}, {4, 4}}}}}}},
       "navigation.polygons[0].point"},
      {"point beyond floats",
       {{"polygons", {{{"area", 3}, {"points", {{0, 0}, {1e39, 0}, {1, 1}}}}}}},
       "navigation.polygons[0].points[1]"},
      {"floor narrower than the agent",
       {{"agentRadius", 3}, {"polygons", {floor(3)}}},
       "navigation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A try block is used because the file and field of the error are compared too. ADD_FAILURE
    // does not throw, so it cannot end up in the handler.
    try {
      CachedOrBuiltNavMesh(c.section, "scenes/broken.json");
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.File(), "scenes/broken.json");
      EXPECT_EQ(e.Field(), c.field) << e.what();
    }
  }
  std::error_code ec;
  // A refused section must not leave a cache file. The overload with an error code reports trouble
  // through ec and does not throw.
  EXPECT_FALSE(fs::exists("scenes/broken.json.navcache", ec));
}

TEST(NavSection, MoreThanSixteenAreasLoadWhenTheGamesMasksLetSomeShareABit) {
  // The stage layout (rooms on areas 3-14, shared floor on 2, 15, 16, 17) and a stray area 0,
  // as strips side by side.
  const std::vector<int> areas = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  NavMeshSource source;
  for (size_t i = 0; i < areas.size(); ++i) {
    const float x = 4.0f * i;
    // Strip i covers x from 4 * i to 4 * i + 4, so neighbours share an edge.
    source.polygons.push_back({areas[i], 0.0f, {{x, 0}, {x + 4, 0}, {x + 4, 4}, {x, 4}}});
  }
  // The masks are -1 for everything, then each room with the shared floor and each room alone. The
  // shared areas 2, 15, 16 and 17 are let in or left out together by all of them, so they can
  // share one bit: 12 rooms, the shared floor and area 0 need 14 at most.
  std::vector<int32_t> masks = {-1};
  for (int room = 0; room < 12; ++room) {
    masks.push_back(nav_test::Bit(room + 3) | nav_test::kShared);
    masks.push_back(nav_test::Bit(room + 3));
  }

  World world;
  Navigation& nav = world.Get<Navigation>();
  try {
    nav.Build(source, "scenes/stage.json");
    ADD_FAILURE() << "17 areas accepted without the game's masks";
  } catch (const DataError& e) {
    // Without masks each area needs a bit of its own. The seventeenth is area 17 at index 16,
    // because the list has no area 1.
    EXPECT_EQ(e.Field(), "navigation.polygons[16].area");
    EXPECT_NE(std::string(e.what()).find("area 17 "), std::string::npos) << e.what();
  }

  // The masks must be set before Build, which decides from them which areas can share a bit.
  nav.SetAreaMasks(masks);
  nav.Build(source, "scenes/stage.json");
  for (int32_t mask : masks) {
    for (size_t i = 0; i < areas.size(); ++i) {
      NavHit hit;
      const bool walks = (static_cast<uint32_t>(mask) >> areas[i]) & 1u;
      // Samples the middle of the strip, 2 units from its sides, so a reach of 0.5 cannot find a
      // neighbour. For the mask of area 3 alone, only strip 3 may answer, which shows that sharing
      // bits changes no result.
      EXPECT_EQ(nav.SamplePosition({4.0f * i + 2, 0, 2}, 0.5f, mask, hit), walks)
          << "mask " << mask << ", area " << areas[i];
    }
  }
}

// A huge agent makes the crowd's neighbour search crawl: sizes are bounded at load, and code
// that sets more gets the bound.
TEST(NavAgentRecord, SizesAndSpeedOutsideTheirBoundsAreRefused) {
  RegisterNavComponents(ComponentRegistry::Instance());
  const ComponentFactory* factory = ComponentRegistry::Instance().Find("NavMeshAgent");
  ASSERT_NE(factory, nullptr);
  World world;
  struct Case {
    const char* record;
    const char* field;  // empty: accepted
  };
  // The first record sits right on the limits of radius, height and speed and must pass, so these
  // bounds are inclusive. Values such as 5.01 and 51 lie just outside.
  for (const Case& c :
       {Case{R"({"radius": 5, "height": 10, "speed": 50})", ""},
        Case{R"({"radius": 1000})", "radius"}, Case{R"({"radius": 5.01})", "radius"},
        Case{R"({"height": 5000})", "height"}, Case{R"({"speed": 51})", "speed"},
        Case{R"({"speed": 1e39})", "speed"}, Case{R"({"acceleration": 1e6})", "acceleration"},
        Case{R"({"stoppingDistance": 1e5})", "stoppingDistance"}}) {
    const nlohmann::json record = nlohmann::json::parse(c.record);
    const FieldReader fields(record, "templates/Giant.json", "components[0](NavMeshAgent)",
                             nullptr);
    GameObject& object = world.CreateObject("Giant");
    // Switched off before the factory adds the agent, so the record is read while the object is
    // inactive.
    object.SetActive(false);
    try {
      (*factory)(object, fields);
      EXPECT_STREQ(c.field, "") << c.record << " accepted";
    } catch (const DataError& e) {
      // A throw on the accepted record fails here too, since its empty field leaves a path that
      // ends in a dot.
      EXPECT_EQ(e.Field(), std::string("components[0](NavMeshAgent).") + c.field) << e.what();
    }
  }
  NavMeshAgent& agent = world.CreateObject("Coded").AddComponent<NavMeshAgent>();
  // Unlike a record, the setters do not throw: a size or speed that is too large, even infinity,
  // becomes the maximum.
  agent.SetRadius(1000.0f);
  agent.SetHeight(5000.0f);
  agent.SetSpeed(std::numeric_limits<float>::infinity());
  EXPECT_EQ(agent.Radius(), NavMeshAgent::kMaxRadius);
  EXPECT_EQ(agent.Height(), NavMeshAgent::kMaxHeight);
  EXPECT_EQ(agent.Speed(), NavMeshAgent::kMaxSpeed);
  // Comparisons with NaN are false, so a plain clamp could let it through; the setter must end at
  // the lowest radius.
  agent.SetRadius(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(agent.Radius(), 0.01f);
}

TEST(NavSection, ConcaveFloorAndObstacleLeaveTheirNotchesOpen) {
  // An L-shaped room (area 3) with a square pillar cut out of its long arm.
  const nlohmann::json section = {
      {"polygons",
       {{{"area", 3}, {"points", {{0, 0}, {12, 0}, {12, 4}, {4, 4}, {4, 12}, {0, 12}}}}}},
      {"obstacles", {{{"points", {{7, 1}, {9, 1}, {9, 3}, {7, 3}}}}}}};
  World world;
  Navigation& nav = world.Get<Navigation>();
  nav.Build(ParseNavMeshSource(section, "l.json"), "l.json");
  NavHit hit;
  EXPECT_TRUE(nav.SamplePosition({2, 0, 10}, 0.1f, -1, hit));
  // This point lies between the pillar, which ends at x = 9, and the end of the arm at x = 12.
  EXPECT_TRUE(nav.SamplePosition({10.5f, 0, 2}, 0.1f, -1, hit));
  // The nearest floor is 4 units away in x and 6 in z, well beyond the reach of 2.
  EXPECT_FALSE(nav.SamplePosition({8, 0, 10}, 2, -1, hit));    // the notch of the L
  // The pillar's middle is 1 unit from each of its sides, so a reach of 0.5 stays inside it.
  EXPECT_FALSE(nav.SamplePosition({8, 0, 2}, 0.5f, -1, hit));  // the pillar
  NavPath path;
  // The straight line between the points crosses z = 4 at x = 8.75, outside the upright arm that
  // ends at x = 4, so the path has to bend.
  ASSERT_TRUE(nav.CalculatePath({2, 0, 10}, {11, 0, 2}, -1, path));
  EXPECT_EQ(path.status, NavPathStatus::kComplete);
  EXPECT_GE(path.corners.size(), 3u);  // turns the inner corner of the L
}

}  // namespace
}  // namespace engine
