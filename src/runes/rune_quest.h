#pragma once
// RuneQuest: what the runes ask of the quest they live in. The quest manager implements it and
// registers with the rune manager while it exists; without one there is no quest.

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class RuneQuest {
 public:
  // The quest is fighting a room.
  virtual bool InBattle() const = 0;
  // The quest has ended, won or lost.
  virtual bool Over() const = 0;
  // The spawn points of the room fought in or last entered, in the room's order.
  virtual void RoomSpawnPoints(std::vector<engine::Transform*>& out) const = 0;
  // Ends the quest: won (isClear) or lost; the game-over screen follows.
  virtual void GameOver(bool isClear) = 0;

 protected:
  ~RuneQuest() = default;
};

}  // namespace game
