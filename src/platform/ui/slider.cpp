/*
 * Holds a number, clamps it to a range and mirrors it in the anchors of two optional rectangles.
 * The setters and the pointer handlers end in Set, which drops unchanged values, moves the visuals
 * and then notifies. Read writes the fields directly and leaves the visuals to OnEnable.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/data/field_reader.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {
RectTransform* RectOf(const ObjectHandle& handle) {
  GameObject* object = handle.Get();
  return object ? object->GetComponent<RectTransform>() : nullptr;
}
RectTransform* ParentRect(const RectTransform* rt) {
  if (!rt) return nullptr;
  const Transform* parent = rt->Trans().Parent();
  return parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
}
}  // namespace

float Slider::Clamp(float value) const {
  // NaN would never equal value_, so Set would notify on every call; the minimum stands in for it.
  if (std::isnan(value)) value = minValue_;
  // The ends may be given in reverse, and std::clamp requires lo <= hi.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  value = std::clamp(value, lo, hi);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float next = Clamp(value);
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  SetValue(value_);
  // Needed even when the value stays put, since its fraction of the range has changed: 5 sits at
  // 0.5 of 0..10 but at 0.75 of -10..10.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  SetValue(value_);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

float Slider::NormalizedValue() const {
  if (maxValue_ == minValue_) return 0.0f;
  // Holds for a reversed range too: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

int Slider::Axis() const {
  return direction == SliderDirection::kLeftToRight || direction == SliderDirection::kRightToLeft
             ? 0
             : 1;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::kRightToLeft || direction == SliderDirection::kTopToBottom;
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float t = NormalizedValue();
  if (RectTransform* fill = RectOf(fillRect)) {
    glm::vec2 min = fill->AnchorMin();
    glm::vec2 max = fill->AnchorMax();
    min[axis] = Reversed() ? 1.0f - t : 0.0f;
    max[axis] = Reversed() ? 1.0f : t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = RectOf(handleRect)) {
    glm::vec2 min = handle->AnchorMin();
    glm::vec2 max = handle->AnchorMax();
    min[axis] = max[axis] = Reversed() ? 1.0f - t : t;
    handle->SetAnchors(min, max);
  }
}

const RectTransform* Slider::TrackRect() const {
  // The handle's anchors are fractions of its parent, so measuring there lines the handle up with
  // the pointer.
  if (const RectTransform* rt = ParentRect(RectOf(handleRect))) return rt;
  if (const RectTransform* rt = ParentRect(RectOf(fillRect))) return rt;
  return Object().GetComponent<RectTransform>();
}

void Slider::SetFromPointer(const glm::vec2& screen) {
  const RectTransform* track = TrackRect();
  glm::vec2 local;
  if (!track || !track->ScreenPointToLocalPointInRectangle(screen, local)) return;
  const UiRect rect = track->Rect();
  const int axis = Axis();
  if (rect.size[axis] <= 0.0f) return;
  // On a track 200 wide with a centred pivot, rect.min is -100, so local 50 gives 150 / 200 =
  // 0.75, or 0.25 when reversed.
  float t = std::clamp((local[axis] - rect.min[axis]) / rect.size[axis], 0.0f, 1.0f);
  if (Reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  dragging_ = event.button == 0 && IsInteractable();
  if (dragging_) SetFromPointer(event.position);
}

void Slider::OnPointerDrag(const PointerEvent& event) {
  if (dragging_ && IsInteractable()) SetFromPointer(event.position);
}

void Slider::Read(const FieldReader& fields) {
  ReadSelectable(fields);
  fields.Read("minValue", minValue_);
  fields.Read("maxValue", maxValue_);
  fields.Read("wholeNumbers", wholeNumbers_);
  // Read after the range and wholeNumbers because Clamp depends on them.
  float value = value_;
  fields.Read("value", value);
  value_ = Clamp(value);
  int choice = static_cast<int>(direction);
  fields.ReadChoice("direction", {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"},
                    choice);
  direction = static_cast<SliderDirection>(choice);
  fields.ReadRef("fillRect", fillRect);
  fields.ReadRef("handleRect", handleRect);
}

}  // namespace engine
