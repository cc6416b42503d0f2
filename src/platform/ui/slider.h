#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle and changed
// by pressing or dragging on it. onValueChanged fires once per actual change of the value, from
// code or from the pointer; setting the value it already has fires nothing.

#include "platform/scene/handle.h"
#include "platform/scene/hook.h"
#include "platform/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

class Slider : public Selectable {
 public:
  Slider() = default;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  float Value() const { return value_; }
  // The value is kept inside the range (rounded when wholeNumbers is set).
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // Changing the range re-clamps the value, which notifies when it moves.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);
  bool WholeNumbers() const { return wholeNumbers_; }
  // 0 at the minimum, 1 at the maximum; 0 for an empty range.
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * t); }

  SliderDirection direction = SliderDirection::kLeftToRight;
  // The rectangle stretched from the start to the value, and the rectangle placed at the value
  // (either may be absent). Their anchors along the slider's axis are driven by the value.
  ObjectHandle fillRect;
  ObjectHandle handleRect;

  Hook<float> onValueChanged;

  // Fields: "minValue", "maxValue", "wholeNumbers", "value", "direction" ("leftToRight" |
  // "rightToLeft" | "bottomToTop" | "topToBottom"), "fillRect", "handleRect" (node paths),
  // "interactable".
  void Read(const FieldReader& fields);

  void OnEnable() override { UpdateVisuals(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { dragging_ = false; }

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void UpdateVisuals();
  void SetFromPointer(const glm::vec2& screen);
  // The rectangle the pointer position is measured in: the handle's parent, else the fill's
  // parent, else the slider's own.
  const RectTransform* TrackRect() const;
  int Axis() const;
  bool Reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  bool dragging_ = false;
};

}  // namespace engine
