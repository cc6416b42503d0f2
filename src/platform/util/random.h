#pragma once
// The game's one seeded random generator. Integer draws exclude the upper bound; float draws
// include both bounds. The same seed gives the same sequence on every machine.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  // The seed given last (the run's seed in the event log).
  uint64_t SeedUsed() const { return seed_; }

  // Uniform in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Uniform in [min, max].
  float Range(float min, float max);
  // Uniform in [0, 1].
  float Value();
  glm::vec3 InsideUnitSphere();
  glm::vec2 InsideUnitCircle();
  glm::quat Rotation();
  uint64_t NextU64();

 private:
  uint64_t state_[4];
  uint64_t seed_ = 0;
};

}  // namespace engine
