// The unit's buff map: look-ups by template name and the taking of new buffs from the pool.

#include <set>
#include <string>

#include "buffs/buff_base.h"
#include "core/pool_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {

std::string_view KeptName(std::string_view name) {
  // Never freed: views into it outlive every world, up to the end of the program.
  static auto* const names = new std::set<std::string, std::less<>>;
  auto it = names->find(name);
  if (it == names->end()) it = names->emplace(name).first;
  return *it;
}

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
  BuffDic[templateName] = engine::Ref<BuffBase>(buff);
  return buff;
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
