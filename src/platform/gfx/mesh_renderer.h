#pragma once
// Draws a primitive mesh on its object with a material. The renderer points at a shared
// (library) material until game code asks for its own instance through Material(); from then on
// it draws with the instance until RestoreSharedMaterial().

#include <glm/glm.hpp>

#include "platform/gfx/material.h"
#include "platform/scene/component.h"

namespace engine {

class FieldReader;

enum class MeshShape { kBox, kSphere, kCapsule, kCylinder, kCone, kPlane, kQuad };

// A generated mesh in the object's local space. Boxes use `size`; spheres `radius`; capsules,
// cylinders and cones `radius` and `height` (along local y); planes `size.x` by `size.z` on
// the x-z plane facing up; quads `size.x` by `size.y` on the x-y plane facing -z.
struct MeshDesc {
  MeshShape shape = MeshShape::kBox;
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  glm::vec3 offset{0.0f};  // local centre of the mesh
};

class MeshRenderer : public Component {
 public:
  MeshRenderer();

  MeshDesc mesh;
  // Blob shadow drawn on the ground (y = 0) under the object.
  bool castShadow = true;

  // The material shared with other renderers (never null).
  const MaterialPtr& SharedMaterial() const { return shared_; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own instance, a copy of the shared material made on first use. Writes to
  // it change this renderer only. The pointer stays valid while anyone holds it.
  const MaterialPtr& Material();
  bool HasInstance() const { return instance_ != nullptr; }
  // Drops the instance; the renderer draws with the shared material again.
  void RestoreSharedMaterial() { instance_.reset(); }
  // What is drawn: the instance when there is one, else the shared material.
  const engine::Material& DrawnMaterial() const { return instance_ ? *instance_ : *shared_; }

  // Data fields: "mesh" (box|sphere|capsule|cylinder|cone|plane|quad), "size", "radius",
  // "height", "offset", "castShadow", and "material" (a library name or an inline record).
  void Read(const FieldReader& fields);

 private:
  MaterialPtr shared_;
  MaterialPtr instance_;
};

}  // namespace engine
