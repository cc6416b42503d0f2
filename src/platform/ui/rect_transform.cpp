/*
 * Computes where interface rectangles lie on the screen and tells elements when their size
 * changes. Frames are not stored: each query walks up to the nearest canvas, or to the bare
 * screen, and builds the frames on the way back down. Size changes travel the other way: a setter
 * compares the size before and after, raises onSizeChanged, then passes both sizes on to the
 * children. Subtrees whose size stays the same are left out.
 */
#include "platform/ui/rect_transform.h"

#include "platform/camera/screen.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

namespace engine {

UiRect UiFrame::ScreenRect() const {
  const glm::vec2 a = ToScreen(rect.min);
  const glm::vec2 b = ToScreen(rect.Max());
  // A negative scale can swap the two corners, so the minimum and extent are taken afresh to keep
  // the size non-negative.
  return {glm::min(a, b), glm::abs(b - a)};
}

// The canvas test comes first, so a canvas ends the walk even when it has a parent or a
// RectTransform. An object with neither component passes its parent's frame through unchanged.
UiFrame RectTransform::FrameOf(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
  const Transform* parent = object.Trans().Parent();
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    if (parent) return rt->FrameIn(FrameOf(parent->Object()));
    return rt->FrameIn(Canvas::ScreenFrame(object.GetWorld()));
  }
  if (parent) return FrameOf(parent->Object());
  return Canvas::ScreenFrame(object.GetWorld());
}

UiFrame RectTransform::Frame() const {
  return FrameOf(Object());
}

// In a parent 200 wide whose rect starts at -100, anchors 0 to 1, sizeDelta -20 and pivot 0.5 give
// a width of 180 and a reference point of 0.
UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
  const glm::vec2 span = anchorMax_ - anchorMin_;
  const glm::vec2 size = sizeDelta_ + span * parent.rect.size;
  const glm::vec2 reference =
      parent.rect.min + parent.rect.size * glm::mix(anchorMin_, anchorMax_, pivot_);
  const glm::vec2 local = reference + anchoredPosition_;
  UiFrame frame;
  frame.origin = parent.ToScreen(local);
  frame.scale = parent.scale * glm::vec2(Trans().LocalScale());
  // The rectangle is relative to the pivot, which is the frame's origin, so scaling leaves the
  // pivot in place.
  frame.rect = {-pivot_ * size, size};
  return frame;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const glm::vec2& screen,
                                                       glm::vec2& local) const {
  const UiFrame frame = Frame();
  // A zero scale cannot be inverted; the caller's point is then left untouched.
  if (frame.scale.x == 0.0f || frame.scale.y == 0.0f) return false;
  local = (screen - frame.origin) / frame.scale;
  return true;
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screen) const {
  glm::vec2 local;
  return ScreenPointToLocalPointInRectangle(screen, local) && Frame().rect.Contains(local);
}

// Applies a change to anchors or sizeDelta and notifies only if the resulting size differs.
// Setters of these fields go through here so that listeners do not miss a change.
template <class F>
void RectTransform::ChangeSize(F&& change) {
  // Must be captured before the change runs, as the old size cannot be recovered afterwards.
  const glm::vec2 spanBefore = anchorMax_ - anchorMin_, deltaBefore = sizeDelta_;
  change();
  const glm::vec2 span = anchorMax_ - anchorMin_;
  // The size is sizeDelta plus the anchors' span of the parent's size: moving the anchors
  // without spreading them (a bar's fill, a slider's handle) leaves it, and the parent's size
  // is only looked up (a walk up to the canvas) when it matters.
  if (span == spanBefore && sizeDelta_ == deltaBefore) return;
  if (Object().GetComponent<Canvas>()) return;  // a canvas is the size of the screen
  const Transform* parent = Trans().Parent();
  const glm::vec2 parentSize =
      (parent ? FrameOf(parent->Object()) : Canvas::ScreenFrame(Object().GetWorld())).rect.size;
  const glm::vec2 before = deltaBefore + spanBefore * parentSize;
  const glm::vec2 after = sizeDelta_ + span * parentSize;
  if (before == after) return;
  onSizeChanged.Raise();
  NotifyChildren(Object(), before, after);
}

void RectTransform::SetAnchorMin(const glm::vec2& v) {
  ChangeSize([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(const glm::vec2& v) {
  ChangeSize([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  // Both anchors move in one change. Set one at a time, going from 0..0.5 to 0.5..1 in a parent
  // 200 wide would pass from 100 through 0 and back, raising two events for an unchanged size.
  ChangeSize([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetSizeDelta(const glm::vec2& v) {
  ChangeSize([&] { sizeDelta_ = v; });
}

void RectTransform::NotifyChildren(const GameObject& object, glm::vec2 oldSize, glm::vec2 newSize) {
  for (const Transform* child : object.Trans().Children()) {
    const GameObject& o = child->Object();
    if (o.GetComponent<Canvas>()) continue;  // lays out against the screen, not against us
    if (RectTransform* rt = o.GetComponent<RectTransform>()) {
      rt->ParentSizeChanged(oldSize, newSize);
    } else {
      // An object without a RectTransform has no size of its own, so its children lay out against
      // the same parent size.
      NotifyChildren(o, oldSize, newSize);
    }
  }
}

// The parent has already changed, so its old size must be passed in. With a span of 0.5 and
// sizeDelta 10, a parent going from 200 to 300 takes this element from 110 to 160; with a span of
// 0 nothing changes and the descent stops here.
void RectTransform::ParentSizeChanged(glm::vec2 oldParent, glm::vec2 newParent) {
  const glm::vec2 span = anchorMax_ - anchorMin_;
  const glm::vec2 before = sizeDelta_ + span * oldParent;
  const glm::vec2 after = sizeDelta_ + span * newParent;
  if (before == after || Object().GetComponent<Canvas>()) return;
  onSizeChanged.Raise();
  NotifyChildren(Object(), before, after);
}

// Writes the fields directly, without ChangeSize, so loading raises no onSizeChanged.
void RectTransform::Read(const FieldReader& fields) {
  fields.Read("anchorMin", anchorMin_);
  fields.Read("anchorMax", anchorMax_);
  fields.Read("pivot", pivot_);
  fields.Read("anchoredPosition", anchoredPosition_);
  fields.Read("sizeDelta", sizeDelta_);
}

}  // namespace engine
