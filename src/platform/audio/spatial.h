#pragma once
// Placing a sound between two ears: equal-power stereo panning by the side the source lies on
// and inverse-distance attenuation, blended with flat playback by the spatial blend.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/glm.hpp>

namespace engine {

struct StereoGains {
  float left = 1.0f;
  float right = 1.0f;
};

// Full level up to this distance from the listener (world units), falling as 1/d beyond it and
// silent past the maximum. The game's camera looks at the hero from about 10 units away.
inline constexpr float kAudioMinDistance = 10.0f;
inline constexpr float kAudioMaxDistance = 80.0f;

inline StereoGains ComputeStereo(const glm::vec3& listener, const glm::vec3& listenerRight,
                                 const glm::vec3& source, float spatialBlend, float volume) {
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  const glm::vec3 offset = source - listener;
  const float distance = glm::length(offset);
  float attenuation = 1.0f;
  if (distance >= kAudioMaxDistance) {
    attenuation = 0.0f;
  } else if (distance > kAudioMinDistance) {
    attenuation = kAudioMinDistance / distance;
  }
  float pan = 0.0f;  // -1 left .. 1 right
  const float rightLength = glm::length(listenerRight);
  if (distance > 1e-4f && rightLength > 1e-4f) {
    pan = std::clamp(glm::dot(offset / distance, listenerRight / rightLength), -1.0f, 1.0f);
  }
  const float angle = (pan + 1.0f) * static_cast<float>(std::numbers::pi) / 4.0f;
  // Equal power, scaled so a centred source plays at full level on both sides.
  const float placedLeft = std::min(1.0f, std::cos(angle) * std::numbers::sqrt2_v<float>);
  const float placedRight = std::min(1.0f, std::sin(angle) * std::numbers::sqrt2_v<float>);
  const float v = std::clamp(volume, 0.0f, 1.0f);
  return {v * ((1.0f - blend) + blend * attenuation * placedLeft),
          v * ((1.0f - blend) + blend * attenuation * placedRight)};
}

}  // namespace engine
