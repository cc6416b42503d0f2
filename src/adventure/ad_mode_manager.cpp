#include "adventure/ad_mode_manager.h"

namespace game {

AdModeManager* AdModeManager::Instance() {
  return dynamic_cast<AdModeManager*>(QuestState::Current());
}

}  // namespace game
