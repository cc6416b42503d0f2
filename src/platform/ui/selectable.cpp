/*
 * Turns a press and release into a click: OnPointerDown records a valid press in pressed_, and
 * OnPointerUp consumes it and decides whether OnClick runs.
 */
#include "platform/ui/selectable.h"

#include "platform/data/field_reader.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(Object()).interactable;
}

void Selectable::OnPointerDown(const PointerEvent& event) {
  pressed_ = event.button == 0 && IsInteractable();
}

void Selectable::OnPointerUp(const PointerEvent& event) {
  if (!pressed_) return;
  pressed_ = false;
  const RectTransform* rt = Object().GetComponent<RectTransform>();
  // Without a RectTransform there is no area to test, so a release anywhere counts.
  if (rt && !rt->ContainsScreenPoint(event.position)) return;
  // Checked again because the control may have been switched off during the press.
  if (IsInteractable()) OnClick();
}

void Selectable::ReadSelectable(const FieldReader& fields) {
  fields.Read("interactable", interactable);
}

}  // namespace engine
