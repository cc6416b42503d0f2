// The HUD in the window: an arena fight at a fixed seed shows the hero's bar and damage numbers
// in their colours where the bar and the numbers stand, and the option screen shows its
// Japanese labels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "../platform/storage/temp_folder.h"
#include "app/game_components.h"
#include "control/arena_battle.h"
#include "control/player_manager.h"
#include "display_fixture.h"
#include "platform/data/component_registry.h"
#include "platform/data/game_data.h"
#include "platform/data/scene_manager.h"
#include "platform/render/screenshot.h"
#include "platform/render/window_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/storage/storage.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui/option_modal.h"
#include "ui/text_damage.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

using engine::PixelImage;
using engine::UiRect;
using Pixel = std::function<bool(int r, int g, int b)>;

constexpr int kArenaScene = 40;

// Pixels inside `rect` (screen pixels, origin bottom-left) that `pick` accepts.
int CountIn(const PixelImage& image, const UiRect& rect, const Pixel& pick) {
  int n = 0;
  // The rectangle is clamped to the picture, so one that hangs over an edge counts only its
  // visible part, and one wholly outside gives 0 because the loops do not run.
  const int x0 = std::max(0, static_cast<int>(rect.min.x));
  const int x1 = std::min(image.width, static_cast<int>(rect.Max().x));
  const int y0 = std::max(0, static_cast<int>(rect.min.y));
  const int y1 = std::min(image.height, static_cast<int>(rect.Max().y));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Screen rows count from the bottom and image rows from the top, so y = 0 reads the
      // picture's last row.
      const uint8_t* p = image.At(x, image.height - 1 - y);
      if (pick(p[0], p[1], p[2])) ++n;
    }
  }
  return n;
}

UiRect RectOf(engine::Transform& node) {
  return node.Object().GetComponent<engine::RectTransform>()->ScreenRect();
}

// Near `colour` (0..1) shown at `alpha` or more over anything.
Pixel Shade(glm::vec3 colour, float alpha) {
  return [colour, alpha](int r, int g, int b) {
    const glm::vec3 p(r / 255.0f, g / 255.0f, b / 255.0f);
    // p = a * colour + (1 - a) * background: the colour's channels lead by at least a.
    const glm::vec3 lead = p - (1.0f - alpha) * glm::vec3(1.0f);
    // Only channels that are full or zero in `colour` are tested. For pure green at alpha 0.95,
    // green must reach 0.95 - 0.05 + 0.05 = 0.95, while red and blue may be at most 0.05 + 0.05 =
    // 0.10.
    for (int i = 0; i < 3; ++i) {
      if (colour[i] >= 0.99f && lead[i] < alpha * colour[i] - 0.05f) return false;
      if (colour[i] <= 0.01f && p[i] > 1.0f - alpha + 0.05f) return false;
    }
    return true;
  };
}

class HudScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_DISPLAY();
    engine::Storage::SetDataFolder(saves_.Path());
    // Scene data names components by type, so both registrations come before the loading that
    // builds them.
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::LoadGameData(world_, GAME_DATA_DIR);
    // Seeded before the scene loads, so that draws from this generator during loading and the
    // fight start from the same state in every run.
    world_.Rng().Seed(5);
    ASSERT_FALSE(world_.Get<engine::SceneManager>().LoadScene(kArenaScene).Failed());
    engine::WindowLoopConfig config;
    config.window.hidden = true;
    config.window.width = kW;
    config.window.height = kH;
    config.window.vsync = false;
    loop_ = std::make_unique<engine::WindowLoop>(world_, config);
    render_test::PinLoadedLibraries();
    ui_ = UIManager::Instance();
    ASSERT_NE(ui_, nullptr);
  }
  void TearDown() override { engine::Storage::SetDataFolder({}); }

  // Pictures are written only when HUD_SHOTS names a folder; the checks do not depend on them.
  void Keep(const PixelImage& image, const char* name) {
    if (const char* dir = std::getenv("HUD_SHOTS")) {
      engine::WritePng(std::string(dir) + "/" + name + ".png", image);
    }
  }

  // Window and captures share this size, so a ScreenRect can be used as pixel positions in the
  // picture without scaling.
  static constexpr int kW = 540, kH = 960;
  engine::testing::TempFolder saves_;
  engine::World world_;
  std::unique_ptr<engine::WindowLoop> loop_;
  UIManager* ui_ = nullptr;
};

TEST_F(HudScreenshot, AFightShowsTheHerosBarAndDamageNumbersWhereTheyStand) {
  ArenaBattle battle;
  ArenaSetup setup;
  setup.enemies = {"Wolf", "Wolf", "Wolf", "OrcHead"};
  ASSERT_EQ(battle.Start(world_, setup), "");
  // Fight until a fresh orange number (a hit on an enemy) stands on the screen.
  TextDamageManager* texts = ui_->textDamage.Get();
  ASSERT_NE(texts, nullptr);
  const glm::vec4 orange(1.0f, 0.5f, 0.0f, 1.0f);
  TextDamage* shown = nullptr;
  // At most 1800 steps of 1/60 s, the 30 s named below. The loop ends with the frame that finds a
  // number, so it is still standing there for the capture.
  for (int frame = 0; frame < 60 * 30 && !shown; ++frame) {
    world_.Frame(1.0f / 60.0f);
    battle.Observe();
    for (const auto& ref : texts->texts) {
      TextDamage* t = ref.Get();
      if (t && t->placed && t->m_Color.a > 0.85f && glm::vec3(t->m_Color) == glm::vec3(orange)) {
        const UiRect r = RectOf(t->m_Text->Trans());
        // The whole rectangle must lie strictly inside the window, or cut-off digits would lower
        // the pixel count below.
        if (r.min.x > 0 && r.min.y > 0 && r.Max().x < kW && r.Max().y < kH) shown = t;
      }
    }
  }
  ASSERT_NE(shown, nullptr) << "no damage number within 30 s of fighting";
  const PlayerManager* players = PlayerManager::Instance();
  ASSERT_TRUE(players->playerBar.Get()) << "the hero has its bar";
  const PixelImage image = loop_->Capture(kW, kH);
  Keep(image, "fight");

  engine::Transform* fill = players->playerBar.Get()->Trans().Find("Frame/Hp/FillArea/Fill");
  ASSERT_NE(fill, nullptr);
  const UiRect bar = RectOf(*fill);
  // Guards the share below: for a fill of almost no area, 60 % of it would be next to nothing.
  ASSERT_GT(bar.size.x * bar.size.y, 50.0f);
  EXPECT_GT(CountIn(image, bar, Shade({0, 1, 0}, 0.95f)), bar.size.x * bar.size.y * 0.6f)
      << "the hero's hit points in green where its bar stands";

  // The number's opacity is its own alpha times that of its layout group, and the bounds below
  // follow it. With a = 0.9, red must exceed 229.5 - 25 = 204.5 and blue stay under 25.5 + 25 =
  // 50.5, with green between 0.3 and 0.75 of red.
  const float a = shown->m_Color.a * shown->LayoutRoot->alpha;
  const UiRect number = RectOf(shown->m_Text->Trans());
  const auto orangeShade = [a](int r, int g, int b) {
    return r > 255 * a - 25 && b < 255 * (1 - a) + 25 && g > r * 0.3f && g < r * 0.75f;
  };
  EXPECT_GT(CountIn(image, number, orangeShade), 40)
      << "the number " << shown->m_text << " in orange where it stands";
}

// Checks each label twice, by the string its component holds and by the ink where it stands, since
// the right string alone does not show that the font has drawn it.
TEST_F(HudScreenshot, TheOptionScreenShowsItsJapaneseLabels) {
  OptionModal* options = ui_->optionModal.Get();
  ASSERT_NE(options, nullptr);
  options->Show();
  engine::Transform* window = ui_->hud.Get()->Trans().Find("OptionCanvas/Panel/Window");
  ASSERT_NE(window, nullptr);
  // Near-white text on the dark panel, dark text on the light button.
  const Pixel light = [](int r, int g, int b) { return r > 190 && g > 150 && b > 60; };
  const Pixel dark = [](int r, int g, int b) { return r < 90 && g < 90 && b < 90; };
  struct Label {
    const char* path;
    const char* text;
    const Pixel* ink;
  };
  auto check = [&](const PixelImage& image, std::initializer_list<Label> labels) {
    for (const Label& l : labels) {
      SCOPED_TRACE(l.path);
      engine::Transform* node = window->Find(l.path);
      // A failed ASSERT here leaves only the lambda: the labels after it are skipped, but the test
      // itself goes on.
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->Object().GetComponent<engine::Text>()->text, l.text);
      EXPECT_GT(CountIn(image, RectOf(*node), *l.ink), 60) << "drawn";
    }
  };
  const PixelImage runeTab = loop_->Capture(kW, kH);
  Keep(runeTab, "options_runes");
  check(runeTab, {{"Title", "一時停止中", &light},
                  {"Tabs/RuneTab/Label", "ルーン", &light},
                  {"Tabs/OptionTab/Label", "設定", &light},
                  {"Close/Label", "ゲームに戻る", &dark}});

  // The settings labels are looked for in a capture of their own, taken after the toggle has
  // switched the page.
  options->optionToggele->SetIsOn(true);
  const PixelImage optionTab = loop_->Capture(kW, kH);
  Keep(optionTab, "options_settings");
  check(optionTab, {{"OptionPage/QualityLabel", "画質", &light},
                    {"OptionPage/Quality/High/Label", "高画質", &light},
                    {"OptionPage/Quality/Low/Label", "低画質", &light},
                    {"OptionPage/BgmLabel", "音楽の音量", &light},
                    {"OptionPage/SeLabel", "効果音の音量", &light}});
}

}  // namespace
}  // namespace game
