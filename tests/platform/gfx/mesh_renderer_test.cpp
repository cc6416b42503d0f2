// Shared and instance materials of MeshRenderer, and reading renderers and materials from data.

#include "platform/gfx/mesh_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/data_error.h"
#include "platform/data/field_reader.h"
#include "platform/gfx/material_library.h"
#include "platform/scene/world.h"
#include "platform/util/alloc_counter.h"

namespace engine {
namespace {

TEST(MeshRendererMaterial, InstanceIsMadeOnceAndRestoreReturnsToTheSharedMaterial) {
  World world;
  auto shared = std::make_shared<Material>();
  shared->name = "Grass";
  shared->color = {0.2f, 0.8f, 0.2f, 1.0f};
  auto& a = world.CreateObject("a").AddComponent<MeshRenderer>();
  auto& b = world.CreateObject("b").AddComponent<MeshRenderer>();
  // Both renderers hold the same Material object, so a write to it would show on both; the test
  // relies on that to tell an instance from the shared one.
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  EXPECT_FALSE(a.HasInstance());
  // Asking for Material is what makes the instance. DrawnMaterial only looks and makes none, so
  // code that merely reads should use that.
  const MaterialPtr instance = a.Material();
  EXPECT_EQ(a.Material(), instance) << "one instance per renderer";
  EXPECT_NE(instance, shared);
  EXPECT_EQ(instance->color, shared->color);
  // The write reaches the copy alone: a now draws with alpha 0.3, while the shared material and b
  // stay at 1.
  instance->color.a = 0.3f;
  EXPECT_EQ(shared->color.a, 1.0f);
  EXPECT_EQ(a.DrawnMaterial().color.a, 0.3f);
  EXPECT_EQ(b.DrawnMaterial().color.a, 1.0f) << "other renderers keep the shared material";

  a.RestoreSharedMaterial();
  EXPECT_FALSE(a.HasInstance());
  // Compared by address, since an equal copy would not prove the return to the shared material.
  EXPECT_EQ(&a.DrawnMaterial(), shared.get());
  // Alpha is 1 and not the earlier 0.3: changes made to an instance are lost with a restore.
  EXPECT_EQ(a.Material()->color.a, 1.0f) << "a new instance starts from the shared material";

  // The line above made a new instance, so this also checks that setting a shared material drops
  // it. Null is replaced by some other material.
  a.SetSharedMaterial(nullptr);
  EXPECT_NE(a.SharedMaterial(), nullptr) << "never without a material";
  EXPECT_FALSE(a.HasInstance());
}

TEST(MeshRendererMaterial, APreparedInstanceIsTakenAgainAndAgainWithoutAllocating) {
  World world;
  auto shared = std::make_shared<Material>();
  shared->name = "Tall grass of the third field";  // longer than a short string's own room
  shared->color = {0.2f, 0.8f, 0.2f, 1.0f};
  auto& a = world.CreateObject("a").AddComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  // Does the allocating ahead of time without changing what is drawn, so that the later fades need
  // none.
  a.PrepareInstance();
  EXPECT_FALSE(a.HasInstance()) << "prepared, not drawn";
  EXPECT_EQ(&a.DrawnMaterial(), shared.get());

  // Counting starts after all the setup, so only taking, changing and restoring the instance are
  // measured.
  AllocScope allocations;
  // The first round shows that the prepared instance is used, the later ones that a restore keeps
  // it ready for the next. The alpha of 0.25 from one round must be gone in the next.
  for (int fade = 0; fade < 3; ++fade) {
    EXPECT_EQ(a.Material()->color.a, 1.0f) << "each instance starts from the shared material";
    a.Material()->color.a = 0.25f;
    EXPECT_EQ(a.DrawnMaterial().color.a, 0.25f);
    a.RestoreSharedMaterial();
  }
  EXPECT_EQ(allocations.Allocations(), 0u);
  // The suffix makes the name longer still, and even so setting it costs no allocation within the
  // rounds.
  EXPECT_EQ(a.Material()->name, "Tall grass of the third field (Instance)");
  EXPECT_EQ(shared->color.a, 1.0f);
}

class MeshRendererRead : public ::testing::Test {
 protected:
  void SetUp() override {
    auto unit = std::make_shared<Material>();
    unit->name = "UnitToon";
    unit->rimSize = 0.3f;
    MaterialLibrary::Instance().Add(unit);
  }
  // The library is shared by the whole process, so what SetUp added must not stay for other tests.
  void TearDown() override { MaterialLibrary::Instance().Clear(); }

  MeshRenderer& Read(const char* json) {
    // Held in a member so the parsed JSON outlives the reader built on it; the next call replaces
    // it.
    record_ = nlohmann::json::parse(json);
    auto& r = world_.CreateObject("Body").AddComponent<MeshRenderer>();
    r.Read(FieldReader(record_, "Wolf.json", "Body/MeshRenderer", nullptr));
    return r;
  }

  World world_;
  nlohmann::json record_;
};

TEST_F(MeshRendererRead, ShapeSizesAndMaterials) {
  MeshRenderer& named = Read(R"({"mesh": "capsule", "radius": 0.4, "height": 1.8,
                                 "offset": [0, 0.9, 0], "material": "UnitToon"})");
  EXPECT_EQ(named.mesh.shape, MeshShape::kCapsule);
  EXPECT_FLOAT_EQ(named.mesh.radius, 0.4f);
  EXPECT_FLOAT_EQ(named.mesh.offset.y, 0.9f);
  // The same pointer, so a material given by name is shared with the library and not copied.
  EXPECT_EQ(named.SharedMaterial(), MaterialLibrary::Instance().Find("UnitToon"));

  MeshRenderer& inline_ = Read(R"({"mesh": "plane", "size": [4, 1, 4],
      "material": {"color": [1, 1, 1, 0.5], "rimColor": [1, 0, 0], "rimSize": 0.6, "rim": false,
                   "textureOffset": [0.25, 0], "transparent": true}})");
  const Material& m = *inline_.SharedMaterial();
  EXPECT_EQ(m.color, glm::vec4(1, 1, 1, 0.5f));
  // Three numbers are enough for a colour; alpha then becomes 1.
  EXPECT_EQ(m.rimColor, glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(m.rimSize, 0.6f);
  EXPECT_FALSE(m.rimOn);
  EXPECT_EQ(m.textureOffset, glm::vec2(0.25f, 0));
  EXPECT_TRUE(m.IsBlended());
}

TEST_F(MeshRendererRead, BrokenRecordsNameTheField) {
  // A material may be a name or an object. Missing is a name the library lacks, and 3 is neither.
  const struct {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"mesh": "torus"})", "mesh"},
      {R"({"material": "Missing"})", "material"},
      {R"({"material": 3})", "material"},
      {R"({"radius": -1})", "radius"},
      {R"({"material": {"rimSize": "wide"}})", "rimSize"},
  };
  for (const auto& c : cases) {
    try {
      Read(c.json);
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
      EXPECT_EQ(e.File(), "Wolf.json");
    }
  }
}

TEST(MaterialLibrary, LoadsOneMaterialPerFileNamedByItsStem) {
  const auto folder = std::filesystem::temp_directory_path() / "gfx_material_library_test";
  // Clears what an interrupted run may have left, which would otherwise be loaded along.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the folder is read.
  std::ofstream(folder / "Grass.json") << R"({"color": [0.3, 0.7, 0.3], "transparent": true})";
  std::ofstream(folder / "Stone.json") << R"({"rimSize": 0.2})";
  MaterialLibrary library;
  library.LoadFolder(folder.string());
  ASSERT_NE(library.Find("Grass"), nullptr);
  EXPECT_TRUE(library.Find("Grass")->transparent);
  EXPECT_FLOAT_EQ(library.Find("Stone")->rimSize, 0.2f);
  EXPECT_EQ(library.Find("Wood"), nullptr);

  // One bad file beside two good ones is enough to stop the load.
  std::ofstream(folder / "Broken.json") << R"({"color": "green"})";
  EXPECT_THROW(library.LoadFolder(folder.string()), DataError);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
