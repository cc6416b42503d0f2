/*
 * Runs an emitter's play state and, when Simulate is called, its particles. Play only marks the
 * start and a pending burst; the next Simulate emits it, then adds particles by rate until the
 * cycle ends or loops. Particles are placed in world space when emitted, so they do not follow the
 * object afterwards.
 */
#include "platform/gfx/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/gfx/render_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace engine {

double ParticleEmitter::Now() const {
  return Object().GetWorld().Time().Now();
}

void ParticleEmitter::Play() {
  playing_ = true;
  burstDue_ = true;
  playStart_ = Now();
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  // Emit never goes beyond maxParticles, so this one reservation lasts unless the cap is raised
  // during play.
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleEmitter::Stop() {
  playing_ = false;
  burstDue_ = false;
}

void ParticleEmitter::Clear() {
  particles_.clear();
}

bool ParticleEmitter::IsAlive() const {
  if (!particles_.empty()) return true;
  if (!playing_) return false;
  if (looping) return true;
  const double elapsed = Now() - playStart_;
  // Live particles were checked above, so a simulated emitter only has its cycle left. Otherwise
  // their lifetime is added: duration 1 and lifetime 1 keep it alive for 2 seconds after Play.
  if (simulated_) return elapsed < duration;
  return elapsed < static_cast<double>(duration) + startLifetime;
}

void ParticleEmitter::OnEnable() {
  RenderRegistry::Of(*this).Add(*this);
  // Reactivating an object restarts its effect from the beginning.
  if (playOnAwake) {
    Clear();
    Play();
  }
}

void ParticleEmitter::OnDisable() {
  if (RenderRegistry* registry = RenderRegistry::Find(*this)) registry->Remove(*this);
  Stop();
  Clear();
}

void ParticleEmitter::Emit(int count, Random& rng) {
  const Transform& t = Trans();
  const glm::mat4 toWorld = t.LocalToWorld();
  const float arcRad = glm::radians(std::clamp(arc, 0.0f, 360.0f));
  // Particles beyond the cap are dropped, not owed to a later frame.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float around = rng.Range(0.0f, arcRad);
    const glm::vec3 radial(std::cos(around), 0.0f, std::sin(around));
    glm::vec3 localPos(0.0f);
    glm::vec3 localDir(0.0f, 1.0f, 0.0f);
    switch (shape) {
      case EmitterShape::kCone: {
        const float tilt = glm::radians(coneAngle) * std::sqrt(rng.Range(0.0f, 1.0f));
        localDir = glm::vec3(0.0f, std::cos(tilt), 0.0f) + radial * std::sin(tilt);
        // The square root spreads points evenly over the disc: a quarter of them fall within half
        // the radius, which holds a quarter of the area.
        localPos = radial * radius * std::sqrt(rng.Range(0.0f, 1.0f));
        break;
      }
      case EmitterShape::kSphere: {
        const float y = rng.Range(-1.0f, 1.0f);
        localDir = radial * std::sqrt(std::max(0.0f, 1.0f - y * y)) + glm::vec3(0.0f, y, 0.0f);
        localPos = localDir * radius * rng.Range(0.0f, 1.0f);
        break;
      }
      case EmitterShape::kCircle:
        localDir = radial;
        localPos = radial * radius * std::sqrt(rng.Range(0.0f, 1.0f));
        break;
    }
    Particle p;
    p.position = glm::vec3(toWorld * glm::vec4(localPos, 1.0f));
    // With w = 0 the object's position does not enter the direction, and normalising keeps its
    // scale out of the speed.
    p.velocity = glm::normalize(glm::vec3(toWorld * glm::vec4(localDir, 0.0f))) * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt, Random& rng) {
  simulated_ = true;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before anything is emitted, which frees room under the cap. New ones are
  // pushed after the ageing loop and so start at age 0.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  if (burstDue_) {
    Emit(burstCount, rng);
    burstDue_ = false;
  }
  cycleTime_ += dt;
  emitDebt_ += emissionRate * dt;
  const int due = static_cast<int>(emitDebt_);
  // The fraction is carried over so that low rates still emit: rate 25 with dt 0.05 owes 1.25,
  // emits 1 and keeps 0.25.
  emitDebt_ -= static_cast<float>(due);
  Emit(due, rng);
  if (cycleTime_ >= duration) {
    if (looping) {
      // The next cycle starts now, with its burst.
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
      Emit(burstCount, rng);
    } else {
      // Only emission ends here; live particles go on moving and ageing in later calls.
      playing_ = false;
    }
  }
}

}  // namespace engine
