// Reading the render-side components from data records.

#include "platform/gfx/gfx_components.h"

#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/gfx/material_library.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/particle_emitter.h"

namespace engine {

void MeshRenderer::Read(const FieldReader& fields) {
  int shape = static_cast<int>(mesh.shape);
  fields.ReadChoice("mesh", {"box", "sphere", "capsule", "cylinder", "cone", "plane", "quad"},
                    shape);
  mesh.shape = static_cast<MeshShape>(shape);
  fields.Read("size", mesh.size);
  fields.Read("radius", mesh.radius);
  fields.Read("height", mesh.height);
  fields.Read("offset", mesh.offset);
  fields.Read("castShadow", castShadow);
  if (mesh.radius < 0.0f) fields.Fail("radius", "must not be negative");
  if (mesh.height < 0.0f) fields.Fail("height", "must not be negative");

  if (!fields.Has("material")) return;
  const auto& value = fields.Record()["material"];
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    MaterialPtr found = MaterialLibrary::Instance().Find(name);
    if (!found) fields.Fail("material", "no material named \"" + name + "\"");
    SetSharedMaterial(std::move(found));
  } else if (value.is_object()) {
    auto inline_material = std::make_shared<engine::Material>();
    inline_material->name = Object().Name();
    FieldReader sub(value, fields.File(), "material", nullptr);
    MaterialLibrary::ReadMaterial(sub, *inline_material);
    SetSharedMaterial(std::move(inline_material));
  } else {
    fields.Fail("material", "expected a material name or record");
  }
}

void ParticleEmitter::Read(const FieldReader& fields) {
  fields.Read("startColor", startColor);
  fields.Read("startSize", startSize);
  fields.Read("startSpeed", startSpeed);
  fields.Read("startLifetime", startLifetime);
  fields.Read("duration", duration);
  fields.Read("looping", looping);
  fields.Read("playOnAwake", playOnAwake);
  fields.Read("maxParticles", maxParticles);
  fields.Read("burstCount", burstCount);
  fields.Read("emissionRate", emissionRate);
  fields.Read("gravity", gravity);
  int s = static_cast<int>(shape);
  fields.ReadChoice("shape", {"cone", "sphere", "circle"}, s);
  shape = static_cast<EmitterShape>(s);
  fields.Read("coneAngle", coneAngle);
  fields.Read("radius", radius);
  fields.Read("arc", arc);
  if (maxParticles < 0) fields.Fail("maxParticles", "must not be negative");
  if (burstCount < 0) fields.Fail("burstCount", "must not be negative");
  if (startLifetime <= 0.0f) fields.Fail("startLifetime", "must be positive");
  if (duration <= 0.0f) fields.Fail("duration", "must be positive");
  if (arc < 0.0f || arc > 360.0f) fields.Fail("arc", "must be within 0..360 degrees");
}

void RegisterGfxComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<ParticleEmitter>("ParticleEmitter");
}

}  // namespace engine
