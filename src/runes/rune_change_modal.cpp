/*
 * Lets a slot be chosen for one rune and passes the choice to the rune manager for saving. Clicks
 * and the automatic countdowns in Update end in the same two methods, ChoiceRune and ChangeRune,
 * joined by SelectSoltIndex. Awake has to fill the slot list before Init can show presets in it.
 */
#include "runes/rune_change_modal.h"

#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/util/random.h"
#include "runes/rune_manager.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/ui_game_over.h"

namespace game {

void RuneChangeModal::Read(const engine::FieldReader& fields) {
  views.Read(fields);
  for (auto [name, handle] :
       {std::pair{"obj", &obj}, std::pair{"trsOverlaySelect", &trsOverlaySelect},
        std::pair{"objOverlaySelect", &objOverlaySelect}, std::pair{"presetGroup", &presetGroup},
        std::pair{"confirmButton", &confirmButton}, std::pair{"cancelButton", &cancelButton}}) {
    // A field the data lacks is skipped and its handle keeps its present value.
    if (fields.Has(name)) fields.ReadRef(name, *handle);
  }
}

void RuneChangeModal::Awake() {
  if (engine::GameObject* group = presetGroup.Get()) {
    for (engine::Transform* child : group->Trans().Children()) {
      RuneShow* slot = child->Object().GetComponent<RuneShow>();
      if (!slot) continue;
      // The position in this list is the slot index used for the bar's presets and for saving. A
      // child without a RuneShow takes no index.
      runePresetGroup.emplace_back(slot);
      slot->clicked.Subscribe<&RuneChangeModal::OnSlotClicked>(this);
    }
  }
  if (engine::GameObject* o = confirmButton.Get()) {
    if (auto* button = o->GetComponent<engine::Button>()) {
      button->onClick.Subscribe<&RuneChangeModal::ChangeRune>(this);
    }
  }
  if (engine::GameObject* o = cancelButton.Get()) {
    if (auto* button = o->GetComponent<engine::Button>()) {
      button->onClick.Subscribe<&RuneChangeModal::Hide>(this);
    }
  }
}

bool RuneChangeModal::IsShown() const {
  return game::IsShown(obj);
}

void RuneChangeModal::OnSlotClicked(RuneShow* slot) {
  for (size_t i = 0; i < runePresetGroup.size(); ++i) {
    if (runePresetGroup[i].Get() == slot) ChoiceRune(static_cast<int>(i));
  }
}

void RuneChangeModal::Init(const RunesRef& rune) {
  runeNow = rune;
  if (rune) views.Show(*rune);
  SetShown(views.m_Obj, true);
  RuneManager* runes = RuneManager::Instance();
  RuneInBattlePosManger* bar = runes ? runes->screens.Bar() : nullptr;
  for (size_t i = 0; i < runePresetGroup.size(); ++i) {
    RuneShow* slot = runePresetGroup[i].Get();
    if (!slot) continue;
    const RunesRef preset = bar ? bar->GetPresetRune(static_cast<int>(i)) : nullptr;
    if (preset) {
      slot->Init(preset, true, false);
    } else {
      // A slot without a preset is cleared, or it would still show the rune from an earlier
      // opening.
      slot->Exit();
    }
  }
  SetShown(obj, true);
  SetShown(objOverlaySelect, false);
  // Until a slot is chosen, ChangeRune returns at once.
  SelectSoltIndex = -1;
  aiChoseRune = kChooseSeconds;
  // Drops a confirmation still pending from an earlier opening.
  aiWaitOk = 0.0f;
}

void RuneChangeModal::ChoiceRune(int index) {
  if (index < 0 || index >= static_cast<int>(runePresetGroup.size())) return;
  SelectSoltIndex = index;
  const RuneShow* slot = runePresetGroup[static_cast<size_t>(index)].Get();
  engine::GameObject* frame = trsOverlaySelect.Get();
  if (slot && frame) {
    auto* frameRect = frame->GetComponent<engine::RectTransform>();
    auto* slotRect = slot->Object().GetComponent<engine::RectTransform>();
    // Both positions are anchored ones, so the frame fits the slot only if the two share the same
    // parent layout.
    if (frameRect && slotRect) frameRect->SetAnchoredPosition(slotRect->AnchoredPosition());
  }
  SetShown(objOverlaySelect, true);
}

void RuneChangeModal::ChangeRune() {
  if (SelectSoltIndex == -1) return;
  if (const GameManager* gm = GameManager::Instance()) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->PlayEFAudio(gm->GameConf.sounds.ButtonClick);
    }
  }
  RuneManager* runes = RuneManager::Instance();
  // Only the kind is saved, not the level or the texts of the rune.
  if (runes && runeNow) runes->AdSaveHeroRune(RuneNpc{runeNow->name}, SelectSoltIndex);
  if (runes) {
    if (RuneViewInBattle* popup = runes->screens.runeViewInBattle.Get()) popup->Init(runeNow);
  }
  // Cleared after the save has used it, so a further confirm does nothing until a new choice.
  SelectSoltIndex = -1;
  SetShown(obj, false);
  if (UIGameOver* screen = runes ? runes->screens.gameOverModal.Get() : nullptr) {
    screen->LoadScene();
  }
}

void RuneChangeModal::Hide() {
  SetShown(obj, false);
}

void RuneChangeModal::Update() {
  const float step = Object().GetWorld().Time().FixedUnscaledDeltaTime();
  const PlayerManager* players = PlayerManager::Instance();
  const bool allAuto = players && players->allAuto;
  if (aiChoseRune > 0.0f && IsShown()) {
    aiChoseRune -= step;
    if (aiChoseRune <= 0.0f) {
      // The countdown restarts even when nothing is picked, so full auto switched on while the
      // dialog is open acts within 3 s.
      aiChoseRune = kChooseSeconds;
      if (allAuto) {
        const RuneManager* runes = RuneManager::Instance();
        int slot = 0;
        if (runes && runes->CheckRuneFull()) {
          // With no empty slot this gives 0, and the first slot is overwritten.
          slot = runes->GetSaveRuneIndex();
        } else {
          // The upper bound is exclusive, so the result is a valid index.
          slot = Object().GetWorld().Rng().Range(0, kSavedSlots);
        }
        ChoiceRune(slot);
        // Opened at 0 s, the dialog picks at about 3 s and confirms at about 5 s. The restarted
        // choice countdown then still has about 1 s left, so the pick does not change before it is
        // confirmed.
        aiWaitOk = kConfirmSeconds;
      }
    }
  }
  if (aiWaitOk > 0.0f && IsShown()) {
    aiWaitOk -= step;
    if (aiWaitOk <= 0.0f) {
      aiWaitOk = 0.0f;
      // The flag is read afresh in each Update: if full auto ends during the wait, the slot stays
      // selected but is not confirmed.
      if (allAuto) ChangeRune();
    }
  }
}

}  // namespace game
