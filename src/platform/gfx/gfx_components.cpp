// Reading the render-side components from data records.

#include "platform/gfx/gfx_components.h"

#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/gfx/area_decal.h"
#include "platform/gfx/material_library.h"
#include "platform/gfx/mesh_renderer.h"
#include "platform/gfx/model.h"
#include "platform/gfx/particle_emitter.h"
#include "platform/gfx/scene_lighting.h"
#include "platform/gfx/trail_renderer.h"

namespace engine {

// Each field is read straight into `out`, so the values already there serve as defaults, and the
// checks run on the merged result. Sizes of exactly 0 pass. MeshRenderer::Read and
// ModelLibrary::Parse both use this, so a change here alters renderer records and model parts
// alike.
void ReadMeshDesc(const FieldReader& fields, MeshDesc& out) {
  int shape = static_cast<int>(out.shape);
  // The index in this list becomes the enum value, so the order must match MeshShape: "capsule" is
  // index 2, the value of kCapsule. A shape added to one must be added at the same place in the
  // other.
  fields.ReadChoice("mesh", {"box", "sphere", "capsule", "cylinder", "cone", "plane", "quad"},
                    shape);
  out.shape = static_cast<MeshShape>(shape);
  fields.Read("size", out.size);
  fields.Read("radius", out.radius);
  fields.Read("height", out.height);
  fields.Read("offset", out.offset);
  if (out.radius < 0.0f) fields.Fail("radius", "must not be negative");
  if (out.height < 0.0f) fields.Fail("height", "must not be negative");
  if (out.size.x < 0.0f || out.size.y < 0.0f || out.size.z < 0.0f) {
    fields.Fail("size", "must not be negative");
  }
}

// The models and materials named here are looked up at once, so both libraries must be filled
// before renderer records are read. The renderer then keeps the pointer: replacing a library entry
// later does not change what it draws.
void MeshRenderer::Read(const FieldReader& fields) {
  ReadMeshDesc(fields, mesh);
  fields.Read("castShadow", castShadow);
  fields.Read("growFrom", growFrom);
  fields.Read("growTime", growTime);
  fields.Read("fadeDelay", fadeDelay);
  fields.Read("fadeTime", fadeTime);
  fields.Read("pulse", pulse);
  fields.Read("pulsePeriod", pulsePeriod);
  if (growFrom < 0.0f) fields.Fail("growFrom", "must not be negative");
  if (growTime < 0.0f) fields.Fail("growTime", "must not be negative");
  if (fadeDelay < 0.0f) fields.Fail("fadeDelay", "must not be negative");
  if (fadeTime < 0.0f) fields.Fail("fadeTime", "must not be negative");
  // Strict, unlike the checks above: a period of 0 is refused even when `pulse` is 0 and nothing
  // swells.
  if (pulsePeriod <= 0.0f) fields.Fail("pulsePeriod", "must be positive");
  if (fields.Has("model")) {
    std::string name;
    fields.Read("model", name);
    model = ModelLibrary::Instance().Find(name);
    if (!model) fields.Fail("model", "no model named \"" + name + "\"");
  }

  // Without the field the current material stays, which for a new renderer is the default one from
  // the constructor.
  if (!fields.Has("material")) return;
  // The field may be a string or an object, so its raw JSON value is examined before choosing how
  // to read it.
  const auto& value = fields.Record()["material"];
  if (value.is_string()) {
    const std::string name = value.get<std::string>();
    MaterialPtr found = MaterialLibrary::Instance().Find(name);
    if (!found) fields.Fail("material", "no material named \"" + name + "\"");
    // This points at the library's own object, so a write to that material shows on every renderer
    // sharing it.
    SetSharedMaterial(std::move(found));
  } else if (value.is_object()) {
    // An inline record starts from the Material defaults, not from the renderer's present
    // material, and is not added to the library. The type is qualified because plain `Material`
    // names the method inside this class.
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
  // The order must match EmitterShape, as the index is cast back to the enum: "circle" is index 2,
  // kCircle.
  fields.ReadChoice("shape", {"cone", "sphere", "circle"}, s);
  shape = static_cast<EmitterShape>(s);
  fields.Read("coneAngle", coneAngle);
  fields.Read("radius", radius);
  fields.Read("arc", arc);
  // 0 is accepted and gives an emitter that plays but never holds a particle, since Emit stops at
  // this cap.
  if (maxParticles < 0) fields.Fail("maxParticles", "must not be negative");
  if (burstCount < 0) fields.Fail("burstCount", "must not be negative");
  if (startLifetime <= 0.0f) fields.Fail("startLifetime", "must be positive");
  // Simulate ends or wraps a cycle by comparing its time with `duration`, so a cycle needs some
  // length.
  if (duration <= 0.0f) fields.Fail("duration", "must be positive");
  if (arc < 0.0f || arc > 360.0f) fields.Fail("arc", "must be within 0..360 degrees");
}

void TrailRenderer::Read(const FieldReader& fields) {
  fields.Read("time", time);
  fields.Read("startWidth", startWidth);
  fields.Read("endWidth", endWidth);
  fields.Read("startColor", startColor);
  fields.Read("endColor", endColor);
  fields.Read("minDistance", minDistance);
  fields.Read("maxPoints", maxPoints);
  fields.Read("emitterColor", emitterColor);
  if (time <= 0.0f) fields.Fail("time", "must be positive");
  if (startWidth < 0.0f) fields.Fail("startWidth", "must not be negative");
  if (endWidth < 0.0f) fields.Fail("endWidth", "must not be negative");
  if (minDistance < 0.0f) fields.Fail("minDistance", "must not be negative");
  // Two points are the fewest that can form a segment of a trail.
  if (maxPoints < 2 || maxPoints > 256) fields.Fail("maxPoints", "must be 2 to 256");
}

void AreaDecal::Read(const FieldReader& fields) {
  int s = static_cast<int>(shape);
  // The order must match DecalShape: index 0 is kCircle, index 1 is kBox.
  fields.ReadChoice("shape", {"circle", "box"}, s);
  shape = static_cast<DecalShape>(s);
  fields.Read("radius", radius);
  fields.Read("size", size);
  fields.Read("offset", offset);
  fields.Read("innerRadius", innerRadius);
  fields.Read("color", color);
  fields.Read("rimWidth", rimWidth);
  fields.Read("openTime", openTime);
  fields.Read("emitterColor", emitterColor);
  if (radius < 0.0f) fields.Fail("radius", "must not be negative");
  // `size` has two components, and its y is the extent along local z, not a height.
  if (size.x < 0.0f || size.y < 0.0f) fields.Fail("size", "must not be negative");
  if (innerRadius < 0.0f) fields.Fail("innerRadius", "must not be negative");
  if (rimWidth < 0.0f) fields.Fail("rimWidth", "must not be negative");
  if (openTime < 0.0f) fields.Fail("openTime", "must not be negative");
}

void SceneLighting::Read(const FieldReader& fields) {
  fields.Read("lightDirection", lightDirection);
  fields.Read("fogColor", fogColor);
  fields.Read("fogStart", fogStart);
  fields.Read("fogEnd", fogEnd);
  fields.Read("fogMax", fogMax);
  fields.Read("vignette", vignette);
  // The dot product is the squared length, so directions shorter than 0.001 are refused: (0,
  // 0.0005, 0) gives 2.5e-7, below 1e-6. A longer vector is stored as read, without being
  // normalised.
  if (glm::dot(lightDirection, lightDirection) < 1e-6f) {
    fields.Fail("lightDirection", "must not be zero");
  }
  // The check uses the merged values, so a record that sets only fogStart can fail here when it
  // reaches the fogEnd already in place. Equal values fail too, as the fog range would have no
  // width.
  if (fogEnd <= fogStart) fields.Fail("fogEnd", "must lie beyond fogStart");
  if (fogMax < 0.0f || fogMax > 1.0f) fields.Fail("fogMax", "must be within 0..1");
  if (vignette < 0.0f || vignette > 1.0f) fields.Fail("vignette", "must be within 0..1");
}

// The string is the name the type is registered under, kept separately from the C++ class name:
// renaming a class does not rename its entry.
void RegisterGfxComponents(ComponentRegistry& registry) {
  registry.Register<MeshRenderer>("MeshRenderer");
  registry.Register<ParticleEmitter>("ParticleEmitter");
  registry.Register<TrailRenderer>("TrailRenderer");
  registry.Register<AreaDecal>("AreaDecal");
  registry.Register<SceneLighting>("SceneLighting");
}

}  // namespace engine
