#pragma once
// Draws a primitive mesh, or a model of primitive parts, on its object with a material. The
// renderer points at a shared (library) material until game code asks for its own instance
// through Material(); from then on it draws with the instance until RestoreSharedMaterial().

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "platform/gfx/material.h"
#include "platform/scene/component.h"

namespace engine {

class FieldReader;
struct Model;
struct AnimClip;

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

// Reads "mesh", "size", "radius", "height" and "offset" into `out` (fields absent keep their
// values); fails on an unknown shape or a negative size.
void ReadMeshDesc(const FieldReader& fields, MeshDesc& out);

// The window's bookkeeping for posing a model: the clip it showed last, the one it fades from,
// and the hit recoil. Written only by the window; headless it stays as it is.
struct ModelPose {
  const AnimClip* clip = nullptr;
  uint32_t entries = 0;
  double time = 0.0;
  bool loop = false;
  const AnimClip* fromClip = nullptr;
  double fromTime = 0.0;
  bool fromLoop = false;
  double blendStart = -1.0;   // game time the fade began; < 0 none
  double recoilStart = -1.0;  // game time of the last hit flash seen; < 0 none
  bool flashing = false;
};

class MeshRenderer : public Component {
 public:
  MeshRenderer();

  MeshDesc mesh;
  // When set, the model's parts are drawn in place of `mesh`, posed by the animator on this
  // object or its nearest parent. The material then gives the tint of every part (rim colour,
  // rim size, rim switch; its alpha multiplies theirs), the parts their own base colours.
  std::shared_ptr<const Model> model;
  // Blob shadow drawn on the ground (y = 0) under the object.
  bool castShadow = true;
  // Presentation over the time since the object was last enabled (drawing only; the object's
  // placement is never changed): the drawn size grows from `growFrom` times full size over
  // `growTime` seconds; after `fadeDelay` seconds the drawn alpha falls to 0 over `fadeTime`;
  // `pulse` swells the drawn size by that fraction and back once every `pulsePeriod` seconds.
  float growFrom = 1.0f;
  float growTime = 0.0f;
  float fadeDelay = 0.0f;
  float fadeTime = 0.0f;
  float pulse = 0.0f;
  float pulsePeriod = 1.0f;

  // The material shared with other renderers (never null).
  const MaterialPtr& SharedMaterial() const { return shared_; }
  void SetSharedMaterial(MaterialPtr material);
  // This renderer's own instance, a copy of the shared material made on first use. Writes to
  // it change this renderer only. The pointer stays valid while anyone holds it.
  const MaterialPtr& Material();
  bool HasInstance() const { return useInstance_; }
  // Drops the instance; the renderer draws with the shared material again. The instance's
  // storage is kept for the next Material() when no one else holds it.
  void RestoreSharedMaterial() { useInstance_ = false; }
  // Makes the instance's storage ready without drawing with it, so that a later first
  // Material() allocates nothing (for pieces that are tinted or faded in play: done at load).
  void PrepareInstance();
  // What is drawn: the instance when there is one, else the shared material.
  const engine::Material& DrawnMaterial() const { return useInstance_ ? *instance_ : *shared_; }

  // Game time (scaled seconds) when the renderer was last enabled.
  double EnabledAt() const { return enabledAt_; }
  ModelPose& Pose() { return pose_; }

  // Data fields: "mesh" (box|sphere|capsule|cylinder|cone|plane|quad), "size", "radius",
  // "height", "offset", "model" (a library model's name), "castShadow", "growFrom",
  // "growTime", "fadeDelay", "fadeTime", "pulse", "pulsePeriod", and "material" (a library
  // name or an inline record).
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  MaterialPtr shared_;
  MaterialPtr instance_;  // the instance's storage, drawn while useInstance_
  bool useInstance_ = false;
  double enabledAt_ = 0.0;
  ModelPose pose_;
  int registrySlot_ = -1;
};

}  // namespace engine
