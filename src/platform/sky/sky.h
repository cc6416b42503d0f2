#pragma once
// Sky: the scene's sky, with a time of day from 0 (night) to 1 (day). The window renderer clears
// the background with Colour(); the lobby moves the time of day back and forth.

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace engine {

class FieldReader;
class Sky;

// The active sky of a world, for the renderer (the most recently enabled one).
class SkyRegistry : public WorldSystem {
 public:
  explicit SkyRegistry(World&) {}
  Sky* Current() const { return current_.Get(); }
  static Sky* Find(const World& world) {
    const SkyRegistry* r = world.Find<SkyRegistry>();
    return r ? r->Current() : nullptr;
  }

 private:
  friend class Sky;
  Ref<Sky> current_;
};

class Sky : public Component {
 public:
  // Clamped to 0..1.
  void SetTimeOfDay(float t);
  float TimeOfDay() const { return timeOfDay_; }
  // Night colour at 0, day colour at 1, linear between.
  glm::vec4 Colour() const { return glm::mix(nightColour, dayColour, timeOfDay_); }

  glm::vec4 dayColour{0.55f, 0.75f, 0.95f, 1.0f};
  glm::vec4 nightColour{0.04f, 0.05f, 0.16f, 1.0f};

  // Data: {"type": "Sky", "timeOfDay": 0.5, "dayColour": [r, g, b], "nightColour": [r, g, b]}.
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float timeOfDay_ = 1.0f;
};

void RegisterSkyComponents(class ComponentRegistry& registry);

}  // namespace engine
