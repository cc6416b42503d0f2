// Grass in the window: a friend standing in grass is drawn tinted, an enemy standing in grass
// is not drawn at all, and both look as before once they step out.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "display_fixture.h"
#include "platform/camera/camera.h"
#include "platform/physics/collider.h"
#include "platform/render/screenshot.h"
#include "platform/render/window_loop.h"
#include "platform/storage/storage.h"
#include "support/combat_fixture.h"
#include "units/grass_item_ctrl.h"

namespace game::testing {
namespace {

constexpr int kW = 270, kH = 270;

// The base colour of the part `part` of a kind's model.
glm::vec3 PartColour(const std::string& kind, const std::string& part) {
  const auto text =
      engine::Storage::ReadAllText(std::string(GAME_DATA_DIR) + "/models/" + kind + ".json");
  const nlohmann::json model = nlohmann::json::parse(text.value_or("{}"));
  for (const nlohmann::json& p : model.value("parts", nlohmann::json::array())) {
    if (p.value("name", "") != part) continue;
    const nlohmann::json& c = p.at("color");
    return {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>()};
  }
  ADD_FAILURE() << kind << "'s model has no part " << part;
  return glm::vec3(-1.0f);
}

// Pixels in the columns [x0, x1) that differ between two pictures.
int Differing(const engine::PixelImage& a, const engine::PixelImage& b, int x0, int x1) {
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = a.At(x, y);
      const uint8_t* q = b.At(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++count;
    }
  }
  return count;
}

// Pixels in the columns [x0, x1) showing a shade of `colour` under the toon light.
int ShadesOf(const engine::PixelImage& image, const glm::vec3& colour, int x0, int x1) {
  int count = 0;
  const float norm = glm::dot(colour, colour);
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* px = image.At(x, y);
      const glm::vec3 p(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f);
      const float k = glm::dot(p, colour) / norm;
      if (k < 0.45f || k > 1.05f) continue;
      const glm::vec3 d = glm::abs(p - k * colour);
      if (std::max({d.x, d.y, d.z}) <= 0.025f) ++count;
    }
  }
  return count;
}

class GrassScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    game.CreateManagers();
    engine::WindowLoopConfig config;
    config.window.hidden = true;
    config.window.width = kW;
    config.window.height = kH;
    config.window.vsync = false;
    loop = std::make_unique<engine::WindowLoop>(game.world, config);
    render_test::PinLoadedLibraries();
    // The game's view: from high behind, leaving out the grass layer.
    engine::GameObject& eye = game.world.CreateObject("MainCamera");
    eye.SetTag("MainCamera");
    eye.Trans().SetPosition({0, 9, -7});
    eye.Trans().SetEulerAngles({52, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 40.0f;
    camera.cullingMask &= ~(1u << 9);
    camera.clearMode = engine::ClearMode::kColor;
    camera.clearColor = {0, 0, 0, 1};
  }

  // A tuft without pieces of grass (nothing of it drawn) standing at `at`.
  void Tuft(glm::vec3 at) {
    engine::GameObject& patch = game.world.CreateObject("Patch");
    engine::GameObject& tuft = game.world.CreateObject("Tuft", &patch.Trans());
    tuft.SetLayer(12);
    tuft.Trans().SetPosition(at);
    auto& box = tuft.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {2.0f, 2.0f, 2.0f};
    box.center = {0.0f, 1.0f, 0.0f};
    tuft.AddComponent<GrassItemCtrl>();
  }

  UnitBace& Unit(const char* kind, const ColliderList* side, glm::vec3 at) {
    UnitBace& u = game.TakeUnit(kind, 1, side);
    MakePlain(u);
    if (u.nav) u.nav->SetEnabled(false);
    u.Trans().SetPosition(at);
    u.Trans().SetEulerAngles({0, 180, 0});  // facing the camera
    return u;
  }

  GameWorld game;
  std::unique_ptr<engine::WindowLoop> loop;
  double now = 0.0;
  engine::PixelImage Shoot() { return loop->CaptureAt(now += 0.3, kW, kH); }
};

TEST_F(GrassScreenshot, AFriendInGrassIsTintedAndAnEnemyInGrassIsNotDrawn) {
  const glm::vec3 friendAt{-2.0f, 0, 0}, enemyAt{2.0f, 0, 0};
  Tuft(friendAt);
  Tuft(enemyAt);
  UnitBace& friendly = Unit("RookieNight", &game.Gm().friendsList, {-2.0f, 0, -30});
  UnitBace& enemy = Unit("DragonHead", &game.Gm().enemyList, {2.0f, 0, -30});
  const glm::vec3 friendColour = PartColour("RookieNight", "Torso");
  const glm::vec3 enemyColour = PartColour("DragonHead", "Skull");
  const int left0 = 0, left1 = kW / 2, right0 = kW / 2, right1 = kW;

  // Nobody in view: the picture the screen shows without them (the interface included).
  const engine::PixelImage empty = Shoot();

  // Out of the grass, side by side in front of the camera.
  friendly.Trans().SetPosition(friendAt + glm::vec3(0, 0, -3));
  enemy.Trans().SetPosition(enemyAt + glm::vec3(0, 0, -3));
  const engine::PixelImage open = Shoot();
  const int friendOpen = ShadesOf(open, friendColour, left0, left1);
  ASSERT_GT(friendOpen, 30) << "the friend is drawn";
  ASSERT_GT(ShadesOf(open, enemyColour, right0, right1), 30) << "the enemy is drawn";

  friendly.Trans().SetPosition(friendAt);
  enemy.Trans().SetPosition(enemyAt);
  const engine::PixelImage hidden = Shoot();
  ASSERT_TRUE(friendly.isInsideGrass);
  ASSERT_TRUE(enemy.isInsideGrass);
  EXPECT_LE(Differing(hidden, empty, right0, right1), 8) << "nothing of the enemy is drawn";
  // The grey rim over the whole friend changes its colours: few pixels keep a plain shade of
  // its torso, yet the friend is drawn.
  EXPECT_GT(Differing(hidden, empty, left0, left1), friendOpen);
  EXPECT_LT(ShadesOf(hidden, friendColour, left0, left1), friendOpen / 2) << "tinted";

  friendly.Trans().SetPosition(friendAt + glm::vec3(0, 0, -3));
  enemy.Trans().SetPosition(enemyAt + glm::vec3(0, 0, -3));
  const engine::PixelImage again = Shoot();
  EXPECT_GT(ShadesOf(again, enemyColour, right0, right1), 30) << "seen again";
  EXPECT_GT(ShadesOf(again, friendColour, left0, left1), friendOpen / 2) << "its own colours";
}

}  // namespace
}  // namespace game::testing
