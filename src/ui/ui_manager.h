#pragma once
// UIManager: the screen overlay of play (stick, tips, banners, the rune screens and the
// game-over screen). The tip line and the room banner keep their text and whether they are
// shown; the screens draw them. Its Init builds the rune canvas (template "RuneCanvas") under its
// own object, which survives scene loads with it, and keeps the screens the rest of the game
// reaches through it; without a rune manager beside it (the arena) there is no rune canvas.
// The hero's controls (skill buttons, auto toggles, stick) are its HeroControls part.

#include <string>
#include <string_view>

#include "control/hero_controls.h"

namespace engine {
class FieldReader;
}

namespace game {

// The tip line: hints in the lobby, the map's name in the adventure.
class UITips {
 public:
  static constexpr std::string_view kDefaultTip =
      "光る者が召喚を待っておる。\nその者たちへタッチを...";
  // Sets the text (the default tip when `str` is empty) and shows the line.
  void Show(std::string_view str = {});
  void Hide() { shown_ = false; }
  bool Shown() const { return shown_; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool shown_ = false;
};

// The room banner shown between rooms, by the number of rooms entered so far.
class UISpawnShow {
 public:
  // The banner after `roomLvTotal` rooms: none after 0, 4, 8, 12, 16 and 20 (the text and the
  // shown state stay as they were), "ラストバトル！！" after 23, "強敵襲来！！" after 3, 7, 11,
  // 15 and 19, "クリア" otherwise.
  void Show(int roomLvTotal);
  void Hide() { shown_ = false; }
  bool Shown() const { return shown_; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool shown_ = false;
};

class RuneModal;
class RuneChangeModal;
class RuneViewInBattle;
class UIGameOver;

class UIManager : public HeroControls {
 public:
  static UIManager* Instance();

  UITips tips;
  UISpawnShow SpawnShowRow;

  engine::Ref<UIGameOver> gameOverModal;
  engine::Ref<RuneModal> runeModal;  // also holds the rune bar
  engine::Ref<RuneChangeModal> runeChangeModal;
  engine::Ref<RuneViewInBattle> runeViewInBattle;

  // Becomes the Instance unless one is set already, starts the stick and builds the rune
  // canvas.
  void Init();
  // Shows or hides every rune screen at once (the arena plays without runes).
  void ShowRuneCanvas(bool shown);
  // The end of a run: the game-over screen for a won (isClear) or lost run, which ends the run
  // when the player leaves it; without the screen the run ends at once, "won" or "lost".
  void GameOver(bool isClear);

  void OnDestroy() override;
  // Data: the hero controls' node paths (HeroControls::ReadControls).
  void Read(const engine::FieldReader& fields) { ReadControls(fields); }

 private:
  // Leaving a run from the game-over screen hides the room banner.
  void OnLeaveRun() { SpawnShowRow.Hide(); }
  engine::ObjectHandle runeCanvas;
};

}  // namespace game
