#pragma once
// UIGameOver: the screen shown when a run ends, won or lost. It lists the rune kinds taken from
// offers in the run (each kind once, in the row of its first taking) and lets the player save
// one of them into the hero's saved slots through the save-slot dialog; it also restarts or
// leaves the run for the lobby. In full auto it picks a row by itself every 3 s (or, with no
// rune to save, restarts).
//
// Leaving the run clears the hero, the registries and the rune screens; `leaveRunEffects` lets
// the interface above hide its own parts (room banner, option screen, buttons, stick) at that
// moment.

#include <vector>

#include "core/enums/rune_name.h"
#include "platform/scene/component.h"
#include "platform/scene/hook.h"
#include "runes/runes.h"

namespace engine {
class FieldReader;
}

namespace game {

class RuneBaceRow;

class UIGameOver : public engine::Behaviour {
 public:
  UIGameOver() : Behaviour(engine::kTickUpdate) {}

  static constexpr float kChooseSeconds = 3.0f;

  engine::ObjectHandle obj;  // the panel
  engine::ObjectHandle textWorldOver, textWorldClear;
  engine::ObjectHandle runesRow;  // the row container
  std::vector<engine::Ref<RuneBaceRow>> runeRowList;
  std::vector<RuneName> viewRuneList;  // kinds shown this time
  float aiChoseRune = 0.0f;
  engine::Hook<> leaveRunEffects;

  // Fills and shows the screen: rows for the kinds taken, the won or lost title and music.
  void Init(bool isClear);
  // Ends a running quest as lost (the screen comes back as a lost run); without a quest, or once
  // it has ended, leaves the run.
  void ReStart();
  // Leaves the run and loads the lobby; the run ends there ("won" or "lost", as the screen was
  // shown), so a headless run stops once its rune is saved.
  void LoadScene();
  bool IsShown() const;

  void Update() override;
  void Awake() override;
  // Data: "obj", "textWorldOver", "textWorldClear", "runesRow", "restartButton", "lobbyButton"
  // (node paths).
  void Read(const engine::FieldReader& fields);

 private:
  engine::ObjectHandle restartButton, lobbyButton;
  bool isClear = false;  // the run shown was won
};

}  // namespace game
