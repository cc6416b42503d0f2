/*
 * Loads scenes by build number into a World and checks what is replaced, in which order, and how
 * failures are reported. The fixture reads the good data for each test and then clears two static
 * logs: section and wake entries go to the probe's log, completed builds to the fixture's own
 * list. Tests of delayed loads step world.Frame by hand and look at the state before and after.
 * The tests of broken files need no fixture: they read a scene folder into a fresh World and look
 * at the DataError.
 */
#include "platform/data/scene_manager.h"

#include <gtest/gtest.h>

#include "platform/data/game_data.h"
#include "platform/data/scene_sections.h"
#include "platform/data/template_library.h"
#include "platform/nav/nav_mesh_agent.h"
#include "test_probe.h"

namespace engine {
namespace {

using test::LoadingData;
using test::TestProbe;

// Records the section's music and whether the previous scene's objects were already gone.
void TestSection(World& world, const nlohmann::json& section, const std::string& /*file*/) {
  // Loose stands for the whole old scene. Tests that want to catch a section running too early
  // create it before they load; without it the entry is always the plain one.
  const bool oldSceneGone = world.FindRoot("Loose") == nullptr;
  TestProbe::Log().push_back("section:" + section.at("music").get<std::string>() +
                             (oldSceneGone ? "" : " (old scene still there)"));
}

// Scene files name components and sections as text, so these registrations must come before any
// file is read. They go to shared registries and are repeated for each test.
void RegisterAll() {
  TestProbe::Register();
  RegisterNavComponents(ComponentRegistry::Instance());
  SceneSections::Instance().Register("testSection", &TestSection);
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    LoadGameData(world, LoadingData("good"));
    // Cleared after the data is read, so the log holds only what the test's own loads cause.
    TestProbe::Log().clear();
    scenes.SceneLoaded().Subscribe(Callback<int>::Of(&RecordLoad));
    Loads().clear();
  }
  // The callback is a static function with no fixture to write to, hence a static list. It
  // outlives each test, which is why SetUp empties it.
  static std::vector<int>& Loads() {
    static std::vector<int> loads;
    return loads;
  }
  static void RecordLoad(int build) { Loads().push_back(build); }

  World world;
  // Initialised from world, so it must stay declared after it.
  SceneManager& scenes = world.Get<SceneManager>();
};

TEST_F(SceneManagerTest, LoadReplacesSceneObjectsButNotKeptAliveOnes) {
  GameObject& kept = world.CreateObject("Persistent");
  world.KeepAlive(kept);
  world.CreateObject("Loose");
  // Reading the data folder makes no scene active; -1 stands for none.
  EXPECT_EQ(scenes.ActiveScene(), -1);

  const SceneLoad lobby = scenes.LoadScene(0);
  EXPECT_TRUE(lobby.IsDone());
  EXPECT_FALSE(lobby.Failed()) << lobby.Error();
  EXPECT_EQ(scenes.ActiveScene(), 0);
  EXPECT_NE(world.FindRoot("Persistent"), nullptr);
  EXPECT_EQ(world.FindRoot("Loose"), nullptr);
  GameObject* portal = world.FindRoot("Portal");
  ASSERT_NE(portal, nullptr);
  EXPECT_EQ(portal->Trans().Position(), glm::vec3(5, 0, 5));
  GameObject* candidate = world.FindRoot("Candidate");
  ASSERT_NE(candidate, nullptr) << "a template instance takes the scene's name";
  EXPECT_NE(candidate->Trans().Find("Blade/Tip"), nullptr);
  // The probe noted this inside Awake, so it proves the reference was resolved before waking, not
  // merely by the end of the load.
  EXPECT_TRUE(candidate->GetComponent<TestProbe>()->targetAtAwake);
  GameObject* unlit = world.FindRoot("Unlit");
  ASSERT_NE(unlit, nullptr);
  EXPECT_FALSE(unlit->ActiveSelf());

  EXPECT_FALSE(scenes.LoadScene(1).Failed());
  EXPECT_EQ(world.FindRoot("Portal"), nullptr);
  EXPECT_EQ(world.FindRoot("Candidate"), nullptr);
  EXPECT_NE(world.FindRoot("Spark"), nullptr);
  // The address shows that the very same object lived through both loads, not a new one of that
  // name.
  EXPECT_EQ(world.FindRoot("Persistent"), &kept);
  EXPECT_EQ(Loads(), (std::vector<int>{0, 1}));
}

TEST_F(SceneManagerTest, SectionsRunBetweenUnloadAndTheNewObjectsWaking) {
  // If the section ran before the unload, Loose would still be found and the first entry would
  // carry the suffix about the old scene.
  world.CreateObject("Loose");
  scenes.LoadScene(0);
  const std::vector<std::string>& log = TestProbe::Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "section:lobby");
  EXPECT_EQ(log[1], "awake:Portal") << "objects wake only once all are built";
}

TEST_F(SceneManagerTest, AsyncLoadFinishesOnALaterFrame) {
  world.CreateObject("Loose");
  // The handle is kept across the frame and not fetched again: it must itself show the change from
  // pending to done.
  const SceneLoad load = scenes.LoadSceneAsync(0);
  EXPECT_FALSE(load.IsDone());
  EXPECT_NE(world.FindRoot("Loose"), nullptr);
  world.Frame(0.02f);
  EXPECT_TRUE(load.IsDone());
  EXPECT_FALSE(load.Failed()) << load.Error();
  EXPECT_EQ(scenes.ActiveScene(), 0);
  EXPECT_EQ(world.FindRoot("Loose"), nullptr);
  EXPECT_EQ(Loads(), (std::vector<int>{0}));
  // A further frame shows that the request was used up and doesn't repeat.
  world.Frame(0.02f);
  EXPECT_EQ(Loads(), (std::vector<int>{0})) << "a load runs once";
}

// Asks for a scene load from inside a frame, as a portal does.
class Loader : public Behaviour {
 public:
  Loader() : Behaviour(kTickUpdate) {}
  void Update() override {
    // The flag keeps the second frame from asking again, which would replace the handle under test
    // with that of a new request.
    if (!asked) load = Object().GetWorld().Get<SceneManager>().LoadSceneAsync(1);
    asked = true;
  }
  bool asked = false;
  SceneLoad load;
};

TEST_F(SceneManagerTest, AsyncLoadAskedForDuringAFrameWaitsForTheNextOne) {
  scenes.LoadScene(0);
  GameObject& keeper = world.CreateObject("Keeper");
  // The loader has to survive the scene change, since its handle is read afterwards.
  world.KeepAlive(keeper);
  Loader& loader = keeper.AddComponent<Loader>();
  world.Frame(0.02f);
  ASSERT_TRUE(loader.asked);
  EXPECT_FALSE(loader.load.IsDone());
  EXPECT_EQ(scenes.ActiveScene(), 0);
  world.Frame(0.02f);
  EXPECT_TRUE(loader.load.IsDone());
  EXPECT_EQ(scenes.ActiveScene(), 1);
}

// Loads the next scene from its own Update and goes on with its call, as a portal does: it
// belongs to the scene it replaces.
class SyncLoader : public Behaviour {
 public:
  SyncLoader() : Behaviour(kTickUpdate) {}
  void Update() override {
    // The results go out through pointers because the test reads them after this object has been
    // destroyed with its scene.
    if (asked) return;
    asked = true;
    *load = Object().GetWorld().Get<SceneManager>().LoadScene(1);
    // Still itself, in its own scene: the load waits for the end of the Update pass.
    *finished = Object().Name() == "Doomed" && Object().GetWorld().FindRoot("Portal");
  }
  bool asked = false;
  bool* finished = nullptr;  // outlive the loader
  SceneLoad* load = nullptr;
};

TEST_F(SceneManagerTest, ALoadAskedForByAnObjectOfTheOldSceneWaitsForTheEndOfThePhase) {
  scenes.LoadScene(0);
  world.CreateObject("Loose");
  // Drops the entries of scene 0, so that the first one left belongs to the load made during the
  // frame.
  TestProbe::Log().clear();
  bool finished = false;
  SceneLoad load;
  SyncLoader& loader = world.CreateObject("Doomed").AddComponent<SyncLoader>();
  // Both pointers must be set before the frame, as Update writes through them unchecked.
  loader.finished = &finished;
  loader.load = &load;
  world.Frame(0.02f);
  EXPECT_TRUE(finished) << "the caller finishes its call";
  EXPECT_TRUE(load.IsDone());
  EXPECT_FALSE(load.Failed()) << load.Error();
  EXPECT_EQ(scenes.ActiveScene(), 1);
  EXPECT_EQ(world.FindRoot("Doomed"), nullptr);
  EXPECT_EQ(world.FindRoot("Portal"), nullptr);
  EXPECT_NE(world.FindRoot("Spark"), nullptr);
  EXPECT_EQ(Loads(), (std::vector<int>{0, 1}));
  const auto& log = TestProbe::Log();
  ASSERT_FALSE(log.empty());
  // rfind with position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(log.front().rfind("section:", 0), 0u);
  EXPECT_EQ(log.front().find("old scene still there"), std::string::npos) << log.front();
}

TEST_F(SceneManagerTest, UnknownBuildNumberFailsWithoutThrowing) {
  scenes.LoadScene(0);
  const SceneLoad now = scenes.LoadScene(7);
  EXPECT_TRUE(now.IsDone());
  EXPECT_TRUE(now.Failed());
  EXPECT_EQ(now.Error(), "no scene with build number 7");
  // A request that can't succeed is done and failed at once, even the asynchronous one; no frame
  // is needed to learn of it.
  const SceneLoad later = scenes.LoadSceneAsync(-3);
  EXPECT_TRUE(later.IsDone());
  EXPECT_TRUE(later.Failed());
  EXPECT_EQ(scenes.ActiveScene(), 0);
  EXPECT_NE(world.FindRoot("Portal"), nullptr) << "a failed load leaves the scene alone";
  EXPECT_EQ(Loads(), (std::vector<int>{0}));
}

TEST(SceneManagerErrorTest, BrokenSceneFilesNameTheFileAndTheField) {
  RegisterAll();
  struct Case {
    const char* folder;
    const char* file;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"unknown_section", "a.json", "weather: unknown scene section"},
      {"duplicate_build", "b.json", "build: build number 2 is also used by "},
      {"missing_build", "a.json", "build: expected a non-negative integer"},
      {"bad_object", "a.json", "objects[1].components[0](TestProbe).hp: expected an integer"},
      {"unknown_template", "a.json", "objects[0].template: no template named Dragon"},
      // Sections are read when the file is, not first when the scene loads.
      {"broken_navigation", "a.json", "navigation.cellsize: unknown field"},
  };
  for (const Case& c : cases) {
    World world;
    // With the good templates present, Dragon is missing by its name and not because the library
    // is empty.
    world.Get<TemplateLibrary>().LoadFolder(LoadingData("good/templates"));
    const std::string folder = LoadingData(std::string("broken/scenes/") + c.folder);
    try {
      world.Get<SceneManager>().LoadFolder(folder);
      ADD_FAILURE() << c.folder << ": no error";
    } catch (const DataError& e) {
      // Only the start is compared: the duplicate build message goes on after "also used by ".
      EXPECT_EQ(std::string(e.what()).rfind(folder + "/" + c.file + ": " + c.message, 0), 0u)
          << e.what();
    }
    // After the error the manager knows no scene 0 and the World holds no objects.
    EXPECT_FALSE(world.Get<SceneManager>().Has(0));
    EXPECT_EQ(world.ObjectCount(), 0u) << c.folder;
  }
}

}  // namespace
}  // namespace engine
