#include "buffs/buff_base.h"

#include "core/pool_manager.h"
#include "platform/scene/game_object.h"

namespace game {

void BuffBase::ExitByPool() {
  CancelInvoke();
  Object().SetActive(false);
  PoolManager::Instance().PushObj(Trans());
}

}  // namespace game
