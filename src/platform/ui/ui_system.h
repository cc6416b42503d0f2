#pragma once
// The interface of a world: its canvases, the walk over their elements in drawing order, the
// draw list the window renderer consumes and the ray cast that input uses.
//
// Drawing order (back to front):
//   1. canvases by ascending `sortOrder`, ties in the order they were enabled;
//   2. inside a canvas, a depth-first walk from the canvas object: an object before its
//      children, children in sibling order (Transform::SiblingIndex), several graphics on one
//      object in component order. Inactive objects (and their subtrees) and disabled graphics
//      are skipped; so are canvases that are disabled or inactive;
//   3. after all canvases, the immediate-mode labels recorded in this frame's repaint pass
//      (gui.h), in the order recorded.
// A ray cast visits the same elements front to back.
//
// For the renderer: call BuildDrawList() after the repaint pass (WorldSystem::AfterRepaint or
// after World::Frame returns) and draw its items in order. Each item carries the element's
// screen rectangle in pixels (origin bottom-left), its colour with the canvas groups' alpha
// already multiplied in, and the pixels per canvas unit (multiply a Text's fontSize by it).
// For kImage / kTiledImage / kText the item points at the graphic (static_cast by kind to read
// the sprite, fill settings, texture rectangle, string and alignment); for kLabel at the label.
// Pointers stay valid until the world next runs a frame or changes objects.

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;
struct GuiLabel;

enum class UiDrawKind { kImage, kTiledImage, kText, kLabel };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::kImage;
  UiRect rect;            // screen pixels
  glm::vec4 color{1.0f};  // graphic colour, alpha multiplied by the canvas groups
  float pixelsPerUnit = 1.0f;
  const Graphic* graphic = nullptr;  // kImage, kTiledImage, kText
  const GuiLabel* label = nullptr;   // kLabel (its style's font size is in pixels)
};

struct UiDrawList {
  std::vector<UiDrawItem> items;  // back to front
};

// One element under a screen point. Valid for the current frame only.
struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
};

// What the walk knows about an element besides the element itself.
struct UiWalkState {
  UiFrame frame;  // the element's frame (its screen rectangle is frame.ScreenRect())
  GroupState group;
};

class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  // Late in EndFrame, so layout changes of the frame are all in.
  int Order() const override { return 900; }
  // Tells elements about screen-size and canvas-scale changes (RectTransform::onSizeChanged).
  void EndFrame() override;

  // Enabled canvases in drawing order.
  void GetCanvasesInDrawOrder(std::vector<Canvas*>& out) const;

  // Calls f(Graphic&, const UiWalkState&) for every drawn graphic, back to front.
  template <class F>
  void ForEachGraphic(F&& f) const;

  // Replaces `out` with this frame's drawing, canvases then labels.
  void BuildDrawList(UiDrawList& out) const;

  // Every graphic under the screen point that takes touches (raycastTarget set, canvas groups
  // blocking ray casts), topmost first. `hits` is cleared first.
  void RaycastUi(const glm::vec2& screen, std::vector<UiHit>& hits) const;

 private:
  friend class Canvas;
  void AddCanvas(Canvas& canvas) { canvases_.push_back(&canvas); }
  void RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }
  template <class F>
  static void Walk(GameObject& object, const UiWalkState& parent, F& f);

  World& world_;
  std::vector<Canvas*> canvases_;  // enabling order
  mutable std::vector<Canvas*> ordered_;
};

}  // namespace engine

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

template <class F>
void engine::UiSystem::ForEachGraphic(F&& f) const {
  GetCanvasesInDrawOrder(ordered_);
  for (Canvas* canvas : ordered_) {
    UiWalkState root;
    root.frame = canvas->RootFrame();
    root.group = CanvasGroup::StateOf(canvas->Object());
    Walk(canvas->Object(), root, f);
  }
}

template <class F>
void engine::UiSystem::Walk(GameObject& object, const UiWalkState& parent, F& f) {
  if (!object.ActiveInHierarchy()) return;
  UiWalkState state = parent;
  if (!object.GetComponent<Canvas>()) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
      state.frame = rt->FrameIn(parent.frame);
    }
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (group && group->Enabled()) state.group = state.group.Under(*group);
  }
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->Enabled()) f(*graphic, state);
  }
  for (Transform* child : object.Trans().Children()) {
    // A nested canvas draws on its own, in canvas order.
    if (child->Object().GetComponent<Canvas>()) continue;
    Walk(child->Object(), state, f);
  }
}
