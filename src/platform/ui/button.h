#pragma once
// A push button: onClick fires when a press that began on it is released inside it.

#include "platform/scene/hook.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  // Room for a listener or two from the start: a screen that subscribes when it is first
  // shown in play allocates nothing.
  Button() { onClick.Reserve(2); }

  Hook<> onClick;

  // Fields: "interactable".
  void Read(const FieldReader& fields) { ReadSelectable(fields); }

 private:
  void OnClick() override { onClick.Raise(); }
};

}  // namespace engine
