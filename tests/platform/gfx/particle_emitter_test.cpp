// Particle emitter play state, emission limits, shape arc and restart on reactivation.

#include "platform/gfx/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/data/data_error.h"
#include "platform/data/field_reader.h"
#include "platform/scene/world.h"
#include "platform/util/random.h"

namespace engine {
namespace {

// Each test gets a fresh fixture, so it starts with its own world and a random sequence from the
// same seed, 7, which keeps runs repeatable.
class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitter& Make() {
    GameObject& object = world_.CreateObject("fx");
    auto& e = object.AddComponent<ParticleEmitter>();
    // The half-second life is shorter than the 1 s cycle, so the particles of one burst are gone
    // before the next one.
    e.startLifetime = 0.5f;
    e.duration = 1.0f;
    return e;
  }
  void Simulate(ParticleEmitter& e, float seconds, float dt = 0.05f) {
    // The margin absorbs rounding in the summed t: 0.4 s at 0.05 s must give 8 steps, not a ninth
    // when the sum lands just under 0.4.
    for (float t = 0; t < seconds - 1e-4f; t += dt) e.Simulate(dt, rng_);
  }

  World world_;
  Random rng_{7};
};

TEST_F(ParticleEmitterTest, BurstAndRateNeverExceedMaxParticles) {
  ParticleEmitter& e = Make();
  e.burstCount = 50;
  e.maxParticles = 20;
  e.emissionRate = 100.0f;
  e.Play();
  e.Simulate(0.01f, rng_);
  // The burst of 50 is cut to 20. The rate would add about 40 more in the next 0.4 s, so the limit
  // has to hold for both sources.
  EXPECT_EQ(e.Particles().size(), 20u);
  Simulate(e, 0.4f);
  EXPECT_LE(e.Particles().size(), 20u);
}

TEST_F(ParticleEmitterTest, OneShotEndsAndLoopingBurstsEveryCycle) {
  ParticleEmitter& once = Make();
  once.burstCount = 5;
  once.Play();
  once.Simulate(0.01f, rng_);
  EXPECT_EQ(once.Particles().size(), 5u);
  Simulate(once, 1.2f);
  EXPECT_FALSE(once.IsAlive());
  EXPECT_TRUE(once.Particles().empty());

  ParticleEmitter& loop = Make();
  loop.burstCount = 5;
  loop.looping = true;
  loop.maxParticles = 100;
  loop.Play();
  Simulate(loop, 2.3f);  // bursts at 0, 1 and 2 s; each lives 0.5 s
  EXPECT_TRUE(loop.IsAlive());
  // At 2.3 s the bursts from 0 and 1 s ended at 0.5 and 1.5 s, which leaves the 5 particles of the
  // last one and not 15.
  EXPECT_EQ(loop.Particles().size(), 5u);
  loop.Stop();
  // Particles already out live on after Stop. The last burst has about 0.2 s left, so 0.6 s
  // outlasts it.
  Simulate(loop, 0.6f);
  EXPECT_FALSE(loop.IsAlive());
}

TEST_F(ParticleEmitterTest, ArcLimitsTheDirectionsAroundTheAxis) {
  ParticleEmitter& e = Make();
  e.shape = EmitterShape::kCircle;
  e.arc = 90.0f;  // from local +x towards local +z
  e.burstCount = 200;
  e.maxParticles = 200;
  e.Play();
  e.Simulate(0.001f, rng_);
  ASSERT_EQ(e.Particles().size(), 200u);
  for (const Particle& p : e.Particles()) {
    EXPECT_GE(p.velocity.x, -1e-4f);
    EXPECT_GE(p.velocity.z, -1e-4f);
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(p.velocity), e.startSpeed, 1e-3f);
  }
}

TEST_F(ParticleEmitterTest, ReactivationRestartsAndHeadlessLifeFollowsTime) {
  ParticleEmitter& e = Make();
  e.burstCount = 3;
  e.startColor = {1, 0, 0, 1};
  // Created active: it plays at once. Without a simulation, its life follows the clock.
  EXPECT_TRUE(e.IsAlive());
  for (int i = 0; i < 80; ++i) world_.Frame(0.02f);  // 1.6 s > duration + lifetime
  EXPECT_FALSE(e.IsAlive());

  // Switching the object off ends play, and switching it on starts a new run without a call to
  // Play(), so the next step emits the burst of 3 again.
  e.Object().SetActive(false);
  EXPECT_FALSE(e.IsPlaying());
  e.Object().SetActive(true);
  EXPECT_TRUE(e.IsAlive());
  e.Simulate(0.01f, rng_);
  ASSERT_EQ(e.Particles().size(), 3u);
  EXPECT_EQ(e.Particles()[0].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(ParticleEmitterTest, ReadsSettingsAndRejectsBadOnes) {
  ParticleEmitter& e = Make();
  nlohmann::json record = nlohmann::json::parse(
      R"({"startColor": [0, 0, 1], "maxParticles": 8, "burstCount": 4, "looping": true,
          "shape": "sphere", "arc": 180})");
  e.Read(FieldReader(record, "Spark.json", "ParticleEmitter", nullptr));
  // The record gives three colour components, and alpha is filled in as 1.
  EXPECT_EQ(e.startColor, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(e.maxParticles, 8);
  EXPECT_EQ(e.shape, EmitterShape::kSphere);
  EXPECT_FLOAT_EQ(e.arc, 180.0f);

  for (const char* bad : {R"({"arc": 400})", R"({"maxParticles": -1})", R"({"shape": "box"})",
                          R"({"startLifetime": 0})"}) {
    // Each record has a single field, so a throw can only come from that value.
    nlohmann::json broken = nlohmann::json::parse(bad);
    EXPECT_THROW(e.Read(FieldReader(broken, "Spark.json", "ParticleEmitter", nullptr)), DataError)
        << bad;
  }
}

}  // namespace
}  // namespace engine
