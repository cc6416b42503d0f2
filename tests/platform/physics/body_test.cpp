// Bodies: falling, landing with exactly one collision report, constraints, kinematic bodies,
// and the allocation-free steady-state step.
#include "physics_test_util.h"
#include "platform/util/alloc_counter.h"

namespace engine::physics_test {
namespace {

// The 150 steps of 0.02 s give the coin three seconds, so it lies at rest for a good part of the
// run. A contact reported again on each step would push the count past 1.
TEST_F(PhysicsTest, AFallingBodyLandsOnTheGroundWithOneReport) {
  GameObject& coin = Make("coin", {2, 3, 0});
  coin.AddComponent<SphereCollider>().radius = 0.25f;
  Rigidbody& body = coin.AddComponent<Rigidbody>();
  Step(150);
  EXPECT_EQ(coin.GetComponent<Recorder>()->collisions, 1);
  // A null collider stands for the ground, which has no volume of its own. `last` is written only
  // on a report, so it still holds the speed of impact although the body now rests.
  EXPECT_EQ(coin.GetComponent<Recorder>()->last.collider, nullptr);
  EXPECT_LT(coin.GetComponent<Recorder>()->last.relativeVelocity.y, -5.0f);
  EXPECT_NEAR(coin.Trans().Position().y, 0.25f, 1e-3f);
  EXPECT_EQ(coin.Trans().Position().x, 2.0f);
  EXPECT_NEAR(body.velocity.y, 0.0f, 0.5f);
}

TEST_F(PhysicsTest, AFallingBodyStopsOnASolidVolumeWithOneReportEachSide) {
  BoxCollider& table = Volume<BoxCollider>("table", {0, 2, 0}, false);
  table.size = {4, 1, 4};  // top at y = 2.5
  GameObject& coin = Make("coin", {0, 5, 0});
  coin.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  coin.AddComponent<Rigidbody>();
  Step(150);
  // Both sides hear it, the volume registered first first.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"table hit coin", "coin hit table"}));
  // Table top 2.5 plus half the coin's 0.5 edge gives 2.75.
  EXPECT_NEAR(coin.Trans().Position().y, 2.75f, 0.02f);
  const Collision& hit = coin.GetComponent<Recorder>()->last;
  // This is the coin's own report: it names the other side, and its normal points up, from the
  // table toward the coin.
  EXPECT_EQ(hit.collider, &table);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ConstraintsAndGravitySwitchShapeTheMotion) {
  GameObject& slider = Make("slider", {0, 1, 0});
  Rigidbody& body = slider.AddComponent<Rigidbody>();
  body.useGravity = false;
  body.velocity = {1, 2, 3};
  body.constraints = Rigidbody::kFreezePositionY | Rigidbody::kFreezePositionZ;
  Step(50);  // one second
  // 50 steps of 0.02 s at speed 1 cover one unit, so nothing slows the free axis.
  EXPECT_NEAR(slider.Trans().Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(slider.Trans().Position().y, 1.0f);
  EXPECT_EQ(slider.Trans().Position().z, 0.0f);
  // Freezing an axis also clears that component of the velocity field itself: {1, 2, 3} reads back
  // as {1, 0, 0}.
  EXPECT_EQ(body.velocity, glm::vec3(1, 0, 0));
}

TEST_F(PhysicsTest, KinematicBodiesStayPutAndCarryTheirVolumes) {
  GameObject& unit = Make("unit", {0, 3, 0});
  Rigidbody& body = unit.AddComponent<Rigidbody>();
  body.isKinematic = true;
  // If the step applied this velocity, ten steps would carry the unit 5 * 0.2 = 1 along x. The
  // exact position check below shows it is ignored.
  body.velocity = {5, 0, 0};
  // The part gets no Recorder, so of this pair only the wall can write to the log.
  GameObject& part = world.CreateObject("part", &unit.Trans());
  CapsuleCollider& capsule = part.AddComponent<CapsuleCollider>();
  capsule.isTrigger = true;
  Volume<BoxCollider>("wall", {0, 0, 0}, false);
  Step(10);
  EXPECT_EQ(unit.Trans().Position(), glm::vec3(0, 3, 0));
  EXPECT_EQ(capsule.AttachedBody(), &body);
  EXPECT_TRUE(log.empty());
  unit.Trans().SetPosition({0.5f, 1, 0});  // moved by game code onto the wall
  Step();
  // The unit does have a Recorder yet logs nothing: reports go to the object that holds the
  // volume, not to the one that holds its body.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"wall enter part"}));
  body.SetEnabled(false);
  EXPECT_EQ(capsule.AttachedBody(), nullptr);
}

TEST_F(PhysicsTest, VolumesOfOneBodyPairOnlyWhileTheBodyIsOff) {
  GameObject& unit = Make("unit", {0, 0, 0}, false);
  GameObject& left = world.CreateObject("left", &unit.Trans());
  left.AddComponent<Recorder>(&log);
  SphereCollider& leftVolume = left.AddComponent<SphereCollider>();
  leftVolume.isTrigger = true;
  GameObject& right = world.CreateObject("right", &unit.Trans());
  // The spheres overlap from here on and never move relative to each other. What changes the
  // reports below is only whether they share an active body.
  right.Trans().SetLocalPosition({0.5f, 0, 0});
  right.AddComponent<Recorder>(&log);
  right.AddComponent<SphereCollider>();
  // The body comes after its volumes: it takes them on as it registers.
  Rigidbody& body = unit.AddComponent<Rigidbody>();
  body.isKinematic = true;
  EXPECT_EQ(leftVolume.AttachedBody(), &body);
  Step(2);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
  body.SetEnabled(false);
  EXPECT_EQ(leftVolume.AttachedBody(), nullptr);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left enter right", "right enter left"}));
  // Sharing a body again ends the running pair, and both sides hear an exit although nothing
  // moved.
  body.SetEnabled(true);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left exit right", "right exit left"}));
}

// Moves its object back and forth along x with a period of 40 steps.
class Shuttle : public Behaviour {
 public:
  explicit Shuttle(float phase) : Behaviour(kTickFixedUpdate), phase_(phase) {}
  void FixedUpdate() override {
    // Step 10 gives t = 0.25, so with phase 0 the sine is 1 and the object stands 3 to the right
    // of its base.
    const float t = static_cast<float>(step_++ % 40) / 40.0f;
    Trans().SetPosition(base_ + glm::vec3(3.0f * std::sin(6.2831853f * t + phase_), 0, 0));
  }
  // The base is read here, so the object must be placed before this component is added.
  void Awake() override { base_ = Trans().Position(); }
  // Counting in an int keeps the reports free of allocations, which the strings built by Recorder
  // would not be.
  void OnTriggerEnter(Collider&) override { ++reports; }
  void OnTriggerExit(Collider&) override { ++reports; }
  int reports = 0;

 private:
  float phase_;
  glm::vec3 base_{0.0f};
  int step_ = 0;
};

TEST_F(PhysicsTest, SteadyStepsAllocateNothing) {
  std::vector<Shuttle*> shuttles;
  for (int i = 0; i < 60; ++i) {
    GameObject& o = world.CreateObject("s");
    o.Trans().SetPosition({(i % 10) * 1.5f, 0, (i / 10) * 1.5f});
    // Phases 0.3 apart make neighbours move against each other, so pairs keep starting and ending.
    shuttles.push_back(&o.AddComponent<Shuttle>(0.3f * i));
    if (i % 3 == 0) {
      o.AddComponent<BoxCollider>().isTrigger = true;
    } else if (i % 3 == 1) {
      o.AddComponent<SphereCollider>().isTrigger = true;
    } else {
      o.AddComponent<CapsuleCollider>();
    }
  }
  GameObject& coin = world.CreateObject("coin");
  coin.Trans().SetPosition({0, 2, -5});
  coin.AddComponent<SphereCollider>();
  coin.AddComponent<Rigidbody>();
  Step(120);  // three periods: Bullet's pools and pair cache are warm
  int before = 0;
  for (Shuttle* s : shuttles) before += s->reports;
  AllocScope scope;
  // Two full periods repeat motion already seen in the warm-up, so no new peak of pairs should
  // need memory.
  Step(80);
  EXPECT_EQ(scope.Allocations(), 0u);
  int after = 0;
  for (Shuttle* s : shuttles) after += s->reports;
  EXPECT_GT(after, before);  // pairs did start and end while measured
}

}  // namespace
}  // namespace engine::physics_test
