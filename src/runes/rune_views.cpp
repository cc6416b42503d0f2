/*
 * Draws runes into labels and images, and carries out what a click on an offer row does. RuneViews
 * fills a full description, RuneShow one icon slot of the bar, and RuneBaceRow an offer or save
 * row built on RuneViews. Taking an offer raises the counts first, then applies the level to the
 * hero, logs it, queues the pop-up, updates the bar and clears the rows. The helper functions do
 * nothing for an empty handle, so a view may lack some of its parts.
 */
#include "runes/rune_views.h"

#include <charconv>
#include <cmath>

#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "runes/rune_change_modal.h"
#include "runes/rune_event_log.h"
#include "runes/rune_manager.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/ui_game_over.h"
#include "units/unit_bace.h"

namespace game {

// Values up to and including 1 are shown as a share, larger ones as a plain number: 0.25 gives
// "25%", 1 gives "100%" and 2.5 gives "2.5". The 32 bytes are ample for the shortest form of a
// float.
std::string RuneValueText(float value) {
  if (value <= 1.0f) return std::to_string(static_cast<int>(value * 100.0f)) + "%";
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Both write into the label's or image's own string, whose room grows to the longest it shows.
// Not inlined: GCC's -O3 restrict warning misfires on assign() of a short literal inlined here.
[[gnu::noinline]] void SetText(const engine::ObjectHandle& object, std::string_view text) {
  if (engine::GameObject* o = object.Get()) {
    if (auto* label = o->GetComponent<engine::Text>()) label->text.assign(text);
  }
}

[[gnu::noinline]] void SetSprite(const engine::ObjectHandle& object, std::string_view sprite) {
  if (engine::GameObject* o = object.Get()) {
    if (auto* image = o->GetComponent<engine::Image>()) image->sprite.assign(sprite);
  }
}

void SetShown(const engine::ObjectHandle& object, bool shown) {
  // SetActive is called only on a real change, so this can be called repeatedly at little cost.
  if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

bool IsShown(const engine::ObjectHandle& object) {
  const engine::GameObject* o = object.Get();
  return o && o->ActiveSelf();
}

void RuneViews::Read(const engine::FieldReader& fields) {
  for (auto [name, handle] :
       {std::pair{"m_Slot", &m_Slot}, std::pair{"m_Obj", &m_Obj},
        std::pair{"m_NameText", &m_NameText}, std::pair{"m_CountText", &m_CountText},
        std::pair{"m_MaxText", &m_MaxText}, std::pair{"m_VauleText", &m_VauleText},
        std::pair{"m_DescriptionText", &m_DescriptionText}}) {
    if (fields.Has(name)) fields.ReadRef(name, *handle);
  }
}

// Fills the parts but leaves m_Obj alone; the caller decides when the object becomes visible.
void RuneViews::Show(const Runes& rune) const {
  SetSprite(m_Slot, rune.image);
  SetText(m_NameText, ToText(rune.name));
  SetText(m_CountText, std::to_string(rune.count));
  SetText(m_MaxText, std::to_string(rune.max));
  SetText(m_VauleText, RuneValueText(rune.value));
  SetText(m_DescriptionText, rune.description);
}

// Reserves the strings' room ahead, so that later Show calls need not allocate. The description's
// 512 bytes hold about 170 kana or kanji; a longer text still works but grows the string.
void RuneViews::Prepare() const {
  constexpr size_t kLine = 64, kDescription = 512;  // bytes (UTF-8: three a kana or kanji)
  const auto room = [](const engine::ObjectHandle& object, size_t bytes) {
    engine::GameObject* o = object.Get();
    if (auto* label = o ? o->GetComponent<engine::Text>() : nullptr) label->text.reserve(bytes);
  };
  room(m_NameText, kLine);
  room(m_CountText, kLine);
  room(m_MaxText, kLine);
  room(m_VauleText, kLine);
  room(m_DescriptionText, kDescription);
  if (engine::GameObject* o = m_Slot.Get()) {
    if (auto* image = o->GetComponent<engine::Image>()) image->sprite.reserve(kLine);
  }
}

// The count, maximum, value and description keep their old text behind the hidden object; Show
// rewrites them all.
void RuneViews::Clear() const {
  SetShown(m_Obj, false);
  SetSprite(m_Slot, {});
  SetText(m_NameText, {});
}

// --- RuneShow -----------------------------------------------------------------------------

void RuneShow::Read(const engine::FieldReader& fields) {
  for (auto [name, handle] :
       {std::pair{"m_Slot", &m_Slot}, std::pair{"m_SlotObj", &m_SlotObj},
        std::pair{"m_CountText", &m_CountText}, std::pair{"m_MaxText", &m_MaxText},
        std::pair{"m_Overlay", &m_Overlay}}) {
    if (fields.Has(name)) fields.ReadRef(name, *handle);
  }
}

void RuneShow::Awake() {
  if (auto* button = Object().GetComponent<engine::Button>()) {
    button->onClick.Subscribe<&RuneShow::OnClick>(this);
  }
}

void RuneShow::Init(const RunesRef& given, bool isPreset, bool presetOn) {
  // Without a given rune the slot redraws the one it holds. The texts are copies made now, so call
  // Init again after changing the rune's count.
  if (given) rune = given;
  if (!rune) return;
  SetText(m_CountText, std::to_string(rune->count));
  SetText(m_MaxText, std::to_string(rune->max));
  SetSprite(m_Slot, rune->image);
  SetShown(m_SlotObj, true);
  // The overlay is on for a taken rune (false, false) and a switched-on preset (true, true), and
  // off for a preset still waiting (true, false).
  SetShown(m_Overlay, presetOn || !isPreset);
}

// The slot's own object stays as it was; the bar hides it afterwards by testing `rune` for null.
void RuneShow::Exit() {
  rune = nullptr;
  SetShown(m_SlotObj, false);
  SetShown(m_Overlay, false);
  SetSprite(m_Slot, {});
  SetText(m_CountText, "0");
  SetText(m_MaxText, "0");
}

// --- RuneBaceRow --------------------------------------------------------------------------

void RuneBaceRow::Read(const engine::FieldReader& fields) {
  views.Read(fields);
  // Zero stands for the first choice, so a row without the field acts as a choice row.
  int chosen = 0;
  if (fields.Has("onClick")) fields.ReadChoice("onClick", {"choice", "save"}, chosen);
  role = chosen == 0 ? Role::kChoice : Role::kSave;
}

void RuneBaceRow::Awake() {
  if (auto* button = Object().GetComponent<engine::Button>()) {
    button->onClick.Subscribe<&RuneBaceRow::OnClick>(this);
  }
}

void RuneBaceRow::OnClick() {
  if (role == Role::kChoice) {
    OnClickInRuneChoiceCanvas();
  } else {
    OnClickInRuneSaveCanvas();
  }
}

void RuneBaceRow::Init(const RunesRef& given) {
  const RuneManager* runes = RuneManager::Instance();
  // On a null rune, a missing manager or an empty catalogue the row keeps what it showed before.
  if (!runes || runes->dicRunes.size() == 0 || !given) return;
  rune = given;
  views.Show(*rune);
  SetShown(views.m_Obj, true);
  shown = true;
}

void RuneBaceRow::Exit() {
  views.Clear();
  // `rune` stays set, so on the choice screen `shown` is what tells whether the row has an open
  // offer.
  shown = false;
}

void RuneBaceRow::OnClickInRuneChoiceCanvas() {
  // A row without an offer (fewer kinds left than rows) takes nothing.
  if (!shown || !rune) return;
  // The rune is taken before the panel closes; zeroing the countdown then stops the modal's Update
  // from choosing again.
  AddRune();
  RuneManager* runes = RuneManager::Instance();
  if (RuneModal* modal = runes ? runes->screens.runeModal.Get() : nullptr) {
    modal->aiChoseRune = 0.0f;
    SetShown(modal->obj, false);
  }
}

// Checks `rune` but not `shown`, so callers must pick a row that shows an offer, as
// RandomOfferedRow does.
void RuneBaceRow::AddRune() {
  RuneManager* runes = RuneManager::Instance();
  if (!rune || !runes) return;
  if (const GameManager* gm = GameManager::Instance()) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->PlayEFAudio(gm->GameConf.sounds.ButtonClick);
    }
  }
  const RunesRef taken = rune;
  // The count is stored first because the effect, the log, the pop-up and the bar below all use
  // the new level.
  taken->count = runes->CountTaken(taken->name);
  PlayerManager* players = PlayerManager::Instance();
  UnitBace* hero = players ? players->Hero() : nullptr;
  taken->add(hero, true, taken->count);
  LogRuneTake(*taken, taken->count, "offer");
  if (hero) LogHeroStats(*hero);
  // Queued before the bar is told, since the bar may switch on presets that queue their own
  // pop-ups. With the 8th rune, the taken rune is shown first and the middle presets follow.
  if (RuneViewInBattle* popup = runes->screens.runeViewInBattle.Get()) popup->Init(taken);
  // The held count already includes this level, so the last allowed one, such as 5 of 5, still
  // reaches the bar.
  if (taken->max >= runes->RunesCount[taken->name]) {
    if (RuneInBattlePosManger* bar = runes->screens.Bar()) bar->AddRuneShow(taken, false, false);
    runes->AddRuneInDicRunesCanAdd(taken);
  }
  // Clears every row, not just this one, so a single offer yields one rune.
  if (RuneModal* modal = runes->screens.runeModal.Get()) modal->ClearRune();
}

void RuneBaceRow::OnClickInRuneSaveCanvas() {
  RuneManager* runes = RuneManager::Instance();
  if (!runes) return;
  // A row with a rune opens the change dialog for it; a row without one moves on from the
  // game-over screen and saves nothing here.
  if (rune) {
    if (RuneChangeModal* dialog = runes->screens.runeChangeModal.Get()) dialog->Init(rune);
    return;
  }
  if (UIGameOver* screen = runes->screens.gameOverModal.Get()) screen->LoadScene();
}

}  // namespace game
