// Cost of the interface walk: the draw list and a pointer ray cast over a HUD-sized tree.

#include <benchmark/benchmark.h>

#include "platform/camera/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace engine;

// `panels` panels of 10 elements each (an image with an icon and a text per row), like the
// rune and option screens stacked over the battle HUD.
void BuildHud(World& world, int panels) {
  GameObject& root = world.CreateObject("hud");
  root.AddComponent<RectTransform>();
  root.AddComponent<Canvas>();
  for (int p = 0; p < panels; ++p) {
    GameObject& panel = world.CreateObject("panel", &root.Trans());
    RectTransform& rt = panel.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({-40, -40});
    panel.AddComponent<CanvasGroup>();
    panel.AddComponent<Image>();
    for (int i = 0; i < 10; ++i) {
      GameObject& row = world.CreateObject("row", &panel.Trans());
      RectTransform& r = row.AddComponent<RectTransform>();
      r.SetAnchors({0, 1}, {1, 1});
      r.SetAnchoredPosition({0, -60.0f * i});
      r.SetSizeDelta({0, 50});
      row.AddComponent<Image>();
      GameObject& text = world.CreateObject("text", &row.Trans());
      text.AddComponent<RectTransform>();
      text.AddComponent<Text>().text = "攻撃力";
    }
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  World world;
  BuildHud(world, static_cast<int>(state.range(0)));
  UiSystem& ui = world.Get<UiSystem>();
  UiDrawList list;
  for (auto _ : state) {
    ui.BuildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.items.size()));
}
BENCHMARK(BM_BuildDrawList)->Arg(1)->Arg(10);

void BM_RaycastUi(benchmark::State& state) {
  World world;
  BuildHud(world, static_cast<int>(state.range(0)));
  UiSystem& ui = world.Get<UiSystem>();
  std::vector<UiHit> hits;
  for (auto _ : state) {
    ui.RaycastUi({360, 1200}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastUi)->Arg(1)->Arg(10);

}  // namespace
