#pragma once
// RuneChangeModal: the save-slot dialog, opened from the game-over screen for one rune taken in
// this run. It shows the rune and the hero's nine saved slots; the player picks a slot and
// confirms, which writes the rune into the hero's save file and leaves the run; cancelling only
// closes the dialog. In full auto it picks by itself: a slot after 3 s (the first empty one when
// all nine slots were loaded, else any of the nine at random) and confirms 2 s later.

#include <vector>

#include "platform/scene/component.h"
#include "runes/rune_views.h"

namespace engine {
class FieldReader;
}

namespace game {

class RuneChangeModal : public engine::Behaviour {
 public:
  RuneChangeModal() : Behaviour(engine::kTickUpdate) {}

  static constexpr float kChooseSeconds = 3.0f;
  static constexpr float kConfirmSeconds = 2.0f;

  engine::ObjectHandle obj;                                 // the panel
  engine::ObjectHandle trsOverlaySelect, objOverlaySelect;  // the selection frame
  RuneViews views;
  std::vector<engine::Ref<RuneShow>> runePresetGroup;  // nine slots, global order
  RunesRef runeNow;
  int SelectSoltIndex = -1;  // chosen slot; -1 none
  float aiChoseRune = 0.0f, aiWaitOk = 0.0f;

  // Opens the dialog for `rune`, the slots showing the rune bar's presets.
  void Init(const RunesRef& rune);
  // A slot's control: selects it and moves the frame onto it.
  void ChoiceRune(int index);
  // The confirm control: saves the rune into the chosen slot and leaves the run; nothing
  // without a chosen slot.
  void ChangeRune();
  // The cancel control.
  void Hide();
  bool IsShown() const;

  void Update() override;
  void Awake() override;
  // Data: "obj", "trsOverlaySelect", "objOverlaySelect", "presetGroup" (container of the nine
  // slots), "confirmButton", "cancelButton" (objects with a Button) and the views' paths.
  void Read(const engine::FieldReader& fields);

 private:
  void OnSlotClicked(RuneShow* slot);
  engine::ObjectHandle presetGroup, confirmButton, cancelButton;
};

}  // namespace game
