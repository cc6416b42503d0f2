#pragma once
// A particle emitter: its settings, play state and (when a front end simulates it) its live
// particles. The headless game only plays, stops and asks IsAlive, which then follows the
// emitter's timing; the window calls Simulate once per frame and draws the particles.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

class FieldReader;
class Random;

enum class EmitterShape { kCone, kSphere, kCircle };

struct Particle {
  glm::vec3 position{0.0f};  // world
  glm::vec3 velocity{0.0f};  // world units per second
  glm::vec4 color{1.0f};
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleEmitter : public Component {
 public:
  // Settings. Times in seconds, sizes in world units, angles in degrees.
  glm::vec4 startColor{1.0f};
  float startSize = 0.3f;
  float startSpeed = 2.0f;
  float startLifetime = 1.0f;
  float duration = 1.0f;  // one emission cycle
  bool looping = false;
  bool playOnAwake = true;  // play each time the object becomes active
  int maxParticles = 100;
  int burstCount = 0;         // particles emitted at the start of every cycle
  float emissionRate = 0.0f;  // particles per second during the cycle
  float gravity = 0.0f;       // downward acceleration, units/s^2
  // Emission shape in the object's local space. The cone opens around local +y with half
  // angle `coneAngle`; the circle lies on the local x-z plane; the arc (0..360) limits the
  // directions around local y, measured from local +x.
  EmitterShape shape = EmitterShape::kCone;
  float coneAngle = 25.0f;
  float radius = 0.5f;
  float arc = 360.0f;

  // Starts a new cycle from time 0 (live particles are kept). Clear removes them.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  void Clear();
  bool IsPlaying() const { return playing_; }
  // Emitting, or particles still alive. Without a simulation the live particles are judged by
  // time: the cycle plus one particle lifetime after the last play.
  bool IsAlive() const;

  // Advances the simulation by `dt` seconds: emits, moves, ages and removes particles. Never
  // holds more than maxParticles. Reserves its buffer once per Play.
  void Simulate(float dt, Random& rng);
  const std::vector<Particle>& Particles() const { return particles_; }
  bool Simulated() const { return simulated_; }

  void OnEnable() override;
  void OnDisable() override;

  // Data fields: startColor, startSize, startSpeed, startLifetime, duration, looping,
  // playOnAwake, maxParticles, burstCount, emissionRate, gravity, shape (cone|sphere|circle),
  // coneAngle, radius, arc.
  void Read(const FieldReader& fields);

 private:
  friend class RenderRegistry;
  void Emit(int count, Random& rng);
  double Now() const;

  std::vector<Particle> particles_;
  double playStart_ = 0.0;  // game time of the last Play
  float cycleTime_ = 0.0f;  // simulated time into the current cycle
  float emitDebt_ = 0.0f;   // fractional particles owed by the emission rate
  bool playing_ = false;
  bool burstDue_ = false;
  bool simulated_ = false;
  int registrySlot_ = -1;
};

}  // namespace engine
