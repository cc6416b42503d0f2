/*
 * Runs the option screen, which pauses play through the world's time scale. Awake wires the tabs
 * and the close button, and BindSettings later connects the quality toggles and volume sliders to
 * the game manager and puts the stored settings into them. Show rebuilds the rune list from the
 * rune manager before the panel appears; the list is not updated while it stays open.
 */
#include "ui/option_modal.h"

#include "ui/component_at.h"

#include "core/game_manager.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "runes/rune_manager.h"
#include "runes/rune_views.h"
#include "ui/hud_event_log.h"

namespace game {
namespace {

constexpr const char* kNoRunes = "まだルーンはありません。";
constexpr int kRuneLines = 10;  // lines the rune tab holds

}  // namespace

void OptionModal::Read(const engine::FieldReader& fields) {
  fields.ReadRef("obj", obj);
  fields.ReadRef("runeoggele", runeoggeleNode_);
  fields.ReadRef("optionToggele", optionToggeleNode_);
  fields.ReadRef("qualityHeightToggele", highNode_);
  fields.ReadRef("qualityLowToggele", lowNode_);
  fields.ReadRef("bgmSlider", bgmNode_);
  fields.ReadRef("seSlider", seNode_);
  fields.ReadRef("runePage", runePage_);
  fields.ReadRef("optionPage", optionPage_);
  fields.ReadRef("runeList", runeListNode_);
  fields.ReadRef("closeButton", closeNode_);
}

// Needs the node handles from Read. A control missing from the data is skipped, and the rest of
// the screen still works.
void OptionModal::Awake() {
  SettingsScreen::Awake();
  runeoggele = ComponentAt<engine::Toggle>(runeoggeleNode_);
  optionToggele = ComponentAt<engine::Toggle>(optionToggeleNode_);
  qualityHeightToggele = ComponentAt<engine::Toggle>(highNode_);
  qualityLowToggele = ComponentAt<engine::Toggle>(lowNode_);
  bgmSlider = ComponentAt<engine::Slider>(bgmNode_);
  seSlider = ComponentAt<engine::Slider>(seNode_);
  runeList_ = ComponentAt<engine::Text>(runeListNode_);
  if (engine::Toggle* t = runeoggele.Get()) {
    t->onValueChanged.Subscribe<&OptionModal::ShowRunePage>(this);
  }
  if (engine::Toggle* t = optionToggele.Get()) {
    t->onValueChanged.Subscribe<&OptionModal::ShowOptionPage>(this);
  }
  if (engine::Button* close = ComponentAt<engine::Button>(closeNode_).Get()) {
    close->onClick.Subscribe<&OptionModal::Hide>(this);
  }
  // Puts the "no runes" note in place until the first Show fills the list.
  SetRuneLines({});
}

void OptionModal::Show() {
  RefreshRunes();
  if (engine::Toggle* t = optionToggele.Get()) t->SetIsOn(false);
  if (engine::Toggle* t = runeoggele.Get()) t->SetIsOn(true);
  // The pages are set directly as well, so the opening state does not depend on the toggles
  // reporting a change.
  SetShown(runePage_, true);
  SetShown(optionPage_, false);
  SetShown(obj, true);
  Object().GetWorld().Time().SetTimeScale(0.0f);
  LogPause(true);
}

void OptionModal::Hide() {
  // Read before the panel is hidden, so closing a screen that is already closed writes no pause
  // line. The time scale is still set to 1 in that case.
  const bool wasShown = Shown();
  SetShown(obj, false);
  Object().GetWorld().Time().SetTimeScale(1.0f);
  if (wasShown) LogPause(false);
}

bool OptionModal::Shown() const {
  return IsShown(obj);
}

void OptionModal::ShowRunePage(bool isOn) {
  SetShown(runePage_, isOn);
}

void OptionModal::ShowOptionPage(bool isOn) {
  SetShown(optionPage_, isOn);
}

// Goes through the rune entries in their stored order and lists those with a count above 0.
// Without a rune manager the text stays empty and SetRuneLines shows its note.
void OptionModal::RefreshRunes() {
  const RuneManager* runes = RuneManager::Instance();
  std::string lines;
  if (runes) {
    int shown = 0, more = 0;
    for (const RunesRef& rune : runes->dicRunes.Entries()) {
      // An empty entry is given end() so that the next line skips it together with runes not held.
      const auto held = rune ? runes->RunesCount.find(rune->name) : runes->RunesCount.end();
      if (held == runes->RunesCount.end() || held->second <= 0) continue;
      // Past the limit, runes are only counted: with 13 held, ten get lines and a closing line
      // reports the other 3.
      if (shown == kRuneLines) {
        ++more;
        continue;
      }
      if (!lines.empty()) lines += '\n';
      lines += std::string(ToText(rune->name)) + "  Lv" + std::to_string(held->second);
      ++shown;
    }
    if (more > 0) lines += "\nほか " + std::to_string(more) + " 種";
  }
  SetRuneLines(lines);
}

void OptionModal::SetRuneLines(const std::string& lines) {
  if (engine::Text* list = runeList_.Get()) list->text = lines.empty() ? kNoRunes : lines;
}

void OptionModal::SetHeightQuality(bool isOn) {
  if (!isOn) return;
  if (GameManager* gm = GameManager::Instance()) gm->SaveQuality(kQualityHigh);
}

void OptionModal::SetLowQuality(bool isOn) {
  if (!isOn) return;
  if (GameManager* gm = GameManager::Instance()) gm->SaveQuality(kQualityLow);
}

// Can be called again to show new settings: `bound_` keeps the listeners from being added twice,
// which would save each change twice. The volume listeners stay tied to the `gm` of the first
// call.
void OptionModal::BindSettings(GameManager& gm, const OptionSettings& stored) {
  engine::Toggle* high = qualityHeightToggele.Get();
  engine::Toggle* low = qualityLowToggele.Get();
  engine::Slider* bgm = bgmSlider.Get();
  engine::Slider* se = seSlider.Get();
  if (!bound_) {
    bound_ = true;
    if (high) high->onValueChanged.Subscribe<&OptionModal::SetHeightQuality>(this);
    if (low) low->onValueChanged.Subscribe<&OptionModal::SetLowQuality>(this);
    if (bgm) bgm->onValueChanged.Subscribe<&GameManager::SaveBGM>(&gm);
    if (se) se->onValueChanged.Subscribe<&GameManager::SaveSE>(&gm);
  }
  // Any level other than kQualityHigh selects the low toggle.
  engine::Toggle* on = stored.qualityLevel == kQualityHigh ? high : low;
  if (on) on->SetIsOn(true);
  if (bgm) bgm->SetValue(stored.bgmVolume);
  if (se) se->SetValue(stored.seVolume);
}

}  // namespace game
