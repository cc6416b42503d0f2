// The settings file of the game manager. Reading and applying it comes with the option screen;
// until then the players' volumes keep their defaults.

#include "core/game_manager.h"

namespace game {

void GameManager::LoadPlayerDate() {}

}  // namespace game
