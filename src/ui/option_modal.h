#pragma once
// OptionModal: the option screen, which is also the game's pause. Opening it stops game time
// (time scale 0) and closing it restores it (1). It has a rune tab (the runes of the run) and
// an option tab: high and low graphics quality and the music and effect volume sliders, which
// the game manager binds to its saves when it reads the settings at start-up.

#include <string>

#include "core/settings_screen.h"

namespace engine {
class Button;
class FieldReader;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class OptionModal : public SettingsScreen {
 public:
  engine::ObjectHandle obj;                               // the panel, hidden at start
  engine::Ref<engine::Toggle> runeoggele, optionToggele;  // the tabs
  engine::Ref<engine::Toggle> qualityHeightToggele, qualityLowToggele;
  engine::Ref<engine::Slider> bgmSlider, seSlider;  // 0 to 1

  // Opens on the rune tab and pauses play.
  void Show();
  // Closes and lets play run again (time scale 1), whatever it was before.
  void Hide();
  bool Shown() const;

  // Quality toggle listeners: switching one on stores its level; switching off does nothing.
  void SetHeightQuality(bool isOn);
  void SetLowQuality(bool isOn);

  void BindSettings(GameManager& gm, const OptionSettings& stored) override;

  // The rune tab's list: the runes held in this run with their levels, in catalogue order.
  void RefreshRunes();
  // The list's text, or a note when it is empty.
  void SetRuneLines(const std::string& lines);

  void Awake() override;
  // Data: "obj", "runeoggele", "optionToggele", "qualityHeightToggele", "qualityLowToggele",
  // "bgmSlider", "seSlider", "runePage", "optionPage", "runeList" (a Text), "closeButton" (node
  // paths).
  void Read(const engine::FieldReader& fields);

 private:
  void ShowRunePage(bool isOn);
  void ShowOptionPage(bool isOn);

  engine::ObjectHandle runeoggeleNode_, optionToggeleNode_, highNode_, lowNode_, bgmNode_, seNode_,
      runePage_, optionPage_, runeListNode_, closeNode_;
  engine::Ref<engine::Text> runeList_;
  bool bound_ = false;
};

}  // namespace game
