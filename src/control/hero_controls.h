#pragma once
// HeroControls: the hero's controls on screen as the player's side sees them: the skill buttons'
// group (`buttonMaster`), the auto toggles' group (`buttonAuto`) with their `aiAutoButton`, and
// the stick (`joystick`). The UI manager (ui/) holds them and derives from this; the hero set-up
// shows them and binds the buttons to the hero's skills, the end of a run hides them.

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class AiAutoButton;
class Joystick;

class HeroControls : public engine::Behaviour {
 public:
  // The controls of the UI manager that started first; nullptr before and once it is gone.
  static HeroControls* Current();

  engine::ObjectHandle buttonMaster, buttonAuto, joystick, aiAutoButton;

  Joystick* Stick() const;
  AiAutoButton* AutoButton() const;

  // Shown: both groups and the stick appear and the five buttons take the hero's skills
  // (Init). Hidden: all three go, which lets every button and the stick go.
  void ShowHeroControls(bool shown);

  void OnDestroy() override;

 protected:
  using Behaviour::Behaviour;
  // Becomes Current unless another is, and starts the stick (Joystick::Init); false when
  // another is Current.
  bool InitControls();
  // Data: "buttonMaster", "buttonAuto", "joystick", "aiAutoButton" (node paths).
  void ReadControls(const engine::FieldReader& fields);
};

}  // namespace game
