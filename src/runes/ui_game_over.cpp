/*
 * Runs the end-of-run screen. Init fills the rows with the distinct runes on the rune bar, shows
 * the result and starts a countdown. When it runs out in automatic play, Update opens the save
 * dialog for a random row, or calls ReStart if nothing is left to save. ReStart ends a quest that
 * is still running, and otherwise goes on to LoadScene, which clears the run's state and asks for
 * the lobby scene. Update and Init share viewRuneList, which also marks whether the automatic
 * choice is still due.
 */
#include "runes/ui_game_over.h"

#include <algorithm>

#include "control/player_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/quest_state.h"
#include "platform/data/field_reader.h"
#include "platform/data/scene_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/util/random.h"
#include "platform/util/run_control.h"
#include "runes/rune_change_modal.h"
#include "runes/rune_manager.h"
#include "runes/rune_modal.h"
#include "runes/rune_views.h"

namespace game {
namespace {
constexpr int kLobbyScene = 0;
}  // namespace

void UIGameOver::Read(const engine::FieldReader& fields) {
  // A name missing from the data leaves its handle as it was; the code below copes with handles
  // that find no object.
  for (auto [name, handle] :
       {std::pair{"obj", &obj}, std::pair{"textWorldOver", &textWorldOver},
        std::pair{"textWorldClear", &textWorldClear}, std::pair{"runesRow", &runesRow},
        std::pair{"restartButton", &restartButton}, std::pair{"lobbyButton", &lobbyButton}}) {
    if (fields.Has(name)) fields.ReadRef(name, *handle);
  }
}

// Resolves the buttons once, so Read must have set both handles before this runs.
void UIGameOver::Awake() {
  if (engine::GameObject* o = restartButton.Get()) {
    if (auto* button = o->GetComponent<engine::Button>()) {
      button->onClick.Subscribe<&UIGameOver::ReStart>(this);
    }
  }
  if (engine::GameObject* o = lobbyButton.Get()) {
    if (auto* button = o->GetComponent<engine::Button>()) {
      button->onClick.Subscribe<&UIGameOver::LoadScene>(this);
    }
  }
}

bool UIGameOver::IsShown() const {
  // The qualifier is needed: a plain IsShown would find this member, which takes no argument.
  return game::IsShown(obj);
}

void UIGameOver::Init(bool won) {
  isClear = won;
  // Rows are collected once, in child order, and reused by later calls. If none were found, the
  // next Init looks again.
  if (runeRowList.empty()) {
    if (engine::GameObject* container = runesRow.Get()) {
      for (engine::Transform* child : container->Trans().Children()) {
        if (auto* row = child->Object().GetComponent<RuneBaceRow>()) runeRowList.emplace_back(row);
      }
    }
  }
  viewRuneList.clear();
  RuneManager* runes = RuneManager::Instance();
  const RuneInBattlePosManger* bar = runes ? runes->screens.Bar() : nullptr;
  static const std::vector<RunesRef> kNone;
  const std::vector<RunesRef>& taken = bar ? bar->runeGotList : kNone;
  for (size_t i = 0; i < runeRowList.size(); ++i) {
    RuneBaceRow* row = runeRowList[i].Get();
    if (!row) continue;
    // Row i stands for entry i, so a repeated or empty entry leaves a blank row instead of moving
    // later runes up: attack, attack, hp fills rows 0 and 2. Entries beyond the last row are not
    // shown.
    if (i >= taken.size() || !taken[i] ||
        std::find(viewRuneList.begin(), viewRuneList.end(), taken[i]->name) != viewRuneList.end()) {
      row->Exit();
      continue;
    }
    viewRuneList.push_back(taken[i]->name);
    row->Init(taken[i]);
  }
  SetShown(obj, true);
  if (const GameManager* gm = GameManager::Instance()) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->PlayEFAudio(isClear ? gm->GameConf.WinMusic : gm->GameConf.LoseMusic);
    }
  }
  SetShown(textWorldClear, isClear);
  SetShown(textWorldOver, !isClear);
  aiChoseRune = kChooseSeconds;
}

void UIGameOver::ReStart() {
  // A quest still running is ended as lost (this screen comes back as a lost run); once it has
  // ended, restarting leaves the run, so a run with nothing to save cannot loop here.
  QuestState* quest = QuestState::Current();
  if (quest && !quest->IsOver()) {
    quest->GameOver(false);
    return;
  }
  // Reached when there is no quest or the current one is already over.
  LoadScene();
}

void UIGameOver::LoadScene() {
  // Zero switches the countdown off, so Update does nothing until Init starts it again.
  aiChoseRune = 0.0f;
  if (PlayerManager* players = PlayerManager::Instance()) {
    // Hero and target are let go before the manager's lists are cleared, so the player manager no
    // longer refers to them at that point.
    players->SetHero(nullptr);
    players->SetTarget(nullptr);
  }
  if (GameManager* gm = GameManager::Instance()) gm->ClearAllList();
  RuneManager* runes = RuneManager::Instance();
  RuneModal* modal = runes ? runes->screens.runeModal.Get() : nullptr;
  if (modal) modal->ClearRune();
  if (RuneInBattlePosManger* bar = runes ? runes->screens.Bar() : nullptr) bar->runeClear();
  leaveRunEffects.Raise();
  if (modal) modal->Hide();
  SetShown(obj, false);
  // The result comes from the last Init. The run is ended even when the lobby scene is not
  // available to load.
  Object().GetWorld().Get<engine::RunControl>().EndRun(isClear ? "won" : "lost");
  auto& scenes = Object().GetWorld().Get<engine::SceneManager>();
  if (scenes.Has(kLobbyScene)) scenes.LoadSceneAsync(kLobbyScene);
}

void UIGameOver::Update() {
  if (aiChoseRune <= 0.0f || !IsShown()) return;
  // Unscaled time keeps the countdown independent of the game's time scale.
  aiChoseRune -= Object().GetWorld().Time().FixedUnscaledDeltaTime();
  if (aiChoseRune > 0.0f) return;
  // Restarted before the checks below, so if play is manual or the save dialog is open, the choice
  // is tried again after another full interval.
  aiChoseRune = kChooseSeconds;
  const PlayerManager* players = PlayerManager::Instance();
  RuneManager* runes = RuneManager::Instance();
  const RuneChangeModal* dialog = runes ? runes->screens.runeChangeModal.Get() : nullptr;
  if (!players || !players->allAuto || (dialog && dialog->IsShown())) return;
  if (viewRuneList.empty()) {
    ReStart();
  } else {
    std::vector<RuneBaceRow*> shown;
    for (const engine::Ref<RuneBaceRow>& row : runeRowList) {
      if (RuneBaceRow* r = row.Get(); r && r->Shown()) shown.push_back(r);
    }
    if (!shown.empty()) {
      engine::Random& rng = Object().GetWorld().Rng();
      // The index relies on Range leaving out its upper bound: three shown rows give 0 to 2.
      shown[static_cast<size_t>(rng.Range(0, static_cast<int>(shown.size())))]
          ->OnClickInRuneSaveCanvas();
    }
  }
  // With the list empty, the next expiry in automatic play calls ReStart, so the dialog is opened
  // at most once per Init.
  viewRuneList.clear();
}

}  // namespace game
