/*
 * Turns folders of template files into named templates and checks the objects copied from them.
 * LoadFolder tries out each template by building it, without waking or keeping anything;
 * Instantiate then builds a copy, resolves its references and only after that wakes its active
 * parts. The probes in the test data note in Awake what they saw and write to a static log, from
 * which the tests read order and timing. The error tests load broken folders into fresh Worlds and
 * look at the DataError that ends the load.
 */
#include "platform/data/template_library.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "test_probe.h"

namespace engine {
namespace {

using test::LoadingData;
using test::TestProbe;

class TemplateLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type must be registered before the folder is read. The log is cleared before it too, so
    // that a probe woken by the check build would show up in the test.
    TestProbe::Register();
    TestProbe::Log().clear();
    library.LoadFolder(LoadingData("good/templates"));
  }
  World world;
  // Needs world to be built already, so the order of these two members matters.
  TemplateLibrary& library = world.Get<TemplateLibrary>();
};

TEST_F(TemplateLibraryTest, LoadingChecksWithoutWakingOrKeepingAnything) {
  // The whole list is compared, so a surplus template fails as well as a missing one.
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"Hidden", "Knight", "Spark", "Sword"}));
  EXPECT_TRUE(library.Has("Sword")) << "names come from file stems in sub-folders too";
  EXPECT_TRUE(TestProbe::Log().empty()) << "the check build must not wake components";
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(TemplateLibraryTest, CopiesCarryExactlyTheTemplateName) {
  GameObject* a = library.Instantiate("Spark");
  GameObject* b = library.Instantiate("Spark");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Name(), "Spark");
  EXPECT_EQ(b->Name(), "Spark");
  EXPECT_EQ(a->Layer(), 9);
  EXPECT_EQ(a->Tag(), "effect");
  EXPECT_TRUE(a->ActiveInHierarchy());
  // An unknown name gives null, not a DataError.
  EXPECT_EQ(library.Instantiate("Nothing"), nullptr);
}

TEST_F(TemplateLibraryTest, AwakeSeesFieldsAndResolvedReferences) {
  GameObject* knight = library.Instantiate("Knight");
  ASSERT_NE(knight, nullptr);
  auto* probe = knight->GetComponent<TestProbe>();
  ASSERT_NE(probe, nullptr);
  // The field starts at -1, so 30 shows both that Awake ran and that hp had been read by then.
  EXPECT_EQ(probe->hpAtAwake, 30);
  EXPECT_TRUE(probe->targetAtAwake);
  EXPECT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->size, glm::vec3(1, 2, 3));
  // A choice is stored as its place in the list given to ReadChoice: calm is 0 and angry is 1.
  EXPECT_EQ(probe->mood, 1);

  Transform& t = knight->Trans();
  // The target is found although Head is inactive: paths resolve to sleeping nodes too.
  EXPECT_EQ(probe->target.Get(), &t.Find("Body/Head")->Object());
  ASSERT_EQ(probe->friends.size(), 3u);
  EXPECT_EQ(probe->friends[0].Get(), knight) << "\"\" is the root itself";
  EXPECT_EQ(probe->friends[1].Get(), &t.Find("Blade/Tip")->Object());
  EXPECT_EQ(probe->friends[2].Get(), &t.Find("Blade")->Object());

  EXPECT_EQ(knight->Tag(), "unit");
  EXPECT_EQ(knight->Layer(), 8);
  EXPECT_NEAR(t.LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(t.LocalScale(), glm::vec3(2));
  EXPECT_FALSE(t.Find("Body/Head")->Object().ActiveSelf());
}

TEST_F(TemplateLibraryTest, NestedTemplateTakesOverridesAndResolvesItsOwnReferences) {
  GameObject* knight = library.Instantiate("Knight");
  ASSERT_NE(knight, nullptr);
  Transform* blade = knight->Trans().Find("Blade");
  ASSERT_NE(blade, nullptr) << "the override renames the nested root";
  EXPECT_EQ(blade->LocalPosition(), glm::vec3(1, 0, 0)) << "the override moves it";
  std::vector<TestProbe*> probes;
  blade->Object().GetComponents(probes);
  // The order is fixed and the checks below rely on it: hp 5 comes from the nested template, hp 7
  // from the node in Knight that copies it.
  ASSERT_EQ(probes.size(), 2u) << "the template's component, then the node's own";
  EXPECT_EQ(probes[0]->hp, 5);
  EXPECT_EQ(probes[0]->target.Get(), &blade->Find("Tip")->Object())
      << "the nested template's paths are relative to its own root";
  EXPECT_EQ(probes[1]->hp, 7);
  EXPECT_EQ(probes[1]->target.Get(), &blade->Find("Tip")->Object());

  Transform* spark = knight->Trans().Find("Spark");
  ASSERT_NE(spark, nullptr) << "a nested root without a name override is named like its template";
  EXPECT_FALSE(spark->Object().ActiveSelf());
  // Still the initial -1, which only Awake overwrites.
  EXPECT_EQ(spark->Object().GetComponent<TestProbe>()->hpAtAwake, -1)
      << "an inactive part does not wake";
}

TEST_F(TemplateLibraryTest, InstantiatesUnderAParentAndKeepsTemplateInactiveState) {
  GameObject& holder = world.CreateObject("Holder");
  GameObject* sword = library.Instantiate("Sword", &holder.Trans());
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->Trans().Parent(), &holder.Trans());
  // The position stays the template's own, now counted from the parent.
  EXPECT_EQ(sword->Trans().LocalPosition(), glm::vec3(0, 1, 0));

  GameObject* hidden = library.Instantiate("Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(hidden->GetComponent<TestProbe>()->hpAtAwake, -1);
  // Activation makes up for the Awake that was left out, and hp is still there from the time of
  // building, so the probe sees 2.
  hidden->SetActive(true);
  EXPECT_EQ(hidden->GetComponent<TestProbe>()->hpAtAwake, 2);
}

TEST_F(TemplateLibraryTest, AwakeRunsOnceThePartsAreAllInPlace) {
  // Blade is logged twice because it carries two probes; both wake before either is enabled.
  // Knight is woken and enabled before Blade starts.
  library.Instantiate("Knight");
  // Root first, then the children in file order; the inactive Spark and Head stay asleep.
  EXPECT_EQ(TestProbe::Log(),
            (std::vector<std::string>{"awake:Knight", "enable:Knight", "awake:Blade", "awake:Blade",
                                      "enable:Blade", "enable:Blade"}));
}

// "children[0].children[0]..." down to the node at `level` (the root is level 1).
std::string ChildPath(int level) {
  // Level 1 gives an empty path and level 3 gives children[0].children[0]: one step fewer than the
  // level.
  std::string path;
  for (int i = 1; i < level; ++i) path += (path.empty() ? "" : ".") + std::string("children[0]");
  return path;
}

TEST(TemplateLibraryErrorTest, BrokenFilesNameTheFileAndTheField) {
  TestProbe::Register();
  struct Case {
    std::string folder;
    std::string file;
    std::string message;  // after "<file>: "
  };
  // ChildPath(65) is the first node past the limit of 64. Level 40 in Tree.json is within the
  // limit by itself, so that error can only come from adding the levels of a copied template.
  const std::vector<Case> cases = {
      {"unknown_field", "Wolf.json",
       "components[0](TestProbe).sped: unknown field (this component has no field of that "
       "name)"},
      {"infinite_float", "Wolf.json", "children[0].position: expected 3 finite numbers"},
      {"too_deep", "Wolf.json", ChildPath(65) + ": nodes nested deeper than 64 levels"},
      {"deep_copies", "Tree.json",
       ChildPath(40) + ": nodes nested deeper than 64 levels, counting the templates copied"},
      {"unknown_type", "Wolf.json", "components[1].type: unknown component type NoSuchThing"},
      {"wrong_type", "Wolf.json", "children[0].components[1](TestProbe).size: expected 3 numbers"},
      {"missing_required", "Wolf.json", "components[0](TestProbe).hp: is required"},
      {"broken_ref", "Wolf.json",
       "components[0](TestProbe).friends[1]: no node \"Body/Tail\" in this tree"},
      {"unknown_nested", "Wolf.json", "children[0].template: no template named Ghost"},
      {"cycle", "Egg.json",
       "children[0].children[0].template: template Chicken contains Egg, so it would contain "
       "itself"},
      {"bad_json", "Wolf.json", "line 3: not valid JSON"},
      {"unknown_node_field", "Wolf.json", "postion: unknown node field"},
      {"root_name", "Wolf.json", "name: a template's root is named after its file"},
      {"bad_layer", "Wolf.json", "children[0].layer: expected an integer from 0 to 31"},
      {"bad_choice", "Wolf.json", "components[0](TestProbe).mood: expected one of calm, angry"},
  };
  // A World for each case keeps templates and objects of an earlier one from hiding or causing an
  // error.
  for (const Case& c : cases) {
    World world;
    TemplateLibrary& library = world.Get<TemplateLibrary>();
    const std::string folder = LoadingData("broken/templates/" + c.folder);
    try {
      library.LoadFolder(folder);
      ADD_FAILURE() << c.folder << ": no error";
    } catch (const DataError& e) {
      // Compared as a whole, so any change to the wording of a message has to be made here too.
      EXPECT_EQ(std::string(e.what()), folder + "/" + c.file + ": " + c.message) << c.folder;
    }
    EXPECT_TRUE(library.Names().empty()) << c.folder << ": a failed folder adds nothing";
    EXPECT_EQ(world.ObjectCount(), 0u) << c.folder << ": the check build is cleaned up";
  }
}

TEST(TemplateLibraryErrorTest, DuplicateNameNamesBothFiles) {
  World world;
  const std::string folder = LoadingData("broken/templates/duplicate");
  try {
    world.Get<TemplateLibrary>().LoadFolder(folder);
    ADD_FAILURE() << "no error";
  } catch (const DataError& e) {
    // The file in b is the one blamed, and the message names the one in a as the holder of the
    // name.
    EXPECT_EQ(std::string(e.what()), folder +
                                         "/b/Wolf.json: (file): template name Wolf is also "
                                         "used by " +
                                         folder + "/a/Wolf.json");
  }
}

TEST(TemplateLibraryErrorTest, MissingFolderIsADataError) {
  World world;
  // Only the type of the error is fixed here, not its text.
  EXPECT_THROW(world.Get<TemplateLibrary>().LoadFolder(LoadingData("no_such_folder")), DataError);
}

}  // namespace
}  // namespace engine
