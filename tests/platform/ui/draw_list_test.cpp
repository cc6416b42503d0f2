/*
 * Checks the flat, back-to-front list that the UI system builds for drawing, and the text sizes
 * used for immediate labels. One test fixes the order across canvases and siblings, along with
 * combined alpha and pixel rectangles. Another follows labels issued during the repaint pass,
 * which reach the list after the frame has run and vanish with the next one. The last pins down
 * the built-in text measuring and its replacement.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/gui.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

std::vector<std::string> Names(const UiDrawList& list) {
  std::vector<std::string> out;
  for (const UiDrawItem& item : list.items) {
    // Labels have no graphic behind them, so the kind decides which pointer may be read. The
    // prefix keeps a label apart from an object with the same name.
    out.push_back(item.kind == UiDrawKind::kLabel ? "label:" + item.label->text
                                                  : item.graphic->Object().Name());
  }
  return out;
}

TEST(DrawListTest, CanvasesThenTreeOrderBackToFrontWithGroupAlpha) {
  UiFixture ui({1440, 2560});
  // The canvases are made in the reverse of their drawing order, so the list can only be right if
  // the order value decides: "back" at 0 comes before "hud" at 1.
  Canvas& hud = ui.MakeCanvas("hud", 1);
  Canvas& back = ui.MakeCanvas("back", 0);
  GameObject& panel = ui.Box("panel", hud.Object(), {10, 10}, {100, 100});
  GameObject& label = ui.Box("label", panel, {0, 0}, {50, 20}, false);
  Text& text = label.AddComponent<Text>();
  text.text = "強敵襲来！！";
  text.color = {1, 0, 0, 0.5f};
  ui.Box("icon", panel, {0, 0}, {10, 10});
  GameObject& hidden = ui.Box("hidden", panel, {0, 0}, {10, 10});
  hidden.SetActive(false);
  ui.Box("sky", back.Object(), {0, 0}, {10, 10});
  GameObject& floating = ui.Box("floating", hud.Object(), {0, 0}, {10, 10});
  floating.Trans().SetAsFirstSibling();  // drawn beneath the panel
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  label.AddComponent<CanvasGroup>().alpha = 0.5f;

  UiDrawList list;
  ui.world.Get<UiSystem>().BuildDrawList(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"sky", "floating", "panel", "label", "icon"}));
  const UiDrawItem& t = list.items[3];
  EXPECT_EQ(t.kind, UiDrawKind::kText);
  // Group alphas multiply down the tree: 0.5 * 0.5 = 0.25, times the text's own 0.5 gives 0.125.
  EXPECT_FLOAT_EQ(t.color.a, 0.5f * 0.25f) << "text alpha times both groups";
  EXPECT_FLOAT_EQ(t.pixelsPerUnit, 2.0f);
  // The screen is twice the reference size, so the label at (10, 10) in canvas units starts at
  // pixel 20, and 50 x 20 units become 100 x 40 pixels.
  EXPECT_EQ(t.rect.min, glm::vec2(20, 20));
  EXPECT_EQ(t.rect.size, glm::vec2(100, 40));
  EXPECT_EQ(static_cast<const Text*>(t.graphic)->text, "強敵襲来！！");
}

// Labels its object's name in the repaint pass, and once in Update (which must not show).
class Labeller : public Behaviour {
 public:
  // Both passes have to be requested here, since the test needs Update to run and its label to be
  // dropped.
  Labeller() : Behaviour(kTickUpdate | kTickRepaint) {}
  void Update() override { Gui::Label({{0, 0}, {1, 1}}, "from update"); }
  void OnRepaint() override {
    const glm::vec2 size = Gui::CalcSize(Object().Name());
    Gui::Label({{5, 5}, size}, Object().Name());
  }
};

TEST(DrawListTest, RepaintLabelsDrawOnTopForOneFrame) {
  UiFixture ui;
  Canvas& canvas = ui.MakeCanvas("canvas");
  ui.Box("panel", canvas.Object(), {0, 0}, {10, 10});
  GameObject& talker = ui.world.CreateObject("Miss");
  talker.AddComponent<Labeller>();
  UiDrawList list;
  ui.world.Frame(0.02f);
  ui.world.Get<UiSystem>().BuildDrawList(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"panel", "label:Miss"}));
  EXPECT_EQ(list.items[1].rect.size, glm::vec2(28, 14)) << "4 half-width characters at 14";

  talker.SetActive(false);
  ui.world.Frame(0.02f);
  // The same list is passed again, so building replaces the old contents instead of adding to
  // them.
  ui.world.Get<UiSystem>().BuildDrawList(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"panel"}));
}

TEST(DrawListTest, HeadlessMeasureCountsFullWidthCharactersDouble) {
  struct Case {
    const char* text;
    int fontSize;
    glm::vec2 expected;
  };
  // A full-width character is as wide as the font size, any other half of that: "123" at 30 is 3 *
  // 15 = 45. With several lines the widest counts, here 13 * 10 = 130 against 10 * 10 + 3 * 5 =
  // 115, and the height is lines times size. Empty text still has one line's height.
  const Case cases[] = {
      {"強敵襲来！！", 20, {120, 20}},
      {"Miss", 20, {40, 20}},
      {"123", 30, {45, 30}},
      {"光る者が召喚を待っておる。\nその者たちへタッチを...", 10, {130, 20}},
      {"", 16, {0, 16}},
  };
  for (const Case& c : cases) {
    GuiStyle style;
    style.fontSize = c.fontSize;
    EXPECT_EQ(Gui::CalcSize(c.text, style), c.expected) << c.text;
  }

  struct Fixed : TextMeasurer {
    glm::vec2 Measure(std::string_view, int) const override { return {7, 7}; }
  } fixed;
  Gui::SetTextMeasurer(&fixed);
  EXPECT_EQ(Gui::CalcSize("anything"), glm::vec2(7, 7));
  // The measurer is a local object passed by address, so it has to be unset before the test ends.
  // Without one, the built-in rule applies again: two half-width characters at 14 give 14.
  Gui::SetTextMeasurer(nullptr);
  EXPECT_EQ(Gui::CalcSize("ab"), glm::vec2(14, 14));
}

}  // namespace
}  // namespace engine
