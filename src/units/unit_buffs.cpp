// The unit's buff map: look-ups by template name and the taking of new buffs from the pool.

#include "buffs/buff_base.h"
#include "core/pool_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {

bool UnitBace::CheckBuff(std::string_view buffName) const {
  const auto entry = BuffDic.find(buffName);
  return entry != BuffDic.end() && entry->second;
}

BuffBase* UnitBace::CheckBuffToGet(std::string_view buffName) const {
  const auto entry = BuffDic.find(buffName);
  return entry != BuffDic.end() ? entry->second.Get() : nullptr;
}

BuffBase* UnitBace::CheckBuffToAdd(std::string_view templateName) {
  if (BuffBase* present = CheckBuffToGet(templateName)) return present;
  engine::Transform* node = PoolManager::Instance().GetObj(templateName);
  if (!node) return nullptr;
  BuffBase* buff = node->Object().GetComponent<BuffBase>();
  if (!buff) {
    // Not a buff template: give the copy straight back.
    node->Object().SetActive(false);
    PoolManager::Instance().PushObj(*node);
    return nullptr;
  }
  if (spareBuffEntries_.empty()) {
    BuffDic.insert_or_assign(std::string(templateName), engine::Ref<BuffBase>(buff));
    return buff;
  }
  BuffMap::node_type entry = std::move(spareBuffEntries_.back());
  spareBuffEntries_.pop_back();
  entry.key().assign(templateName);
  entry.mapped() = engine::Ref<BuffBase>(buff);
  BuffDic.insert(std::move(entry));
  return buff;
}

void UnitBace::ForgetBuff(BuffMap::iterator entry) {
  spareBuffEntries_.push_back(BuffDic.extract(entry));
  spareBuffEntries_.back().mapped() = nullptr;
}

bool UnitBace::GetCheckBuffStateToRun(std::string_view templateName, BuffState state,
                                      UnitBace* attacker) {
  BuffBase* buff = CheckBuffToGet(templateName);
  if (!buff || buff->buffState != state) return false;
  buff->BuffRun(attacker);
  return true;
}

void UnitBace::CheckBuffStateToRun(std::string_view templateName, BuffState state,
                                   UnitBace* attacker) {
  GetCheckBuffStateToRun(templateName, state, attacker);
}

}  // namespace game
