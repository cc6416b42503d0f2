#pragma once
// The shape of an area effect shown flat on the ground: a disc or a box, with a bright rim, a
// softer fill and optionally a hole around the object's own origin (areas that spare those
// close to their caster). Placed in the object's space: its position, turn about y and scale
// (a growing field grows its decal). The window draws it over the ground, blended, under the
// units; headless nothing is drawn.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace engine {

class FieldReader;

enum class DecalShape { kCircle, kBox };

class AreaDecal : public Component {
 public:
  DecalShape shape = DecalShape::kCircle;
  float radius = 1.0f;         // circle, world units at scale 1
  glm::vec2 size{2.0f, 2.0f};  // box, local x by local z
  glm::vec3 offset{0.0f};      // centre of the shape in the object's space
  float innerRadius = 0.0f;    // hole around the object's origin (not the shape's centre)
  glm::vec4 color{1.0f, 0.4f, 0.2f, 0.5f};  // rim colour; the fill is a fainter copy
  float rimWidth = 0.15f;                   // of the rim, world units
  // Seconds over which the decal opens from its centre when the object is enabled.
  float openTime = 0.15f;
  // Takes the colour's red, green and blue from the start colour of the particle emitter on the
  // object (or below it) when it has one, so the decal follows a recoloured effect.
  bool emitterColor = false;

  double EnabledAt() const { return enabledAt_; }

  void OnEnable() override;
  void OnDisable() override;

  // Data fields: shape (circle|box), radius, size, offset, innerRadius, color, rimWidth,
  // openTime, emitterColor.
  void Read(const FieldReader& fields);

 private:
  friend class RenderRegistry;
  double enabledAt_ = 0.0;
  int registrySlot_ = -1;
};

}  // namespace engine
