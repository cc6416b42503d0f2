/*
 * Drives sliders, toggles and buttons from code and through a scripted pointer, and checks which
 * change events they raise and in what order. The fixture swaps a scripted source into the world's
 * input, and an EventLog component turns each callback into a line of text. Pointer steps are
 * queued with future timestamps and take effect only when frames are run. A test therefore queues
 * its steps, runs enough frames to pass them, and then compares the log.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::UiFixture;

// Collects change events as text, so tests compare whole sequences.
struct EventLog : Behaviour {
  std::vector<std::string> events;
  // The cast drops any fraction, so the log suits values that are whole.
  void Value(float v) { events.push_back("value:" + std::to_string(static_cast<int>(v))); }
  void OnA(bool on) { events.push_back(std::string("a:") + (on ? "on" : "off")); }
  void OnB(bool on) { events.push_back(std::string("b:") + (on ? "on" : "off")); }
  void Click() { events.push_back("click"); }
};

class ControlsTest : public ::testing::Test {
 protected:
  // Relies on the member order below: ui has to be constructed before canvas, which refers to an
  // object made inside it.
  ControlsTest() : canvas(ui.MakeCanvas("canvas")) {
    script = &ui.world.Get<Input>().UseSource<ScriptedInput>();
    log = &ui.world.CreateObject("log").AddComponent<EventLog>();
  }
  // The time k frames ahead, in unscaled seconds. The 0.02 has to equal the step in RunFrames, so
  // that event k falls due in the k-th frame run from now.
  double Next(int k) const { return ui.world.Time().UnscaledNow() + k * 0.02; }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) ui.world.Frame(0.02f);
  }
  // A press and release at `at`, then at `releaseAt`.
  void Tap(glm::vec2 at, glm::vec2 releaseAt) {
    // Press and release are due in separate frames, and both frames are run before returning, so
    // the result can be checked at once.
    script->Press(Next(1), at).Release(Next(2), releaseAt);
    RunFrames(2);
  }

  UiFixture ui;
  Canvas& canvas;
  ScriptedInput* script;
  EventLog* log;
};

// A volume slider 0..100 whose track spans x 100..300 (the handle area is the track).
TEST_F(ControlsTest, SliderFiresOncePerChangeFromCodeAndPointer) {
  GameObject& root = ui.Box("slider", canvas.Object(), {100, 100}, {200, 20}, false);
  GameObject& background = ui.Element("bg", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject& fill = ui.Element("fill", root, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject& area = ui.Element("area", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
  GameObject& handle = ui.Element("handle", area, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0});
  (void)background;
  Slider& slider = root.AddComponent<Slider>();
  slider.fillRect = fill.Handle();
  slider.handleRect = handle.Handle();
  // Range and rounding are set before subscribing, so the log holds nothing from the setup.
  slider.SetMaxValue(100);
  slider.SetWholeNumbers(true);
  slider.onValueChanged.Subscribe<&EventLog::Value>(log);

  slider.SetValue(40);
  slider.SetValue(40);     // same value: nothing
  slider.SetValue(40.2f);  // rounds to the same whole number: nothing
  slider.SetValue(500);    // clamped to 100
  // Changes the value and the visuals without raising the event. At 10 of 100 the fill is 20 of
  // the 200 units wide, and the handle's centre is at 100 + 20 = 120, as checked below.
  slider.SetValueWithoutNotify(10);
  EXPECT_EQ(log->events, (std::vector<std::string>{"value:40", "value:100"}));
  EXPECT_NEAR(fill.GetComponent<RectTransform>()->ScreenRect().size.x, 20, 1e-3);
  EXPECT_NEAR(handle.GetComponent<RectTransform>()->ScreenRect().Center().x, 120, 1e-3);

  log->events.clear();
  // The value is (x - 100) / 200 of the range: x 150 gives 25, and 150.5 gives 25.25, which rounds
  // back to 25. Past the end it is clamped to 100, so the release there changes nothing.
  script
      ->Press(Next(1), {150, 110})     // 25 %
      .MoveTo(Next(2), {150.5f, 110})  // still 25 (whole numbers): no event
      .MoveTo(Next(3), {250, 110})     // 75 %
      .MoveTo(Next(4), {900, 110})     // past the end: 100
      .Release(Next(5), {900, 110})
      .MoveTo(Next(6), {100, 110});  // after release: no change
  RunFrames(6);
  EXPECT_EQ(log->events, (std::vector<std::string>{"value:25", "value:75", "value:100"}));
  EXPECT_EQ(slider.Value(), 100);

  slider.interactable = false;
  log->events.clear();
  // On an active slider this press would have logged "value:25".
  Tap({150, 110}, {150, 110});
  EXPECT_TRUE(log->events.empty()) << "a slider that is not interactable ignores the pointer";
}

TEST_F(ControlsTest, SliderRangeChangesReclampAndNotify) {
  GameObject& root = ui.Box("slider", canvas.Object(), {0, 0}, {200, 20});
  Slider& slider = root.AddComponent<Slider>();
  slider.SetMaxValue(1000);
  slider.SetValue(800);
  slider.onValueChanged.Subscribe<&EventLog::Value>(log);
  // Lowering the maximum pulls 800 down to 500 and notifies once. Raising it again does not bring
  // 800 back, so the normalized value becomes 500 / 900.
  slider.SetMaxValue(500);
  slider.SetMaxValue(900);  // the value stays 500
  EXPECT_EQ(log->events, (std::vector<std::string>{"value:500"}));
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 500.0f / 900.0f);
}

TEST_F(ControlsTest, ToggleClickFlipsAndGroupsStayExclusive) {
  GameObject& groupObject = ui.Box("quality", canvas.Object(), {0, 0}, {400, 100}, false);
  ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
  GameObject& aObject = ui.Box("high", groupObject, {0, 0}, {100, 100});
  GameObject& check = ui.Box("check", aObject, {0, 0}, {20, 20});
  GameObject& bObject = ui.Box("low", groupObject, {200, 0}, {100, 100});
  Toggle& a = aObject.AddComponent<Toggle>();
  Toggle& b = bObject.AddComponent<Toggle>();
  a.graphic = check.Handle();
  // The group is referenced by the toggles themselves; being its children is not what the test
  // relies on.
  a.group = b.group = groupObject.Handle();
  a.onValueChanged.Subscribe<&EventLog::OnA>(log);
  b.onValueChanged.Subscribe<&EventLog::OnB>(log);

  a.SetIsOn(true);
  a.SetIsOn(true);  // same state: nothing
  EXPECT_TRUE(check.GetComponent<Image>()->Enabled());
  Tap({250, 50}, {250, 50});  // click b: a goes off first
  // The old toggle goes off before the new one goes on, so listeners never see two toggles of the
  // group on together.
  EXPECT_EQ(log->events, (std::vector<std::string>{"a:on", "a:off", "b:on"}));
  EXPECT_FALSE(check.GetComponent<Image>()->Enabled());
  EXPECT_TRUE(group.AnyOn());

  log->events.clear();
  Tap({250, 50}, {250, 50});  // clicking the toggle that is on keeps it on
  // Pressed on a (x 0..100) and released on b (x 200..300); neither of them changes.
  Tap({50, 50}, {250, 50});   // released outside the pressed toggle: no click
  EXPECT_TRUE(log->events.empty());
  // By default the last toggle that is on cannot be clicked off; this flag permits it, and the
  // group may then have none on.
  group.allowSwitchOff = true;
  Tap({250, 50}, {250, 50});
  EXPECT_EQ(log->events, (std::vector<std::string>{"b:off"}));
  EXPECT_FALSE(group.AnyOn());
}

TEST_F(ControlsTest, ButtonClicksOnlyWhenItsGroupsAllowInteraction) {
  GameObject& panel = ui.Box("panel", canvas.Object(), {0, 0}, {200, 200}, false);
  GameObject& ok = ui.Box("ok", panel, {0, 0}, {100, 50});
  Button& button = ok.AddComponent<Button>();
  button.onClick.Subscribe<&EventLog::Click>(log);
  // The pointer moves between press and release, but both points lie inside the 100 x 50 button,
  // so it is a click.
  Tap({10, 10}, {20, 20});
  EXPECT_EQ(log->events.size(), 1u);

  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap({10, 10}, {20, 20});
  EXPECT_EQ(log->events.size(), 1u) << "the panel's group vetoes interaction";
  // The group is opened again before the button is switched off, so each veto is tested alone.
  group.interactable = true;
  button.interactable = false;
  Tap({10, 10}, {20, 20});
  EXPECT_EQ(log->events.size(), 1u);
}

}  // namespace
}  // namespace engine
