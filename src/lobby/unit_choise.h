#pragma once
// UnitChoise: the chooser on a lobby candidate. A touch that begins on the unit (and not on an
// interface element over it) and is released without leaving it chooses the unit: a hero
// candidate becomes the hero (the hero before goes back among the candidates without its
// bonuses), a companion candidate takes the next companion slot. A chosen unit leaves its group
// and its chooser switches itself off until the unit returns to a group.

#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"

namespace game {

class UnitChoise : public engine::Behaviour {
 public:
  UnitChoise() = default;

  // A press began on this unit and has not left it.
  bool isClick = false;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnDisable() override { isClick = false; }

  // Chooses this chooser's unit (the auto modes call it too).
  void ChoseThis();
  // More than one interface element lies under the pointer: the touch belongs to the screen.
  bool IsUI() const;
};

}  // namespace game
