/*
 * Turns the canvas walk into a draw list and into ray-cast hits, and reports layout size changes
 * at the end of a frame. Drawing and hit testing both use ForEachGraphic, so they agree on order
 * and placement. That walk iterates the shared list ordered_, so a callback must not start another
 * walk.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/ui/gui.h"

namespace engine {

void UiSystem::EndFrame() {
  for (Canvas* canvas : canvases_) {
    const glm::vec2 size = canvas->RootFrame().rect.size;
    // Sizes are in canvas units, so a scale change shows up here too: 1920 pixels are 1920 units
    // at scale 1 and 960 at scale 2.
    if (size == canvas->laidOutSize_) continue;
    const glm::vec2 before = canvas->laidOutSize_;
    canvas->laidOutSize_ = size;
    if (RectTransform* rt = canvas->Object().GetComponent<RectTransform>()) {
      rt->onSizeChanged.Raise();
    }
    RectTransform::NotifyChildren(canvas->Object(), before, size);
  }
}

void UiSystem::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) const {
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of
  // canvases, sorted once per walk).
  out.assign(canvases_.begin(), canvases_.end());
  for (size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    // The strict > keeps ties in enabling order: sort orders 2, 0, 2 become 0, 2, 2 with the first
    // 2 still ahead.
    for (; j > 0 && out[j - 1]->sortOrder > c->sortOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

void UiSystem::BuildDrawList(UiDrawList& out) const {
  out.items.clear();
  ForEachGraphic([&out](const Graphic& graphic, const UiWalkState& state) {
    UiDrawItem item;
    switch (graphic.Kind()) {
      case GraphicKind::kImage:
        item.kind = UiDrawKind::kImage;
        break;
      case GraphicKind::kTiledImage:
        item.kind = UiDrawKind::kTiledImage;
        break;
      case GraphicKind::kText:
        item.kind = UiDrawKind::kText;
        break;
    }
    item.rect = state.frame.ScreenRect();
    item.color = graphic.color;
    item.color.a *= state.group.alpha;
    item.pixelsPerUnit = state.frame.scale.y;
    item.graphic = &graphic;
    out.items.push_back(item);
  });
  // Appended last so labels draw over the canvases; their sizes are already in pixels, so
  // pixelsPerUnit keeps its default of 1.
  if (const GuiLayer* gui = world_.Find<GuiLayer>()) {
    for (const GuiLabel& label : gui->Labels()) {
      UiDrawItem item;
      item.kind = UiDrawKind::kLabel;
      item.rect = label.rect;
      item.color = label.style.color;
      item.label = &label;
      out.items.push_back(item);
    }
  }
}

void UiSystem::RaycastUi(const glm::vec2& screen, std::vector<UiHit>& hits) const {
  hits.clear();
  ForEachGraphic([&](Graphic& graphic, const UiWalkState& state) {
    if (!graphic.raycastTarget || !state.group.blocksRaycasts) return;
    if (!state.frame.ScreenRect().Contains(screen)) return;
    hits.push_back({&graphic, &graphic.Object()});
  });
  // The walk runs back to front, while the hits are promised topmost first.
  std::reverse(hits.begin(), hits.end());
}

}  // namespace engine
