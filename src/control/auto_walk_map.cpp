/*
 * Holds the one registered map, which a later registration replaces and which just that map itself
 * can clear.
 */
#include "control/auto_walk_map.h"

namespace game {
namespace {
engine::Ref<AutoWalkMap> current;
}

AutoWalkMap* AutoWalkMap::Current() {
  return current.Get();
}

void AutoWalkMap::RegisterWalkMap() {
  current = engine::Ref<AutoWalkMap>(this);
}

void AutoWalkMap::UnregisterWalkMap() {
  if (current.Raw() == this) current = nullptr;
}

}  // namespace game
