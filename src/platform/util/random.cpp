/*
 * Every draw comes from NextU64, which advances the four-word state, so the order and number of
 * draws decide all later results.
 */
#include "platform/util/random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must be 1 to 63, as a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  // SplitMix advances the local `seed`, so each word differs and the state cannot be all zero,
  // from which the generator would never leave zero.
  for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**: small, fast and identical everywhere (std distributions are not).
uint64_t Random::NextU64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because the full int range gives a span of 4294967295, which overflows int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

// Draws points in the enclosing cube until one lies in the sphere, which keeps them evenly spread;
// the number of draws therefore varies.
glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::quat Random::Rotation() {
  // Shoemake's uniform random unit quaternion.
  const float u1 = Value(), u2 = Value() * 6.2831853f, u3 = Value() * 6.2831853f;
  // The squares of a and b add up to 1, which gives the quaternion unit length; normalize only
  // removes rounding error.
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return glm::normalize(
      glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace engine
