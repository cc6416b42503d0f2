// The unit's buff map: look-ups by template name and the taking of new buffs from the pool.

#include <set>
#include <string>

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

UnitBuff* UnitBace::FindBuff(std::string_view buffName) const {
  const auto entry = BuffDic.find(buffName);
  return entry != BuffDic.end() ? entry->second.Base() : nullptr;
}

UnitBuff* UnitBace::AddBuff(std::string_view templateName) {
  if (UnitBuff* present = FindBuff(templateName)) return present;
  engine::Transform* node = PoolManager::Instance().GetObj(templateName);
  if (!node) return nullptr;
  UnitBuff* buff = node->Object().GetComponent<UnitBuff>();
  if (!buff) {
    // Not a buff template: give the copy straight back.
    node->Object().SetActive(false);
    PoolManager::Instance().PushObj(*node);
    return nullptr;
  }
  BuffDic[templateName].SetBase(buff);
  return buff;
}

bool UnitBace::GetCheckBuffStateToRun(std::string_view templateName, BuffState state,
                                      UnitBace* attacker) {
  UnitBuff* buff = FindBuff(templateName);
  if (!buff || buff->buffState != state) return false;
  buff->BuffRun(attacker);
  return true;
}

void UnitBace::CheckBuffStateToRun(std::string_view templateName, BuffState state,
                                   UnitBace* attacker) {
  GetCheckBuffStateToRun(templateName, state, attacker);
}

}  // namespace game
