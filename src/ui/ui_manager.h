#pragma once
// UIManager: the screen overlay of play. It holds the game's screens and controls for the rest
// of the game (tip line, room banner, option screen, the floating texts' canvas; the rune and
// game-over screens; the hero's controls), builds the HUD (template "Hud") and the rune canvas
// (template "RuneCanvas"; only beside a rune manager, so the arena has none) under its own
// object at start-up, so both survive scene loads with it, and opens the option screen as a
// pause when the window asks for one (Escape, focus loss). The hero's controls (skill buttons,
// auto toggles, stick) are its HeroControls part.

#include <string>
#include <string_view>

#include "control/hero_controls.h"

namespace engine {
class CanvasGroup;
class ClipPlayer;
class FieldReader;
class TemplateLibrary;
class Text;
}  // namespace engine

namespace game {

class OptionModal;
class RuneChangeModal;
class RuneModal;
class RuneViewInBattle;
class TextDamageManager;
class UIGameOver;

// The tip line: hints in the lobby, the map's name in the adventure.
class UITips {
 public:
  static constexpr std::string_view kDefaultTip =
      "光る者が召喚を待っておる。\nその者たちへタッチを...";

  engine::Ref<engine::Text> text;
  engine::ObjectHandle obj;  // shown and hidden

  // Sets the text (the default tip when `str` is empty) and shows the line if it is hidden.
  void Show(std::string_view str = {});
  // Hides the line if it is shown.
  void Hide();
  bool Shown() const { return shown_; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool shown_ = false;
};

// The room banner shown between rooms, by the number of rooms entered in the run.
class UISpawnShow {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> shadow;  // may be absent
  engine::ObjectHandle obj;

  // The banner after `roomLvTotal` rooms: none after 0, 4, 8, 12, 16 and 20 (nothing changes),
  // "ラストバトル！！" after 23, "強敵襲来！！" after 3, 7, 11, 15 and 19, "クリア" otherwise.
  // A hidden banner is shown (and plays its clip); a shown one only changes its text.
  void Show(int roomLvTotal);
  void Hide();
  bool Shown() const { return shown_; }
  const std::string& Text() const { return text_; }
  // The banner's fade follows its clip.
  void FollowClip();
  // Room for the longest banner in its texts, made when the banner is built.
  void Prepare();

 private:
  static constexpr size_t kTextRoom = 64;  // bytes: every banner fits
  void SetText(std::string_view str);
  std::string text_;
  bool shown_ = false;
};

class UIManager : public HeroControls {
 public:
  UIManager() : HeroControls(engine::kTickUpdate) {}

  static UIManager* Instance();
  static constexpr const char* kHudTemplate = "Hud";

  engine::Ref<OptionModal> optionModal;
  UITips tips;
  UISpawnShow SpawnShowRow;
  engine::Ref<TextDamageManager> textDamage;  // the floating texts' manager, on the HUD canvas
  engine::ObjectHandle hud;                   // the HUD built from kHudTemplate
  engine::Ref<UIGameOver> gameOverModal;
  engine::Ref<RuneModal> runeModal;  // also holds the rune bar
  engine::Ref<RuneChangeModal> runeChangeModal;
  engine::Ref<RuneViewInBattle> runeViewInBattle;

  // Once at start-up: becomes the Instance unless one is set already, starts the stick and
  // builds the HUD and the rune canvas.
  void Init();
  // Shows or hides every rune screen at once (the arena plays without runes).
  void ShowRuneCanvas(bool shown);
  // The end of a run: the game-over screen for a won (isClear) or lost run, which ends the run
  // when the player leaves it; without the screen the run ends at once, "won" or "lost".
  void GameOver(bool isClear);

  // Whether Escape and the loss of the window's focus open the option screen. The window front
  // end switches it on; headless runs never pause.
  static void SetPauseKeys(bool on);
  static bool PauseKeys();

  // Escape opens the option screen or closes it again; focus loss opens it.
  void Update() override;
  void OnDestroy() override;
  // Data: the hero controls' node paths (HeroControls::ReadControls).
  void Read(const engine::FieldReader& fields) { ReadControls(fields); }

 private:
  void BuildHud(engine::TemplateLibrary& templates);
  void BuildRuneCanvas(engine::TemplateLibrary& templates);
  // Leaving a run from the game-over screen hides the room banner and the option screen.
  void OnLeaveRun();
  engine::ObjectHandle runeCanvas;
};

}  // namespace game
