/*
 * Builds a one-button canvas that steps the world's clock through kFactors. Install creates the
 * objects and applies the first factor; after that a click and the Tab key both end in Cycle,
 * which moves index_, passes the new factor to the clock and rewrites the label. Clock and label
 * both follow index_, so a change of speed should go through Cycle.
 */
#include "app/fast_forward.h"

#include <string>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace app {
namespace {

// Above every screen of the game (the controls draw at 5, the rune screens at 20, the options
// at 100): a modal screen does not hide the clock's control.
constexpr int kSortOrder = 1000;
constexpr int kFactorCount = static_cast<int>(std::size(FastForward::kFactors));
// Labels pair with kFactors by index. The array takes its size from kFactors, so a factor added
// there without a label here leaves a null entry.
const char* const kLabels[kFactorCount] = {"▶ 1×", "▶▶ 2×", "▶▶ 4×"};

}  // namespace

FastForward& FastForward::Install(engine::World& world) {
  engine::GameObject& root = world.CreateObject("FastForwardCanvas");
  world.KeepAlive(root);
  root.AddComponent<engine::RectTransform>();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.matchWidthOrHeight = 0.5f;
  canvas.sortOrder = kSortOrder;

  engine::GameObject& button = world.CreateObject("SpeedButton", &root.Trans());
  auto& rect = button.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect.SetPivot({0.0f, 1.0f});
  rect.SetAnchoredPosition({24.0f, -24.0f});
  rect.SetSizeDelta({150.0f, 64.0f});
  auto& face = button.AddComponent<engine::Image>();
  face.color = {0.08f, 0.09f, 0.14f, 0.72f};
  auto& click = button.AddComponent<engine::Button>();

  engine::GameObject& text = world.CreateObject("Label", &button.Trans());
  auto& textRect = text.AddComponent<engine::RectTransform>();
  textRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  textRect.SetSizeDelta({0.0f, 0.0f});
  auto& label = text.AddComponent<engine::Text>();
  label.fontSize = 30;
  label.alignment = engine::TextAnchor::kMiddleCenter;
  label.raycastTarget = false;

  auto& control = button.AddComponent<FastForward>();
  control.label_ = engine::Ref<engine::Text>(&label);
  click.onClick.Subscribe<&FastForward::Cycle>(&control);
  // index_ is still 0 here, so the clock is set to 1× whatever factor it had before.
  world.Time().SetFastForward(control.Factor());
  control.Show();
  return control;
}

void FastForward::Cycle() {
  // Wraps after the last factor: with three of them, index 2 gives (2 + 1) % 3 = 0.
  index_ = (index_ + 1) % kFactorCount;
  Object().GetWorld().Time().SetFastForward(Factor());
  Show();
}

void FastForward::Update() {
  if (Object().GetWorld().Get<engine::Input>().GetKeyDown(engine::Key::kTab)) Cycle();
}

void FastForward::Show() {
  if (engine::Text* text = label_.Get()) text->text = kLabels[index_];
}

}  // namespace app
