#pragma once
// UIManager: the screen overlay of play (stick, tips, banners, the game-over screen). The tip
// line and the room banner keep their text and whether they are shown; the screens draw them.

#include <string>
#include <string_view>

#include "platform/scene/component.h"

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

class UIManager : public engine::Behaviour {
 public:
  static UIManager* Instance();

  UITips tips;
  UISpawnShow SpawnShowRow;

  // Becomes the Instance unless one is set already.
  void Init();
  // The end of a run. Until the game-over screen exists this ends the run at once: "won" when
  // `isClear`, else "lost".
  void GameOver(bool isClear);

  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
