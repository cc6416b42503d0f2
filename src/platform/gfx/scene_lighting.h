#pragma once
// How a scene is lit: the direction of its sun, a fog that fades far things toward a colour,
// and a darkening of the picture's edges. The window uses the first one enabled; without one,
// the defaults below.

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace engine {

class FieldReader;

class SceneLighting : public Component {
 public:
  // Direction the light travels (normalised when used).
  glm::vec3 lightDirection{-0.4f, -1.0f, 0.5f};
  // Fog: none nearer than `fogStart` from the eye, rising to `fogMax` at `fogEnd` (world
  // units). A fog colour with alpha 0 takes the view's clear colour (the sky).
  glm::vec4 fogColor{0.0f};
  float fogStart = 30.0f;
  float fogEnd = 90.0f;
  float fogMax = 0.55f;
  // Darkening at the picture's corners, 0 none to 1 black.
  float vignette = 0.35f;

  void OnEnable() override;
  void OnDisable() override;

  // Data fields: lightDirection, fogColor, fogStart, fogEnd, fogMax, vignette.
  void Read(const FieldReader& fields);

 private:
  friend class RenderRegistry;
  int registrySlot_ = -1;
};

}  // namespace engine
