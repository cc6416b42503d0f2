// The data side of the physics components: reading their fields from template and scene
// records, and registering their type names.
#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/physics/physics.h"

namespace engine {

void Collider::Read(const FieldReader& fields) {
  fields.Read("center", center);
  fields.Read("isTrigger", isTrigger);
  // A record without "enabled" leaves the current state alone. The value goes through a local and
  // SetEnabled, not straight into a field as center and isTrigger do.
  if (fields.Has("enabled")) {
    bool enabled = true;
    fields.Read("enabled", enabled);
    SetEnabled(enabled);
  }
}

void BoxCollider::Read(const FieldReader& fields) {
  Collider::Read(fields);
  fields.Read("size", size);
  // Negating the whole test also rejects NaN, since every comparison with NaN is false; `size.x <
  // 0` would let it through. Zero is allowed, so a flat box is valid.
  if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
    fields.Fail("size", "expected 3 numbers of at least 0");
  }
}

void SphereCollider::Read(const FieldReader& fields) {
  Collider::Read(fields);
  fields.Read("radius", radius);
  if (!(radius >= 0.0f)) fields.Fail("radius", "expected a number of at least 0");
}

void CapsuleCollider::Read(const FieldReader& fields) {
  Collider::Read(fields);
  fields.Read("radius", radius);
  fields.Read("height", height);
  fields.Read("direction", direction);
  // Same negated form as for the box size, so NaN fails too. direction is compared directly
  // because it is a whole-number axis index.
  if (!(radius >= 0.0f)) fields.Fail("radius", "expected a number of at least 0");
  if (!(height >= 0.0f)) fields.Fail("height", "expected a number of at least 0");
  if (direction < 0 || direction > 2) fields.Fail("direction", "expected 0 (x), 1 (y) or 2 (z)");
}

void Rigidbody::Read(const FieldReader& fields) {
  fields.Read("velocity", velocity);
  fields.Read("useGravity", useGravity);
  fields.Read("isKinematic", isKinematic);
  // Leaving the field out keeps the present mask, whereas an empty list clears it to 0.
  if (!fields.Has("constraints")) return;
  std::vector<std::string> names;
  fields.Read("constraints", names);
  // The list replaces the mask and does not add to it. Names are combined with OR, so their order
  // is irrelevant and a repeated name has no further effect.
  constraints = 0;
  for (const std::string& name : names) {
    if (name == "freezePositionX") {
      constraints |= kFreezePositionX;
    } else if (name == "freezePositionY") {
      constraints |= kFreezePositionY;
    } else if (name == "freezePositionZ") {
      constraints |= kFreezePositionZ;
    } else if (name == "freezeRotation") {
      constraints |= kFreezeRotation;
    } else {
      fields.Fail("constraints", "unknown constraint \"" + name + "\"");
    }
  }
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<SphereCollider>("SphereCollider");
  registry.Register<CapsuleCollider>("CapsuleCollider");
  registry.Register<Rigidbody>("Rigidbody");
}

}  // namespace engine
