#pragma once
// The pieces every rune screen is made of: the texts that show one rune (RuneViews), an icon
// slot of the rune bar or the save dialog (RuneShow) and a row of the choice or game-over screen
// (RuneBaceRow).

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/hook.h"
#include "runes/runes.h"

namespace engine {
class FieldReader;
}

namespace game {

// The value as the screens print it: up to 1 the integer part of value x 100 and "%" (0.3 ->
// "30%", 1 -> "100%"), above 1 the shortest decimal (20 -> "20", 1.2 -> "1.2").
std::string RuneValueText(float value);

// A picture, a row object and five texts showing one rune; each is optional (data paths
// "m_Slot", "m_Obj", "m_NameText", "m_CountText", "m_MaxText", "m_VauleText",
// "m_DescriptionText").
struct RuneViews {
  engine::ObjectHandle m_Slot;  // an Image: the rune's icon
  engine::ObjectHandle m_Obj;
  engine::ObjectHandle m_NameText, m_CountText, m_MaxText, m_VauleText, m_DescriptionText;

  void Read(const engine::FieldReader& fields);
  // Icon, name (the kind's enumerator text), level, maximum, value and description.
  void Show(const Runes& rune) const;
  // The row object off, the icon and the name cleared.
  void Clear() const;
  // Room in every text and the icon's name for any rune, made when the screens are set up, so
  // that showing runes in play allocates nothing.
  void Prepare() const;
};

// Sets a Text's string; nothing when the object or its Text is absent.
void SetText(const engine::ObjectHandle& object, std::string_view text);
// Sets an Image's sprite; nothing when absent.
void SetSprite(const engine::ObjectHandle& object, std::string_view sprite);
void SetShown(const engine::ObjectHandle& object, bool shown);
bool IsShown(const engine::ObjectHandle& object);

// RuneShow: one icon slot. It shows its rune's icon, level and maximum, and an overlay on runes
// in force (taken in battle, or presets switched on). A Button on the slot's object makes it a
// control: `clicked` is raised with the slot.
class RuneShow : public engine::Behaviour {
 public:
  engine::ObjectHandle m_Slot, m_SlotObj, m_CountText, m_MaxText, m_Overlay;
  RunesRef rune;
  engine::Hook<RuneShow*> clicked;

  // A given rune replaces the slot's (none keeps it). The overlay shows when presetOn, or when
  // the rune is not a preset.
  void Init(const RunesRef& rune, bool isPreset, bool presetOn);
  // Forgets the rune: icon and overlay hidden, both texts "0".
  void Exit();

  void Awake() override;
  // Data: "m_Slot", "m_SlotObj", "m_CountText", "m_MaxText", "m_Overlay" (node paths).
  void Read(const engine::FieldReader& fields);

 private:
  void OnClick() { clicked.Raise(this); }
};

// RuneBaceRow: one row showing a rune. On the choice screen ("onClick": "choice") a click takes
// the row's rune; on the game-over screen ("save") it opens the save-slot dialog for it. The
// row keeps its rune after it is hidden.
class RuneBaceRow : public engine::Behaviour {
 public:
  enum class Role { kChoice, kSave };

  RuneViews views;
  RunesRef rune;
  Role role = Role::kChoice;

  // Shows `rune`; nothing before the rune manager has a catalogue (no hero was set yet).
  void Init(const RunesRef& rune);
  void Exit();
  // Whether the row shows a rune now.
  bool Shown() const { return shown; }

  // The choice screen's control: takes the rune and closes the screen.
  void OnClickInRuneChoiceCanvas();
  // Taking the row's rune: counts it, applies one level to the hero, queues the pop-up, puts it
  // on the rune bar and back into the offer pool, and hides the choice rows.
  void AddRune();
  // The game-over screen's control: the save-slot dialog for the row's rune, or, for a row that
  // never showed one, leaving the run.
  void OnClickInRuneSaveCanvas();

  void Awake() override;
  // Data: the views' paths and "onClick" ("choice" | "save").
  void Read(const engine::FieldReader& fields);

 private:
  void OnClick();
  bool shown = false;
};

}  // namespace game
