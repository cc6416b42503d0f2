// Renders small scenes offscreen and checks the pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "display_fixture.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui_batch.h"
#include "platform/render/window_loop.h"
#include "platform/scene/world.h"

namespace engine {
namespace {

constexpr int kW = 320, kH = 240;

struct Counts {
  int matching = 0;
  int distinct = 0;
};

template <class Pred>
int CountPixels(const Image& image, Pred pred, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = image.width;
  if (y1 < 0) y1 = image.height;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = image.At(x, y);
      if (pred(p[0], p[1], p[2])) ++n;
    }
  }
  return n;
}

bool Red(int r, int g, int b) { return r > 100 && g < 60 && b < 60; }
bool Blue(int r, int g, int b) { return b > 100 && r < 60 && g < 60; }
bool Green(int r, int g, int b) { return g > 100 && r < 60 && b < 60; }

class RenderSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    WindowLoopConfig config;
    config.window.hidden = true;
    config.window.width = kW;
    config.window.height = kH;
    config.window.vsync = false;
    loop_ = std::make_unique<WindowLoop>(world_, config);
  }

  MeshRenderer& Box(const char* name, glm::vec3 position, glm::vec4 color, int layer = 0) {
    GameObject& object = world_.CreateObject(name);
    object.SetLayer(layer);
    object.Trans().SetPosition(position);
    auto& r = object.AddComponent<MeshRenderer>();
    r.mesh.shape = MeshShape::kBox;
    r.mesh.size = glm::vec3(3.0f);
    r.Material()->color = color;
    return r;
  }

  World world_;
  std::unique_ptr<WindowLoop> loop_;
};

TEST_F(RenderSceneTest, TwoColouredBoxesAppearInTheScreenshot) {
  Box("red", {-3, 1.5f, 0}, {1, 0, 0, 1});
  Box("blue", {3, 1.5f, 0}, {0, 0, 1, 1});
  const std::string path = (std::filesystem::temp_directory_path() / "render_two_boxes.png").string();
  WritePng(path, loop_->CaptureAt(0.1, kW, kH));
  const Image image = ReadPng(path);
  std::filesystem::remove(path);

  ASSERT_EQ(image.width, kW);
  ASSERT_EQ(image.height, kH);
  const uint8_t* corner = image.At(0, 0);
  const int background = CountPixels(image, [&](int r, int g, int b) {
    return r == corner[0] && g == corner[1] && b == corner[2];
  });
  EXPECT_LT(background, kW * kH) << "picture is one flat colour";
  EXPECT_GT(CountPixels(image, Red), 200);
  EXPECT_GT(CountPixels(image, Blue), 200);
  // The red box stands left of the blue one as seen from the camera behind the scene.
  EXPECT_GT(CountPixels(image, Red, kW / 2, 0), CountPixels(image, Red, 0, 0, kW / 2));
}

TEST_F(RenderSceneTest, CullingMaskLeavesLayerNineOut) {
  Box("hidden", {0, 1.5f, 0}, {0, 1, 0, 1}, 9);
  uint32_t mask = ~(1u << 9);
  loop_->SetViewSource([&](World&, int w, int h) {
    RenderView view = FixedView(static_cast<float>(w) / h);
    view.cullingMask = mask;
    return view;
  });
  EXPECT_EQ(CountPixels(loop_->Capture(kW, kH), Green), 0);
  mask = 0xFFFFFFFFu;
  EXPECT_GT(CountPixels(loop_->Capture(kW, kH), Green), 200);
}

TEST_F(RenderSceneTest, MaterialAlphaRimAndRestore) {
  MeshRenderer& box = Box("grass", {0, 1.5f, 0}, {0, 1, 0, 1});
  box.Material()->color.a = 0.0f;
  EXPECT_EQ(CountPixels(loop_->Capture(kW, kH), Green), 0) << "alpha 0 must hide it";

  box.RestoreSharedMaterial();  // the shared default material is white
  box.Material()->color = {0.2f, 0.2f, 0.2f, 1.0f};
  box.Material()->rimColor = {8, 8, 8, 1};
  box.Material()->rimSize = 1.0f;
  const auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
  EXPECT_GT(CountPixels(loop_->Capture(kW, kH), white), 500) << "an over-bright rim reads as a flash";
  box.Material()->rimOn = false;
  EXPECT_EQ(CountPixels(loop_->Capture(kW, kH), white), 0);
}

TEST_F(RenderSceneTest, JapaneseTextRendersGlyphs) {
  const std::string text = "異世界の扉へ進もう！！";
  const ScreenRect rect{10, 100, 300, 40};
  loop_->AddUiPass([&](World&, UiBatch& ui) { ui.Text(text, rect, 24, {1, 1, 0, 1}); });
  const Image image = loop_->Capture(kW, kH);
  const auto yellow = [](int r, int g, int b) { return r > 150 && g > 150 && b < 100; };
  const int inside = CountPixels(image, yellow, 10, 100, 310, 140);
  EXPECT_GT(inside, 300);
  EXPECT_EQ(CountPixels(image, yellow) - inside, 0) << "text drawn outside its rectangle";
}

TEST_F(RenderSceneTest, ParticlesAreDrawnWithTheirStartColour) {
  GameObject& object = world_.CreateObject("sparks");
  object.Trans().SetPosition({0, 1, 0});
  auto& emitter = object.AddComponent<ParticleEmitter>();
  emitter.startColor = {1, 0, 1, 1};
  emitter.startSize = 1.5f;
  emitter.startSpeed = 0.5f;
  emitter.burstCount = 30;
  emitter.maxParticles = 30;
  emitter.Play();
  const Image image = loop_->CaptureAt(0.05, kW, kH);
  const auto magenta = [](int r, int g, int b) { return r > 200 && b > 200 && g < 200; };
  EXPECT_GT(CountPixels(image, magenta), 50);
}

}  // namespace
}  // namespace engine
