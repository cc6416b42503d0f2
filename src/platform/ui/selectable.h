#pragma once
// Base of the interactive controls (sliders, toggles, buttons): an interactable switch that
// the canvas groups above can veto, and the click rule shared by the controls.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace engine {

class FieldReader;
struct PointerEvent;

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  // Own switch, enabled and active, and every canvas group above allows interaction.
  bool IsInteractable() const;

 protected:
  Selectable() = default;
  // A click is a release inside this control's rectangle of a press that began on it.
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  virtual void OnClick() {}
  void ReadSelectable(const FieldReader& fields);  // "interactable"
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
