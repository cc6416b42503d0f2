/*
 * Counts the lifetime down by the frame time and destroys its own object when none is left; a
 * lifetime of zero ends at the first update.
 */
#include "core/destroy_by_time.h"

#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {

void DestroyByTime::Read(const engine::FieldReader& fields) {
  fields.Read("lifetime", lifetime);
}

void DestroyByTime::Update() {
  engine::World& world = Object().GetWorld();
  lifetime -= world.Time().DeltaTime();
  if (lifetime <= 0.0f) world.Destroy(Object());
}

}  // namespace game
