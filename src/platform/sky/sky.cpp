/*
 * Clamps the time of day and keeps the world's registry pointing at the sky enabled last.
 */
#include "platform/sky/sky.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace engine {

void Sky::SetTimeOfDay(float t) {
  timeOfDay_ = std::clamp(t, 0.0f, 1.0f);
}

void Sky::OnEnable() {
  Object().GetWorld().Get<SkyRegistry>().current_ = this;
}

void Sky::OnDisable() {
  auto* registry = Object().GetWorld().Find<SkyRegistry>();
  // A sky replaced by a newer one must not clear its successor.
  if (registry && registry->current_.Raw() == this) registry->current_ = nullptr;
}

}  // namespace engine
