/*
 * Turns clicks on three child buttons into changes of the player manager's auto flags. Awake binds
 * the handlers; each flips its own flag, corrects the others to keep the nesting, and ends in
 * Pressed for the sound, the marks and the log. No flag is stored here, so without a player
 * manager a press does nothing.
 */
#include "control/ai_auto_button.h"

#include "control/control_event_log.h"
#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"

namespace game {

void AiAutoButton::Read(const engine::FieldReader& fields) {
  fields.ReadRef("CheckImageAttack", CheckImageAttack);
  fields.ReadRef("CheckImageBattle", CheckImageBattle);
  fields.ReadRef("CheckImageAll", CheckImageAll);
}

// A missing child, or one without a Button, leaves that toggle unbound and the others still work.
template <void (AiAutoButton::*Press)()>
void AiAutoButton::BindToggle(const char* name) {
  engine::Transform* node = Trans().Find(name);
  if (auto* button = node ? node->Object().GetComponent<engine::Button>() : nullptr) {
    button->onClick.Subscribe<Press>(this);
  }
}

void AiAutoButton::Awake() {
  BindToggle<&AiAutoButton::OnAttackAuto>("AttackAuto");
  BindToggle<&AiAutoButton::OnBattleAuto>("BattleAuto");
  BindToggle<&AiAutoButton::OnAllAuto>("AllAuto");
  ShowChecks();
}

void AiAutoButton::OnAttackAuto() {
  PlayerManager* players = PlayerManager::Instance();
  if (!players) return;
  players->attackAuto = !players->attackAuto;
  // Both higher levels need this one: with all three on, a single press here leaves all three off.
  if (!players->attackAuto) players->battleAuto = players->allAuto = false;
  Pressed();
}

void AiAutoButton::OnBattleAuto() {
  PlayerManager* players = PlayerManager::Instance();
  if (!players) return;
  players->battleAuto = !players->battleAuto;
  // From attack-only, a press gives attack and battle; from full auto, it leaves attack alone.
  if (players->battleAuto) {
    players->attackAuto = true;
  } else {
    players->allAuto = false;
  }
  Pressed();
}

void AiAutoButton::OnAllAuto() {
  PlayerManager* players = PlayerManager::Instance();
  if (!players) return;
  players->allAuto = !players->allAuto;
  // Only switching on touches the lower levels; switching full auto off leaves attack and battle
  // on.
  if (players->allAuto) players->attackAuto = players->battleAuto = true;
  Pressed();
}

// Call this after the flags are settled, since the marks and the log read them back.
void AiAutoButton::Pressed() {
  if (AudioManager* audio = AudioManager::Instance()) {
    if (const GameManager* gm = GameManager::Instance()) {
      audio->PlayEFAudio(gm->GameConf.sounds.ButtonClick);
    }
  }
  ShowChecks();
  if (const PlayerManager* players = PlayerManager::Instance()) {
    LogAuto(players->attackAuto, players->battleAuto, players->allAuto, "toggle");
  }
}

void AiAutoButton::ShowChecks() {
  const PlayerManager* players = PlayerManager::Instance();
  if (!players) return;
  const auto show = [](const engine::ObjectHandle& check, bool on) {
    if (engine::GameObject* object = check.Get(); object && object->ActiveSelf() != on) {
      object->SetActive(on);
    }
  };
  show(CheckImageAttack, players->attackAuto);
  show(CheckImageBattle, players->battleAuto);
  show(CheckImageAll, players->allAuto);
}

}  // namespace game
