#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle.
//
// Layout rules (all sizes in canvas units; a canvas unit is `Canvas::ScaleFactor()` pixels):
// - The anchors are fractions of the parent's rectangle: (0, 0) its bottom-left corner,
//   (1, 1) its top-right. With equal anchors the element has size `sizeDelta`; with spread
//   anchors it stretches and `sizeDelta` is added to the anchored span.
// - The pivot is a fraction of the element's own rectangle; `anchoredPosition` is the offset of
//   the pivot from the anchor reference point (the anchors interpolated by the pivot).
// - The parent is the nearest ancestor with a RectTransform, passing through objects without
//   one. The chain ends at an object with a Canvas (whose rectangle is the whole screen in canvas
//   units, pivot at its centre) or, without a canvas, at the screen itself in pixels.
// - The node's local scale (x, y) scales the element and its children about its pivot; the
//   node's position and rotation play no part.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/hook.h"

namespace engine {

class FieldReader;
class GameObject;

// An axis-aligned rectangle: bottom-left corner and size.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  // Edges included.
  bool Contains(const glm::vec2& p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const UiRect&) const = default;
};

// Where an element's own coordinates land on the screen: screen = origin + local * scale, with
// local coordinates measured from the element's pivot. `rect` is the element's rectangle in
// those local coordinates.
struct UiFrame {
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
  UiRect rect;

  glm::vec2 ToScreen(const glm::vec2& local) const { return origin + local * scale; }
  UiRect ScreenRect() const;
};

class RectTransform : public Component {
 public:
  RectTransform() = default;

  const glm::vec2& AnchorMin() const { return anchorMin_; }
  const glm::vec2& AnchorMax() const { return anchorMax_; }
  const glm::vec2& Pivot() const { return pivot_; }
  const glm::vec2& AnchoredPosition() const { return anchoredPosition_; }
  const glm::vec2& SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const glm::vec2& v);
  void SetAnchorMax(const glm::vec2& v);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  void SetPivot(const glm::vec2& v) { pivot_ = v; }
  void SetAnchoredPosition(const glm::vec2& v) { anchoredPosition_ = v; }
  void SetSizeDelta(const glm::vec2& v);

  // The element's rectangle in its own units, relative to its pivot.
  UiRect Rect() const { return Frame().rect; }
  glm::vec2 Size() const { return Frame().rect.size; }
  // Placement on the screen, computed from the parent chain (cost grows with the depth).
  UiFrame Frame() const;
  UiRect ScreenRect() const { return Frame().ScreenRect(); }
  // This element's frame inside a parent frame (the interface walk passes frames down).
  UiFrame FrameIn(const UiFrame& parent) const;

  // The screen point in this element's local coordinates (relative to its pivot). False when
  // the element is scaled to nothing on an axis. Screen-overlay canvases need no camera.
  bool ScreenPointToLocalPointInRectangle(const glm::vec2& screen, glm::vec2& local) const;
  bool ContainsScreenPoint(const glm::vec2& screen) const;

  // Raised when the rectangle's size changes: through this element's anchors or size, an
  // ancestor's, the screen size or the canvas scale (the last two noticed at the end of a frame).
  Hook<> onSizeChanged;

  // Fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta" (2 numbers each).
  void Read(const FieldReader& fields);

  // The frame that an object's children lay out in: its RectTransform's frame, a canvas's
  // screen frame, or for other objects their parent's.
  static UiFrame FrameOf(const GameObject& object);
  // Tells the elements under `object` that the rectangle they lay out in went from `oldSize`
  // to `newSize` (sizes in the parent's units).
  static void NotifyChildren(const GameObject& object, glm::vec2 oldSize, glm::vec2 newSize);

 private:
  void ParentSizeChanged(glm::vec2 oldParent, glm::vec2 newParent);
  template <class F>
  void ChangeSize(F&& change);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine
