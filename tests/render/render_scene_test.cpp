// Renders small scenes offscreen and checks the pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "display_fixture.h"
#include "platform/camera/camera.h"
#include "platform/data/record_store.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui_batch.h"
#include "platform/render/window_loop.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/gui.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// The tests put objects, interface elements or drawing passes into the fixture's World, let the
// WindowLoop built on it capture a picture, and judge that picture mainly by counting pixels that
// pass a colour predicate, over the whole picture or a rectangle of it. Lower bounds are loose, so
// small differences in shading or rasterising do not matter, while things that must be absent are
// checked for exactly zero. Where a setting is under test, the same loop captures twice with only
// that setting changed in between. Two tests work differently: one compares two captures byte for
// byte, and one measures text without capturing anything.
constexpr int kW = 320, kH = 240;

struct Counts {
  int matching = 0;
  int distinct = 0;
};

// Counts within the half-open rectangle x0..x1, y0..y1, with row 0 at the top of the picture. A
// negative x1 or y1 stands for the picture's edge, so CountPixels(image, Red, kW / 2, 0) covers
// the right half at full height. The rectangle is not clipped: callers must keep it inside the
// image. An empty rectangle gives 0, and alpha is not passed to the predicate.
template <class Pred>
int CountPixels(const PixelImage& image, Pred pred, int x0 = 0, int y0 = 0, int x1 = -1,
                int y1 = -1) {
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

// The main channel only has to exceed 100, so darker shades of red still count. White, grey and
// yellow fail on the limits of the other two channels, and no pixel can pass more than one of Red,
// Blue and Green.
bool Red(int r, int g, int b) {
  return r > 100 && g < 60 && b < 60;
}
bool Blue(int r, int g, int b) {
  return b > 100 && r < 60 && g < 60;
}
bool Green(int r, int g, int b) {
  return g > 100 && r < 60 && b < 60;
}

class RenderSceneTest : public ::testing::Test {
 protected:
  // The display check comes before the WindowLoop is built. The libraries are pinned last, when
  // those loaded by building the loop are already in the process.
  void SetUp() override {
    REQUIRE_DISPLAY();
    WindowLoopConfig config;
    config.window.hidden = true;
    config.window.width = kW;
    config.window.height = kH;
    config.window.vsync = false;
    loop_ = std::make_unique<WindowLoop>(world_, config);
    render_test::PinLoadedLibraries();
  }

  // Returns the renderer so that a test can go on changing its material, size or shadow after the
  // box is placed.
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

  // Declared before loop_ because members are destroyed in reverse order: the loop, built on a
  // reference to this world, has to go first.
  World world_;
  std::unique_ptr<WindowLoop> loop_;
};

TEST_F(RenderSceneTest, TwoColouredBoxesAppearInTheScreenshot) {
  Box("red", {-3, 1.5f, 0}, {1, 0, 0, 1});
  Box("blue", {3, 1.5f, 0}, {0, 0, 1, 1});
  const std::string path =
      (std::filesystem::temp_directory_path() / "render_two_boxes.png").string();
  // Going through a file makes the test cover the PNG writer and reader along with the drawing.
  WritePng(path, loop_->CaptureAt(0.1, kW, kH));
  const PixelImage image = ReadPng(path);
  // Removed before the first assertion, since a failing ASSERT leaves the test at once and the
  // file would stay behind.
  std::filesystem::remove(path);

  ASSERT_EQ(image.width, kW);
  ASSERT_EQ(image.height, kH);
  const uint8_t* corner = image.At(0, 0);
  // Takes the corner pixel as the background colour. In a picture of one colour every pixel
  // matches it and the count reaches 320 * 240 = 76800.
  const int background = CountPixels(image, [&](int r, int g, int b) {
    return r == corner[0] && g == corner[1] && b == corner[2];
  });
  EXPECT_LT(background, kW * kH) << "picture is one flat colour";
  EXPECT_GT(CountPixels(image, Red), 200);
  EXPECT_GT(CountPixels(image, Blue), 200);
  // Seen from behind (looking along +z), -x is on the left of the screen.
  EXPECT_GT(CountPixels(image, Red, 0, 0, kW / 2), CountPixels(image, Red, kW / 2, 0));
  EXPECT_GT(CountPixels(image, Blue, kW / 2, 0), CountPixels(image, Blue, 0, 0, kW / 2));
}

TEST_F(RenderSceneTest, CullingMaskLeavesLayerNineOut) {
  Box("hidden", {0, 1.5f, 0}, {0, 1, 0, 1}, 9);
  uint32_t mask = ~(1u << 9);
  // The mask is captured by reference, so the assignment between the two captures changes the view
  // of the second one without setting a new source.
  loop_->SetViewSource([&](World&, int w, int h) {
    // The cast has to come before the division: 320 / 240 in integers would give an aspect of 1 in
    // place of 1.33.
    RenderView view = FixedView(static_cast<float>(w) / h);
    view.cullingMask = mask;
    return view;
  });
  EXPECT_EQ(CountPixels(loop_->Capture(kW, kH), Green), 0);
  mask = 0xFFFFFFFFu;
  // Shows that the box does stand in view, so the zero above came from the mask and not from a
  // badly placed box.
  EXPECT_GT(CountPixels(loop_->Capture(kW, kH), Green), 200);
}

TEST_F(RenderSceneTest, MaterialAlphaRimAndRestore) {
  MeshRenderer& box = Box("grass", {0, 1.5f, 0}, {0, 1, 0, 1});
  box.Material()->color.a = 0.0f;
  EXPECT_EQ(CountPixels(loop_->Capture(kW, kH), Green), 0) << "alpha 0 must hide it";

  box.RestoreSharedMaterial();  // the shared default material is white
  // Replaces the whole colour, alpha included. The dark grey keeps the box itself far below the
  // 240 that counts as white, which leaves the rim as the source of white pixels.
  box.Material()->color = {0.2f, 0.2f, 0.2f, 1.0f};
  box.Material()->rimColor = {8, 8, 8, 1};
  box.Material()->rimSize = 1.0f;
  const auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
  EXPECT_GT(CountPixels(loop_->Capture(kW, kH), white), 500)
      << "an over-bright rim reads as a flash";
  // The rim's colour and size stay as they were, so the switch alone has to make it vanish.
  box.Material()->rimOn = false;
  EXPECT_EQ(CountPixels(loop_->Capture(kW, kH), white), 0);
}

TEST_F(RenderSceneTest, JapaneseTextRendersGlyphs) {
  const std::string text = "異世界の扉へ進もう！！";
  const UiRect rect{{10, 100}, {300, 40}};  // bottom-left origin: rows 100..140 from the top
  // The pass holds text and rect by reference and runs during the capture, so both must outlive
  // it.
  loop_->AddUiPass([&](World&, UiBatch& ui) { ui.Text(text, rect, 24, {1, 1, 0, 1}); });
  const PixelImage image = loop_->Capture(kW, kH);
  const auto yellow = [](int r, int g, int b) { return r > 150 && g > 150 && b < 100; };
  // The span y = 100..140 flips to rows 240 - 140 = 100 to 240 - 100 = 140. It lies in the middle
  // of the picture, so the same numbers hold in both directions.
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
  // Soon after the burst the particles are still near their origin: at speed 0.5 they have moved
  // about 0.025 units.
  const PixelImage image = loop_->CaptureAt(0.05, kW, kH);
  // The loose limit on green lets particles blended with a pale background count, and still
  // rejects white.
  const auto magenta = [](int r, int g, int b) { return r > 200 && b > 200 && g < 200; };
  EXPECT_GT(CountPixels(image, magenta), 50);
}

TEST_F(RenderSceneTest, TheMainCameraDecidesViewMaskAndClearColour) {
  Box("hidden", {0, 1.5f, 0}, {0, 1, 0, 1}, 9);
  Box("shown", {0, 1.5f, 6}, {1, 0, 0, 1});
  GameObject& eye = world_.CreateObject("MainCamera");
  eye.SetTag("MainCamera");
  eye.Trans().SetPosition({0, 8, -10});
  // Has to follow SetPosition, because the direction depends on where the camera stands.
  eye.Trans().LookAt({0, 0, 3});
  Camera& camera = eye.AddComponent<Camera>();
  camera.clearMode = ClearMode::kColor;
  camera.clearColor = {0, 0, 0, 1};
  camera.cullingMask = ~(1u << 9);
  const PixelImage image = loop_->Capture(kW, kH);
  const uint8_t* corner = image.At(0, 0);
  // The channels are unsigned bytes, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
  EXPECT_GT(CountPixels(image, Red), 200);
  // The line of sight from (0, 8, -10) to (0, 0, 3) passes z = 0 at a height of about 1.85,
  // through the hidden box. It is missing because of the mask, not because it lies out of view.
  EXPECT_EQ(CountPixels(image, Green), 0);
}

TEST_F(RenderSceneTest, CanvasImagesFillTextsAndGroupAlphaAreDrawn) {
  GameObject& root = world_.CreateObject("Canvas");
  root.AddComponent<RectTransform>();
  Canvas& canvas = root.AddComponent<Canvas>();
  // Keeps canvas units equal to picture pixels, which the rectangles checked below rely on.
  canvas.scaleMode = CanvasScaleMode::kConstantPixelSize;
  // With anchors and pivot at the bottom-left corner, min is the element's own bottom-left corner
  // and size its full extent: {20, 20} with {100, 100} covers 20..120 both ways. The object is
  // returned so that the caller can add what it draws.
  auto element = [&](const char* name, glm::vec2 min, glm::vec2 size) -> GameObject& {
    GameObject& object = world_.CreateObject(name, &root.Trans());
    RectTransform& rt = object.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition(min);
    rt.SetSizeDelta(size);
    return object;
  };
  // A quarter of a radial fill from the top, clockwise: the top-right quadrant only.
  Image& cooldown = element("cooldown", {20, 20}, {100, 100}).AddComponent<Image>();
  cooldown.color = {0, 0, 1, 1};
  cooldown.type = ImageType::kFilled;
  cooldown.fillMethod = FillMethod::kRadial360;
  cooldown.fillOrigin = 2;
  cooldown.SetFillAmount(0.25f);
  // Half a horizontal fill from the left.
  Image& bar = element("bar", {150, 20}, {100, 20}).AddComponent<Image>();
  bar.color = {1, 0, 0, 1};
  bar.type = ImageType::kFilled;
  bar.fillMethod = FillMethod::kHorizontal;
  bar.SetFillAmount(0.5f);
  // A group at alpha 0 hides its image.
  GameObject& faded = element("faded", {150, 150}, {60, 60});
  faded.AddComponent<CanvasGroup>().alpha = 0.0f;
  // The image itself is opaque green, so just the group's alpha can keep it out of the picture.
  faded.AddComponent<Image>().color = {0, 1, 0, 1};
  Text& text = element("title", {150, 60}, {160, 40}).AddComponent<Text>();
  text.text = "異世界の扉";
  text.fontSize = 24;
  text.color = {1, 1, 0, 1};

  const PixelImage image = loop_->Capture(kW, kH);
  // Rows of the picture run top-down; the interface's y runs bottom-up.
  const auto rows = [](float y0, float y1) {
    // The ends swap places so that the smaller row comes first: rows(72, 118) gives 122 and 168.
    return std::pair<int, int>(kH - int(y1), kH - int(y0));
  };
  auto [topRight0, topRight1] = rows(72, 118);
  // The square's centre is at 70, so this area is the top-right quadrant less a margin of 2
  // pixels. It holds 46 * 46 = 2116 pixels, of which 1500 must be blue.
  EXPECT_GT(CountPixels(image, Blue, 72, topRight0, 118, topRight1), 1500);
  auto [left0, left1] = rows(22, 118);
  EXPECT_EQ(CountPixels(image, Blue, 20, left0, 68, left1), 0);
  auto [bar0, bar1] = rows(20, 40);
  // Half of the 100 x 20 bar is 1000 pixels, ending at x = 200. The check for the unfilled half
  // starts 2 pixels further on, clear of the edge.
  EXPECT_GT(CountPixels(image, Red, 150, bar0, 200, bar1), 800);
  EXPECT_EQ(CountPixels(image, Red, 202, bar0, 250, bar1), 0);
  EXPECT_EQ(CountPixels(image, Green), 0);
  const auto yellow = [](int r, int g, int b) { return r > 150 && g > 150 && b < 100; };
  auto [text0, text1] = rows(60, 100);
  EXPECT_GT(CountPixels(image, yellow, 150, text0, 310, text1), 200);
}

// With the game's data folder, images draw the pictures of their sprites (data/sprites/*.png);
// a sprite without a picture draws its rectangle in the image's colour.
class RenderSpritesTest : public RenderSceneTest {
 protected:
  void SetUp() override {
    // Set before the base class builds the window loop, so the loop starts with a store that
    // already knows its folder.
    world_.Get<RecordStore>().SetFolder(GAME_DATA_DIR);
    RenderSceneTest::SetUp();
  }
};

TEST_F(RenderSpritesTest, ImagesDrawTheirSpritesPictures) {
  GameObject& root = world_.CreateObject("Canvas");
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>().scaleMode = CanvasScaleMode::kConstantPixelSize;
  auto image = [&](const char* name, glm::vec2 min, const char* sprite) -> Image& {
    GameObject& object = world_.CreateObject(name, &root.Trans());
    RectTransform& rt = object.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition(min);
    rt.SetSizeDelta({96, 96});
    Image& img = object.AddComponent<Image>();
    img.sprite = sprite;
    return img;
  };
  image("bolt", {20, 20}, "thunderbolt");  // a yellow bolt on a purple tile
  image("heart", {200, 20}, "hp");         // a red heart on a blue tile
  image("none", {20, 130}, "noSuchSprite").color = {0, 1, 0, 1};
  const PixelImage picture = loop_->Capture(kW, kH);
  const auto yellow = [](int r, int g, int b) { return r > 200 && g > 180 && b < 110; };
  const auto purple = [](int r, int g, int b) { return r > 60 && b > 90 && g < 70; };
  const auto blue = [](int r, int g, int b) { return b > 90 && r < 90 && g < 110; };
  // Rows of the picture run top-down.
  const int top = kH - 116, bottom = kH - 20;
  EXPECT_GT(CountPixels(picture, yellow, 20, top, 116, bottom), 600);
  EXPECT_GT(CountPixels(picture, purple, 20, top, 116, bottom), 1500);
  EXPECT_GT(CountPixels(picture, Red, 200, top, 296, bottom), 800);
  EXPECT_GT(CountPixels(picture, blue, 200, top, 296, bottom), 1500);
  // The bolt's colour must not turn up here, which shows that each image draws its own picture.
  EXPECT_EQ(CountPixels(picture, yellow, 200, top, 296, bottom), 0);
  // The element covers 96 * 96 = 9216 pixels, so 8000 asks for a nearly solid green rectangle.
  EXPECT_GT(CountPixels(picture, Green, 20, kH - 226, 116, kH - 130), 8000);
}

TEST_F(RenderSceneTest, BlobShadowsDarkenTheGroundUnderObjects) {
  GameObject& ground = world_.CreateObject("ground");
  auto& floor = ground.AddComponent<MeshRenderer>();
  floor.mesh.shape = MeshShape::kPlane;
  floor.mesh.size = {40, 1, 40};
  // With the floor's own shadow off, the box is the object whose shadow the two captures compare.
  floor.castShadow = false;
  MeshRenderer& box = Box("floating", {0, 2.5f, 0}, {1, 0, 0, 1});
  box.mesh.size = glm::vec3(1.0f);
  // Shaded sides of the red box can pass as well. They do so in both captures, so the comparison
  // cancels them out.
  const auto dark = [](int r, int g, int b) { return r < 170 && g < 170 && b < 170 && r > 20; };
  const int withShadow = CountPixels(loop_->Capture(kW, kH), dark);
  box.castShadow = false;
  const int without = CountPixels(loop_->Capture(kW, kH), dark);
  EXPECT_GT(withShadow, without + 100);
}

TEST_F(RenderSceneTest, FrameOverlayShowsWhenToggled) {
  const auto overlayText = [](int r, int g, int b) {
    return g > 200 && r > 120 && r < 220 && b < 220;
  };
  // Top-left corner of the picture, where the overlay sits.
  EXPECT_EQ(CountPixels(loop_->Capture(kW, kH), overlayText, 0, 0, 240, 110), 0);
  loop_->Overlay().Toggle();
  loop_->Frame(0.02f);
  // The same area held no such pixels before the toggle, so those counted now come from the
  // overlay.
  EXPECT_GT(CountPixels(loop_->Capture(kW, kH), overlayText, 0, 0, 240, 110), 100);
}

TEST_F(RenderSceneTest, TextGatheredBeforeTheAtlasStartsOverStillShows) {
  bool fill = false;
  int generations = 0;
  // Runs in both captures. The flag is captured by reference, so the first capture stops after the
  // text and the second goes on to crowd the atlas.
  loop_->AddUiPass([&](World&, UiBatch& ui) {
    ui.Text("異世界", {{10, 150}, {200, 60}}, 40, {1, 1, 0, 1});
    if (!fill) return;
    // Large glyphs of many kanji fill the 2048x2048 texture and force a fresh start, which
    // reuses the places of the glyphs gathered above.
    const int before = ui.Atlas().Generation();
    // Stops at the first fresh start. If a glyph takes about 256 x 256, some 64 fill the texture,
    // so 400 characters are ample, and the bound ends the loop even when no fresh start comes.
    for (char32_t cp = 0x4E00; ui.Atlas().Generation() == before && cp < 0x4E00 + 400; ++cp) {
      ui.Atlas().Get(cp, 256);
    }
    generations = ui.Atlas().Generation() - before;
  });
  const PixelImage reference = loop_->Capture(kW, kH);
  fill = true;
  const PixelImage image = loop_->Capture(kW, kH);
  // Without a fresh start during the second capture the comparison below would prove nothing.
  ASSERT_EQ(generations, 1);
  // Asking the atlas for glyphs draws nothing by itself, so the two pictures have to agree in
  // every byte.
  EXPECT_EQ(reference.rgba, image.rgba);
}

TEST_F(RenderSceneTest, LabelsAreMeasuredWithTheWindowFont) {
  // Full-width glyphs of the gothic face are about one em wide.
  const glm::vec2 size = Gui::CalcSize("異世界", GuiStyle{20});
  // Three glyphs at size 20 give 3 * 20 = 60, with a tenth allowed either way.
  EXPECT_NEAR(size.x, 60.0f, 6.0f);
  EXPECT_GT(size.y, 18.0f);
}

}  // namespace
}  // namespace engine
