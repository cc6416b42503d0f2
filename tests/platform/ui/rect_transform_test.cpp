/*
 * Checks how UI rectangles are worked out from anchors, pivot, offset and size, and how the canvas
 * scale turns canvas units into screen pixels. Expected values are written in units of a 720 x
 * 1280 reference canvas and multiplied by the scale where pixels are compared. Rectangles are read
 * straight after a change, without running a frame. Size events are likewise raised at once by the
 * setters, while a change of the screen or the canvas scaling is reported when a frame is run.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

struct LayoutCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  UiRect expected;  // canvas units at scale 1 on a 720 x 1280 canvas
};

// Each case at the reference resolution (scale 1) and on a screen twice as large (scale 2):
// canvas units stay the same, screen pixels double.
TEST(RectTransformTest, ScreenRectFollowsAnchorsPivotAndCanvasScale) {
  // Size is added to the span between the anchors: stretched over 720 with -20 gives 700. The
  // pivot is placed at the same fraction of that span plus the position. For the bottom strip that
  // is 0.25 * 720 + 30 = 210, and taking off 0.25 of the width 720 puts the left edge at 30.
  const LayoutCase cases[] = {
      {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {100, 50}}},
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {{260, 590}, {200, 100}}},
      {"top-right inset", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {{675, 1235}, {40, 40}}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {{10, 10}, {700, 1260}}},
      {"bottom strip, pivot off centre",
       {0, 0},
       {1, 0},
       {0.25f, 0},
       {30, 0},
       {0, 80},
       {{30, 0}, {720, 80}}},
  };
  for (int scale : {1, 2}) {
    UiFixture ui({720 * scale, 1280 * scale});
    Canvas& canvas = ui.MakeCanvas("canvas");
    // The cases rest on this factor, so a wrong one stops the test here instead of failing each
    // case.
    ASSERT_FLOAT_EQ(canvas.ScaleFactor(), static_cast<float>(scale));
    for (const LayoutCase& c : cases) {
      GameObject& e = ui.Element(c.name, canvas.Object(), c.anchorMin, c.anchorMax, c.pivot,
                                 c.position, c.size);
      const RectTransform& rt = *e.GetComponent<RectTransform>();
      const UiRect screen = rt.ScreenRect();
      SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
      EXPECT_NEAR(screen.min.x, c.expected.min.x * scale, 1e-3);
      EXPECT_NEAR(screen.min.y, c.expected.min.y * scale, 1e-3);
      EXPECT_NEAR(screen.size.x, c.expected.size.x * scale, 1e-3);
      EXPECT_NEAR(screen.size.y, c.expected.size.y * scale, 1e-3);
      EXPECT_NEAR(rt.Size().x, c.expected.size.x, 1e-3) << "own size is in canvas units";
    }
  }
}

TEST(RectTransformTest, NestedElementsAndLocalScaleCompose) {
  UiFixture ui({1440, 2560});  // scale 2
  Canvas& canvas = ui.MakeCanvas("canvas");
  GameObject& panel = ui.Element("panel", canvas.Object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0, 0}, {200, 100});
  // Sits on the panel's top edge, centred, growing upward.
  GameObject& tab = ui.Element("tab", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0}, {20, 10});
  UiRect r = tab.GetComponent<RectTransform>()->ScreenRect();
  // The panel is centred at (360, 640) and 100 high, so its top edge is at 690. The 20-wide tab
  // starts 10 left of the centre, and the scale of 2 makes that pixel (700, 1380).
  EXPECT_NEAR(r.min.x, (360 - 10) * 2, 1e-3);
  EXPECT_NEAR(r.min.y, (640 + 50) * 2, 1e-3);

  // Doubling the panel's scale doubles the tab's size and its offset from the panel's pivot.
  panel.Trans().SetLocalScale({2, 2, 1});
  r = tab.GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(r.min.x, (360 - 20) * 2, 1e-3);
  EXPECT_NEAR(r.min.y, (640 + 100) * 2, 1e-3);
  EXPECT_NEAR(r.size.x, 40 * 2, 1e-3);
}

TEST(RectTransformTest, ScreenPointToLocalPointIsRelativeToPivot) {
  UiFixture ui({1440, 2560});
  Canvas& canvas = ui.MakeCanvas("canvas");
  GameObject& e =
      ui.Element("e", canvas.Object(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200}, {50, 50});
  const RectTransform& rt = *e.GetComponent<RectTransform>();
  glm::vec2 local;
  // The pivot is at (100, 200) in canvas units, which is pixel (200, 400). The offset of (20, -10)
  // pixels is halved to (10, -5) units.
  ASSERT_TRUE(rt.ScreenPointToLocalPointInRectangle({200 + 20, 400 - 10}, local));
  EXPECT_NEAR(local.x, 10, 1e-4);  // 20 pixels at scale 2
  EXPECT_NEAR(local.y, -5, 1e-4);
  EXPECT_TRUE(rt.ContainsScreenPoint({200 + 50, 400 + 50}));  // edge counts
  // Half of the 50-unit width is 25 units or 50 pixels, so 51 pixels from the centre is just
  // outside.
  EXPECT_FALSE(rt.ContainsScreenPoint({200 + 51, 400}));

  // A scale of zero flattens the element, so no single local point matches a screen point and the
  // conversion reports failure.
  e.Trans().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(rt.ScreenPointToLocalPointInRectangle({200, 400}, local));
}

// The factor is (width / 720)^(1 - match) * (height / 1280)^match. For 1440 x 1280 at 0.5 that is
// sqrt(2 * 1), where a linear blend would give 1.5. For 1280 x 720 the two ratios 16/9 and 9/16
// cancel out to 1.
TEST(RectTransformTest, MatchBlendsWidthAndHeightLogarithmically) {
  struct Case {
    glm::ivec2 screen;
    float match, expected;
  };
  const Case cases[] = {{{1080, 1920}, 0, 1.5f},
                        {{1080, 1280}, 0, 1.5f},
                        {{1080, 1280}, 1, 1.0f},
                        {{1440, 1280}, 0.5f, std::sqrt(2.0f)},
                        {{1280, 720}, 0.5f, 1.0f}};
  for (const Case& c : cases) {
    UiFixture ui(c.screen);
    Canvas& canvas = ui.MakeCanvas("canvas");
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5) << c.screen.x << "x" << c.screen.y;
  }
}

// Counts onSizeChanged raises of one element.
struct SizeCounter : Behaviour {
  int count = 0;
  void Changed() { ++count; }
};

TEST(RectTransformTest, SizeChangesReachStretchedDescendantsOnly) {
  UiFixture ui;
  Canvas& canvas = ui.MakeCanvas("canvas");
  GameObject& bar = ui.Box("bar", canvas.Object(), {0, 0}, {200, 20});
  GameObject& fill = ui.Element("fill", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject& grid = ui.Element("grid", fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject& icon = ui.Element("icon", fill, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 8});
  auto& fillCount = fill.AddComponent<SizeCounter>();
  auto& gridCount = grid.AddComponent<SizeCounter>();
  auto& iconCount = icon.AddComponent<SizeCounter>();
  // The listeners are attached after the tree is built, so the counts start at zero whatever the
  // construction raised.
  fill.GetComponent<RectTransform>()->onSizeChanged.Subscribe<&SizeCounter::Changed>(&fillCount);
  grid.GetComponent<RectTransform>()->onSizeChanged.Subscribe<&SizeCounter::Changed>(&gridCount);
  icon.GetComponent<RectTransform>()->onSizeChanged.Subscribe<&SizeCounter::Changed>(&iconCount);

  // Halves the fill from 200 to 100 units. The grid is stretched over the fill and shrinks with
  // it, while the icon has both anchors at one point and keeps its 8 x 8.
  fill.GetComponent<RectTransform>()->SetAnchorMax({0.5f, 1});
  EXPECT_EQ(fillCount.count, 1);
  EXPECT_EQ(gridCount.count, 1);
  EXPECT_EQ(iconCount.count, 0) << "fixed-size children keep their size";
  EXPECT_NEAR(grid.GetComponent<RectTransform>()->Size().x, 100, 1e-4);

  fill.GetComponent<RectTransform>()->SetAnchorMax({0.5f, 1});     // no change
  // Only a change of size raises the event; moving the bar leaves the fill as large as it was.
  bar.GetComponent<RectTransform>()->SetAnchoredPosition({5, 5});  // moves, same size
  EXPECT_EQ(fillCount.count, 1);

  // A stretched element under the canvas hears about screen changes at the end of the frame.
  GameObject& full =
      ui.Element("full", canvas.Object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& fullCount = full.AddComponent<SizeCounter>();
  full.GetComponent<RectTransform>()->onSizeChanged.Subscribe<&SizeCounter::Changed>(&fullCount);
  // Both the match setting and the screen change before the frame runs, yet the element is told
  // once. The second frame finds the size unchanged and raises nothing.
  canvas.matchWidthOrHeight = 1;
  ui.world.Get<Screen>().SetSize(720, 1000);  // height-matched: fewer canvas units across
  ui.world.Frame(0.02f);
  EXPECT_EQ(fullCount.count, 1);
  ui.world.Frame(0.02f);
  EXPECT_EQ(fullCount.count, 1);
}

}  // namespace
}  // namespace engine
