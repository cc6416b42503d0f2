// The arena in the window: a screenshot of the fight shows the hero and the enemies in their
// models' colours, and the main camera leaves out the grass-hidden layer 9.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../platform/storage/temp_folder.h"
#include "app/run_program.h"
#include "display_fixture.h"
#include "platform/render/screenshot.h"
#include "platform/storage/storage.h"

namespace engine {
namespace {

using app::testing::RunGame;
using nlohmann::json;

// The base colour of the part `part` of a kind's model.
glm::vec3 PartColour(const std::string& kind, const std::string& part) {
  const auto text = Storage::ReadAllText(std::string(GAME_DATA_DIR) + "/models/" + kind + ".json");
  if (!text) ADD_FAILURE() << "no model " << kind;
  const json model = json::parse(text.value_or("{}"));
  for (const json& p : model.value("parts", json::array())) {
    if (p.value("name", "") != part) continue;
    const json& c = p.at("color");
    return {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>()};
  }
  ADD_FAILURE() << kind << "'s model has no part " << part;
  return glm::vec3(-1.0f);
}

// Pixels showing `colour` under the toon light: a shade k * colour (k from the darkest band to
// full light), within a little rounding. Rim-lit edges and blends do not count.
int CountShadesOf(const PixelImage& image, const glm::vec3& colour) {
  int count = 0;
  const float norm = glm::dot(colour, colour);
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const glm::vec3 p(image.rgba[i] / 255.0f, image.rgba[i + 1] / 255.0f,
                      image.rgba[i + 2] / 255.0f);
    const float k = glm::dot(p, colour) / norm;
    if (k < 0.45f || k > 1.05f) continue;
    const glm::vec3 d = glm::abs(p - k * colour);
    if (std::max({d.x, d.y, d.z}) <= 0.025f) ++count;
  }
  return count;
}

int DistinctColours(const PixelImage& image) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
  }
  return static_cast<int>(colours.size());
}

class ArenaScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The GL driver's process-lifetime allocations are not the program's leaks.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }

  PixelImage Shoot(std::vector<std::string> args, const std::string& at) {
    const std::string file = dir_ / ("shot" + std::to_string(shots_++) + ".png");
    args.insert(args.end(), {"--arena", "--seed", "5", "--screenshot", file, "--at", at, "--size",
                             "270x480", "--data-dir", dir_ / "saves"});
    const auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (r.exitCode != 0) return {};
    return ReadPng(file);
  }

  // A copy of the game data whose arena scene adds a flat magenta slab on `layer`, in front of
  // the hero where the camera looks.
  std::string DataWithSlab(int layer) {
    const std::filesystem::path copy = dir_ / ("data" + std::to_string(layer));
    std::filesystem::copy(GAME_DATA_DIR, copy, std::filesystem::copy_options::recursive);
    const std::string scene = (copy / "scenes" / "arena.json").string();
    json arena = json::parse(Storage::ReadAllText(scene).value_or("{}"));
    arena["objects"].push_back({{"name", "Slab"},
                                {"layer", layer},
                                {"position", {0, 0.1, -4}},
                                {"components",
                                 {{{"type", "MeshRenderer"},
                                   {"mesh", "box"},
                                   {"size", {6, 0.2, 3}},
                                   {"castShadow", false},
                                   {"material", {{"color", {kSlab.x, kSlab.y, kSlab.z}}}}}}}});
    EXPECT_TRUE(Storage::WriteAllText(scene, arena.dump()));
    return copy.string();
  }

  static constexpr glm::vec3 kSlab{1.0f, 0.0f, 1.0f};
  testing::TempFolder dir_;
  int shots_ = 0;
};

TEST_F(ArenaScreenshot, ShowsTheHeroAndTheEnemiesInTheirColours) {
  REQUIRE_DISPLAY();
  const PixelImage image =
      Shoot({"--hero", "RookieNight", "--enemies", "DragonHead,DragonHead"}, "2");
  ASSERT_EQ(image.width, 270);
  ASSERT_EQ(image.height, 480);
  EXPECT_GT(DistinctColours(image), 40) << "the arena is drawn, not only the sky";
  EXPECT_GT(CountShadesOf(image, PartColour("RookieNight", "Torso")), 20) << "the hero";
  EXPECT_GT(CountShadesOf(image, PartColour("DragonHead", "Skull")), 20) << "the enemies";
}

TEST_F(ArenaScreenshot, TheMainCameraLeavesOutTheGrassLayer) {
  REQUIRE_DISPLAY();
  const PixelImage seen = Shoot({"--content", DataWithSlab(0)}, "0.5");
  const PixelImage hidden = Shoot({"--content", DataWithSlab(9)}, "0.5");
  ASSERT_FALSE(seen.rgba.empty());
  ASSERT_FALSE(hidden.rgba.empty());
  EXPECT_GT(CountShadesOf(seen, kSlab), 1000) << "on layer 0 the slab is drawn";
  EXPECT_EQ(CountShadesOf(hidden, kSlab), 0) << "on layer 9 it is not";
}

}  // namespace
}  // namespace engine
