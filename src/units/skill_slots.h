#pragma once
// The animator names of each skill slot: the state (and trigger) of its cast and the parameters
// S + "Run", S + "Loop", S + "Keep" and S + "Speed". Kept as constants so that casting builds
// no text.

#include <string_view>

#include "core/enums/skill_kinds.h"

namespace game {

struct SlotNames {
  std::string_view state, run, loop, keep, speed;
};

inline const SlotNames& SlotNamesOf(SkillAni slot) {
  static const SlotNames kNames[] = {
      {"passive", "passiveRun", "passiveLoop", "passiveKeep", "passiveSpeed"},
      {"attack", "attackRun", "attackLoop", "attackKeep", "attackSpeed"},
      {"skill", "skillRun", "skillLoop", "skillKeep", "skillSpeed"},
      {"ultimate", "ultimateRun", "ultimateLoop", "ultimateKeep", "ultimateSpeed"},
      {"item", "itemRun", "itemLoop", "itemKeep", "itemSpeed"},
  };
  const auto index = static_cast<unsigned>(slot);
  return kNames[index < 5 ? index : 0];
}

}  // namespace game
