/*
 * Instantiates the HUD and rune templates under the manager's own object, keeps references to the
 * screens found in them, and drives the tip line, room banner and option screen. Init has to run
 * first: until then the screen references are empty, and a missing template or node leaves them
 * empty, so the code here tests Get() before using a screen. Update then carries the banner's fade
 * each tick and turns Escape or focus loss into option screen calls. The current manager and the
 * pause switch are shared by the whole program.
 */
#include "ui/ui_manager.h"

#include "core/game_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/data/template_library.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/util/run_control.h"
#include "runes/rune_change_modal.h"
#include "runes/rune_modal.h"
#include "runes/rune_view_in_battle.h"
#include "runes/rune_views.h"
#include "runes/ui_game_over.h"
#include "ui/hud_event_log.h"
#include "ui/option_modal.h"
#include "ui/text_damage.h"

namespace game {
namespace {

engine::Ref<UIManager> instance;
bool pauseKeys = false;
constexpr const char* kRuneCanvas = "RuneCanvas";

// A null node, a missing child or a child without a Text all give an empty reference, so callers
// need no checks of their own.
engine::Ref<engine::Text> TextUnder(engine::Transform* node, std::string_view child) {
  engine::Transform* found = node ? node->Find(child) : nullptr;
  return engine::Ref<engine::Text>(found ? found->Object().GetComponent<engine::Text>() : nullptr);
}

}  // namespace

// Text and log entry are renewed on every call, even when the line is already up; shown_ only
// keeps the object from being switched on twice.
void UITips::Show(std::string_view str) {
  text_.assign(str.empty() ? kDefaultTip : str);
  if (engine::Text* t = text.Get()) t->text = text_;
  LogTip(text_, true);
  if (!shown_) {
    shown_ = true;
    SetShown(obj, true);
  }
}

void UITips::Hide() {
  if (!shown_) return;
  shown_ = false;
  SetShown(obj, false);
  LogTip(text_, false);
}

void UISpawnShow::Prepare() {
  // The longest banner, eight characters of three UTF-8 bytes each, takes 24 bytes, so later
  // assignments fit in this room without allocating.
  text_.reserve(kTextRoom);
  if (engine::Text* t = text.Get()) t->text.reserve(kTextRoom);
  if (engine::Text* t = shadow.Get()) t->text.reserve(kTextRoom);
}

void UISpawnShow::SetText(std::string_view str) {
  text_.assign(str);
  if (engine::Text* t = text.Get()) t->text = text_;
  if (engine::Text* t = shadow.Get()) t->text = text_;
}

void UISpawnShow::Show(int roomLvTotal) {
  switch (roomLvTotal) {
    // These counts return before the text, the log and shown_ are touched, so a banner already up
    // stays as it is.
    case 0:
    case 4:
    case 8:
    case 12:
    case 16:
    case 20:
      return;
    // 23 continues the 3, 7, 11 series but has its own text; 24 is in no list and falls to the
    // default.
    case 23:
      SetText("ラストバトル！！");
      break;
    case 3:
    case 7:
    case 11:
    case 15:
    case 19:
      SetText("強敵襲来！！");
      break;
    default:
      SetText("クリア");
      break;
  }
  LogBanner(text_, roomLvTotal);
  // A banner that is already up has its new text by now; returning here keeps its clip from
  // starting over.
  if (shown_) return;
  shown_ = true;
  SetShown(obj, true);
  if (engine::GameObject* banner = obj.Get()) {
    if (auto* clip = banner->GetComponent<engine::ClipPlayer>()) clip->Play();
  }
  // Takes the clip's alpha at once; otherwise the banner would keep its previous alpha until the
  // next Update.
  FollowClip();
}

void UISpawnShow::Hide() {
  if (!shown_) return;
  shown_ = false;
  SetShown(obj, false);
}

void UISpawnShow::FollowClip() {
  engine::GameObject* banner = obj.Get();
  if (!shown_ || !banner) return;
  const auto* clip = banner->GetComponent<engine::ClipPlayer>();
  auto* group = banner->GetComponent<engine::CanvasGroup>();
  if (clip && group) group->alpha = clip->Alpha();
}

UIManager* UIManager::Instance() {
  return instance.Get();
}

void UIManager::SetPauseKeys(bool on) {
  pauseKeys = on;
}

bool UIManager::PauseKeys() {
  return pauseKeys;
}

void UIManager::Init() {
  // A second manager stops here, before building anything, so there is never a duplicate HUD and
  // its own references stay empty.
  if (instance) return;
  instance = engine::Ref<UIManager>(this);
  InitControls();
  auto& templates = Object().GetWorld().Get<engine::TemplateLibrary>();
  BuildHud(templates);
  BuildRuneCanvas(templates);
}

void UIManager::BuildHud(engine::TemplateLibrary& templates) {
  engine::GameObject* built =
      templates.Has(kHudTemplate) ? templates.Instantiate(kHudTemplate, &Trans()) : nullptr;
  if (!built) return;
  hud = built->Handle();
  optionModal = built->GetComponentInChildren<OptionModal>(true);
  textDamage = built->GetComponentInChildren<TextDamageManager>(true);
  engine::Transform* root = &built->Trans();
  if (engine::Transform* tip = root->Find("HudCanvas/Tips")) {
    tips.obj = tip->Object().Handle();
    tips.text = TextUnder(tip, "Text");
  }
  if (engine::Transform* banner = root->Find("HudCanvas/SpawnShow")) {
    SpawnShowRow.obj = banner->Object().Handle();
    SpawnShowRow.text = TextUnder(banner, "Text");
    SpawnShowRow.shadow = TextUnder(banner, "Shadow");
    SpawnShowRow.Prepare();
  }
}

void UIManager::BuildRuneCanvas(engine::TemplateLibrary& templates) {
  // The rune screens come with the rune manager: a scene without one (the arena) has none.
  const GameManager* gm = GameManager::Instance();
  // Tested only during Init, so the rune manager has to be in place by then; one that appears
  // later brings no rune canvas.
  if (!gm || !gm->runeManager || !templates.Has(kRuneCanvas)) return;
  engine::GameObject* canvas = templates.Instantiate(kRuneCanvas, &Trans());
  if (!canvas) return;
  runeCanvas = canvas->Handle();
  gameOverModal = canvas->GetComponentInChildren<UIGameOver>(true);
  runeModal = canvas->GetComponentInChildren<RuneModal>(true);
  runeChangeModal = canvas->GetComponentInChildren<RuneChangeModal>(true);
  runeViewInBattle = canvas->GetComponentInChildren<RuneViewInBattle>(true);
  if (UIGameOver* screen = gameOverModal.Get()) {
    screen->leaveRunEffects.Subscribe<&UIManager::OnLeaveRun>(this);
  }
}

void UIManager::ShowRuneCanvas(bool shown) {
  if (engine::GameObject* canvas = runeCanvas.Get()) canvas->SetActive(shown);
}

void UIManager::OnLeaveRun() {
  SpawnShowRow.Hide();
  // Leaving the run from the game-over screen always lets play run at full speed again.
  if (OptionModal* options = optionModal.Get()) options->Hide();
}

void UIManager::GameOver(bool isClear) {
  if (UIGameOver* screen = gameOverModal.Get()) {
    screen->Init(isClear);
    return;
  }
  Object().GetWorld().Get<engine::RunControl>().EndRun(isClear ? "won" : "lost");
}

void UIManager::Update() {
  // Runs ahead of the pause key test, so the banner fades even where pausing is switched off.
  SpawnShowRow.FollowClip();
  if (!pauseKeys) return;
  OptionModal* options = optionModal.Get();
  if (!options) return;
  const engine::Input& input = Object().GetWorld().Get<engine::Input>();
  // Escape is looked at first: if focus is lost in the same tick, only the toggle happens, and an
  // open option screen closes.
  if (input.GetKeyDown(engine::Key::kEscape)) {
    if (options->Shown()) {
      options->Hide();
    } else {
      options->Show();
    }
  } else if (input.FocusLost() && !options->Shown()) {
    options->Show();
  }
}

void UIManager::OnDestroy() {
  // Only the registered manager clears the slot; the end of a surplus one leaves the first in
  // place.
  if (instance.Raw() == this) instance = nullptr;
  HeroControls::OnDestroy();
}

}  // namespace game
