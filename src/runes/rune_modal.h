#pragma once
// RuneModal: the rune choice screen. The quest flow shows it (Show, then AddRune) at the offer
// points; each row shows one drawn offer and a click takes it. In battle auto a row is taken by
// itself each time the 7 s countdown runs out. The countdown counts the physics step's unscaled
// length each frame, so it runs on while play is paused.
//
// RuneInBattlePosManger: the rune bar. Icon slots for the runes taken in this run and nine
// preset slots for the hero's saved runes, which it switches on group by group: the start slot
// with the 1st rune taken, the three middle slots with the 8th, the five late slots with the
// 14th. The bar shows only during a run (a quest exists; checked each frame), and of its slots
// only those that hold a rune.

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "runes/runes.h"

namespace engine {
class FieldReader;
}

namespace game {

class RuneBaceRow;
class RuneShow;

class RuneInBattlePosManger : public engine::Behaviour {
 public:
  RuneInBattlePosManger() : Behaviour(engine::kTickUpdate) {}

  std::vector<engine::Ref<RuneShow>> runeInBattleGroup;  // slots of taken runes, in order
  std::vector<engine::Ref<RuneShow>> runePresetGroup;    // nine preset slots, global order
  std::vector<RunesRef> runeGotList;                     // runes taken from offers this run

  // Shows a taken rune in the next taken-runes slot (none beyond the last slot), lists it and
  // switches on the presets due at the new count (1, 8, 14).
  void AddRuneShow(const RunesRef& rune, bool isPreset, bool presetOn);
  // Applies the rune of preset slot `num` to the hero as one more level; nothing when empty.
  void PresetRunePlus(int num);
  // Preset slot i shows `rune` as waiting to be switched on, or is cleared without one.
  void PresetRuneInit(const RunesRef& rune, int i);
  RunesRef GetPresetRune(int i) const;
  // Clears every preset and taken-runes slot (the list itself is emptied at the next hero
  // change).
  void runeClear();

  // Data: "inBattleGroup" and "presetGroup", the containers whose children are the slots.
  void Read(const engine::FieldReader& fields);
  void Awake() override;
  // Shows the slot groups while a run is on, hides them outside one (the lobby).
  void Update() override;

 private:
  void Collect();
  // Every slot shown while it holds a rune, hidden while empty.
  void ShowHeldSlots();
  engine::ObjectHandle inBattleGroup, presetGroup;
  bool collected = false;
  bool shown_ = true;
};

class RuneModal : public engine::Behaviour {
 public:
  RuneModal() : Behaviour(engine::kTickUpdate) {}

  static constexpr float kChoiceSeconds = 7.0f;

  engine::ObjectHandle obj;  // the panel
  engine::ObjectHandle trs;  // the row container
  std::vector<engine::Ref<RuneBaceRow>> runeRowList;
  engine::Ref<RuneInBattlePosManger> runeInBattlePosManger;
  float aiChoseRune = 0.0f;
  // Where the next offer comes from, for the event log ("room", "map", "crystal"), and the
  // rooms entered in the run then (-1 outside a run); set by the caller before Show.
  std::string offerSource = "room";
  int offerRoomLvTotal = -1;

  // Shows the panel; an offer still open is first settled by taking one of its rows at random.
  void Show();
  // Fills every row with a new offer (one draw per row); rows beyond the offers left are
  // hidden, and with no offer at all the panel closes again.
  void AddRune();
  void ClearRune();
  void Hide();
  void AddRuneShow(const RunesRef& rune, bool isPreset, bool presetOn);
  bool IsShown() const;

  void Update() override;
  // Data: "obj", "trs", "runeInBattlePosManger" (node paths).
  void Read(const engine::FieldReader& fields);
  void Awake() override;

 private:
  void CollectRows();
  // A row that shows an offer, chosen uniformly; nullptr when none does.
  RuneBaceRow* RandomOfferedRow();
  engine::ObjectHandle bar;
};

}  // namespace game
