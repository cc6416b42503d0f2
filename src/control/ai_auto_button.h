#pragma once
// AiAutoButton: the three nested auto toggles on screen ("AttackAuto", "BattleAuto",
// "AllAuto", buttons among its object's children) and their check marks. A press flips its
// level of the player manager's auto flags and keeps the levels nested: full auto implies battle
// auto, which implies attack-only auto. The check marks always show the flags.

#include "platform/scene/component.h"

namespace engine {
class FieldReader;
}

namespace game {

class AiAutoButton : public engine::Behaviour {
 public:
  AiAutoButton() = default;

  // The check marks of the three toggles (their objects are shown while the level is on).
  engine::ObjectHandle CheckImageAttack, CheckImageBattle, CheckImageAll;

  // The toggles' presses. Switching attack-only off switches the other two off; switching
  // battle off switches full auto off and switching it on switches attack-only on; switching
  // full auto on switches the other two on.
  void OnAttackAuto();
  void OnBattleAuto();
  void OnAllAuto();
  // The check marks follow the player manager's flags.
  void ShowChecks();

  // Subscribes to the toggles' clicks and shows the flags.
  void Awake() override;
  void OnEnable() override { ShowChecks(); }
  // Data: "CheckImageAttack", "CheckImageBattle", "CheckImageAll" (node paths).
  void Read(const engine::FieldReader& fields);

 private:
  // The click sound, the check marks and the event log after a press.
  void Pressed();
  // Subscribes `Press` to the clicks of the child button `name`, when there is one.
  template <void (AiAutoButton::*Press)()>
  void BindToggle(const char* name);
};

}  // namespace game
