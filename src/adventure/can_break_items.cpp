#include "adventure/can_break_items.h"

#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {
namespace {
constexpr int kPropLayer = 10;
}

void CanBreakItems::Awake() {
  Object().SetLayer(kPropLayer);
  Object().SetTag("canBreakObj");
  hp = maxhp;
}

void CanBreakItems::TakeDamage(int damage, engine::Transform* /*tarTrs*/) {
  if (hp <= 0) return;
  hp -= damage;
  if (hp > 0) return;
  engine::Transform* parent = Trans().Parent();
  Object().GetWorld().Destroy(parent ? parent->Object() : Object());
}

void CanBreakItems::Read(const engine::FieldReader& fields) {
  fields.Read("maxhp", maxhp);
  if (maxhp < 1) fields.Fail("maxhp", "must be at least 1");
}

}  // namespace game
