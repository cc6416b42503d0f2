// Trigger enter / stay / exit reports: every pair of shape kinds, leaving by disable,
// deactivation and destruction, and switching a volume off and on.
#include <functional>

#include "physics_test_util.h"

namespace engine::physics_test {
namespace {

using Strings = std::vector<std::string>;

// Adds a unit-sized volume of the kind: half extent 0.5 along x for every kind.
Collider& AddShape(GameObject& o, VolumeKind kind) {
  switch (kind) {
    case VolumeKind::kBox:
      return o.AddComponent<BoxCollider>();
    case VolumeKind::kSphere:
      return o.AddComponent<SphereCollider>();
    case VolumeKind::kCapsule:
      return o.AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
  }
  return o.AddComponent<BoxCollider>();
}

struct ShapePair {
  VolumeKind a, b;
};

class ShapePairTest : public PhysicsTest, public ::testing::WithParamInterface<ShapePair> {};

TEST_P(ShapePairTest, EnterStayExitAndNearMiss) {
  GameObject& a = Make("A", {0, 0, 0});
  AddShape(a, GetParam().a).isTrigger = true;
  GameObject& b = Make("B", {5, 0, 0});
  AddShape(b, GetParam().b);

  Step();
  EXPECT_EQ(TakeLog(), Strings{});
  b.Trans().SetPosition({1.05f, 0, 0});  // a gap of 0.05
  Step();
  EXPECT_EQ(TakeLog(), Strings{});
  b.Trans().SetPosition({0.8f, 0, 0});
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A enter B", "B enter A"}));
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A stay B", "B stay A"}));
  b.Trans().SetPosition({1.2f, 0, 0});
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A exit B", "B exit A"}));
  Step();
  EXPECT_EQ(TakeLog(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ShapePairTest,
                         ::testing::Values(ShapePair{VolumeKind::kBox, VolumeKind::kBox},
                                           ShapePair{VolumeKind::kBox, VolumeKind::kSphere},
                                           ShapePair{VolumeKind::kBox, VolumeKind::kCapsule},
                                           ShapePair{VolumeKind::kSphere, VolumeKind::kSphere},
                                           ShapePair{VolumeKind::kSphere, VolumeKind::kCapsule},
                                           ShapePair{VolumeKind::kCapsule, VolumeKind::kCapsule},
                                           ShapePair{VolumeKind::kCapsule, VolumeKind::kBox},
                                           ShapePair{VolumeKind::kSphere, VolumeKind::kBox}));

TEST_F(PhysicsTest, ScaleAndRotationShapeTheVolume) {
  Volume<SphereCollider>("A", {0, 0, 0});
  BoxCollider& b = Volume<BoxCollider>("B", {0, 0, 2.0f}, false);
  Step();
  EXPECT_EQ(TakeLog(), Strings{});
  b.Trans().SetLocalScale({1, 1, 3.2f});  // reaches back to z = 0.4
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A enter B", "B enter A"}));
  b.Trans().SetEulerAngles({0, 90, 0});  // the long side now lies along x
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A exit B", "B exit A"}));
}

TEST_F(PhysicsTest, TwoSolidVolumesWithoutAMovingBodyReportNothing) {
  Volume<BoxCollider>("A", {0, 0, 0}, false);
  Volume<BoxCollider>("B", {0.5f, 0, 0}, false);
  Step(2);
  EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(PhysicsTest, VolumesOfOneObjectDoNotPair) {
  GameObject& a = Make("A", {0, 0, 0});
  a.AddComponent<SphereCollider>().isTrigger = true;
  a.AddComponent<CapsuleCollider>().isTrigger = true;
  Step(2);
  EXPECT_EQ(TakeLog(), Strings{});
}

struct Leaving {
  const char* name;
  std::function<void(World&, GameObject&)> leave;
  Strings reports;  // what the leave reports at once
  Strings afterFlush;
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeaveTest, ExitIsReportedOnceWhenTheVolumeLeaves) {
  Volume<SphereCollider>("A", {0, 0, 0});
  SphereCollider& b = Volume<SphereCollider>("B", {0.5f, 0, 0}, false);
  Step(2);
  TakeLog();
  GetParam().leave(world, b.Object());
  EXPECT_EQ(TakeLog(), GetParam().reports);
  world.FlushDestroyed();
  EXPECT_EQ(TakeLog(), GetParam().afterFlush);
  Step(2);
  EXPECT_EQ(TakeLog(), Strings{});
  EXPECT_EQ(physics.VolumeCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        // The object stays active, so its own behaviours hear the exit too.
        Leaving{"Disable",
                [](World&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
                {"A exit B", "B exit A"},
                {}},
        Leaving{"Deactivate", [](World&, GameObject& o) { o.SetActive(false); }, {"A exit B"}, {}},
        Leaving{"Destroy", [](World& w, GameObject& o) { w.Destroy(o); }, {}, {"A exit B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SwitchingOffAndOnReportsEveryOverlapOnceMore) {
  SphereCollider& a = Volume<SphereCollider>("A", {0, 0, 0});
  a.radius = 2.0f;
  Volume<BoxCollider>("B", {1, 0, 0}, false);
  Volume<SphereCollider>("C", {0, 1, 0}, false);
  Volume<CapsuleCollider>("D", {0, 0, -1}, false);
  Step();
  TakeLog();
  Step(3);
  TakeLog();

  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(TakeLog(),
            (Strings{"A exit B", "B exit A", "A exit C", "C exit A", "A exit D", "D exit A"}));
  // Back in play, A came in last: in each pair the other volume now hears first.
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"B enter A", "A enter B", "C enter A", "A enter C", "D enter A",
                                "A enter D"}));
  Step();
  EXPECT_EQ(TakeLog(),
            (Strings{"B stay A", "A stay B", "C stay A", "A stay C", "D stay A", "A stay D"}));
}

// Report and query order follow when volumes came into play, not when their objects were made:
// an object made long before (a pool's copy made ready at load) and switched on now reports
// and is found as if it had been made now.
TEST_F(PhysicsTest, OrderFollowsWhenVolumesCameIntoPlayNotWhenTheyWereMade) {
  SphereCollider& early = Volume<SphereCollider>("early", {0, 0, 0}, false);
  early.Object().SetActive(false);
  Step();
  Volume<SphereCollider>("hit", {0.5f, 0, 0});
  SphereCollider& late = Volume<SphereCollider>("late", {-0.5f, 0, 0}, false);
  early.Object().SetActive(true);
  Step();
  EXPECT_EQ(TakeLog(),
            (Strings{"hit enter late", "late enter hit", "hit enter early", "early enter hit"}));
  std::vector<Collider*> found;
  physics.OverlapSphere({0, 0, 0}, 2.0f, kAllLayers, found);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[1], &late);
  EXPECT_EQ(found[2], &early);
}

// Disables its own volume from inside an enter report.
class SwitchOffOnEnter : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { Object().GetComponent<Collider>()->SetEnabled(false); }
};

TEST_F(PhysicsTest, AVolumeLeavingDuringReportsDropsItsQueuedReports) {
  GameObject& a = Make("A", {0, 0, 0});
  a.AddComponent<SwitchOffOnEnter>();
  a.AddComponent<SphereCollider>().isTrigger = true;
  Volume<SphereCollider>("B", {0.5f, 0, 0}, false);
  Volume<SphereCollider>("C", {-0.5f, 0, 0}, false);
  Step();
  // A heard B's enter and switched off at once, so it hears the exit; B and C were never told
  // of A and hear nothing.
  EXPECT_EQ(TakeLog(), (Strings{"A enter B", "A exit B"}));
  EXPECT_EQ(physics.VolumeCount(), 2u);
}

// Switches off the first volume it hears entering.
class SwitchOffTheFirstOther : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override {
    if (!done_) other.SetEnabled(false);
    done_ = true;
  }

 private:
  bool done_ = false;
};

TEST_F(PhysicsTest, AVolumeSwitchedOffByAReportLosesItsReportsAndTheStepGoesOn) {
  GameObject& a = Make("A", {0, 0, 0});
  a.AddComponent<SwitchOffTheFirstOther>();
  a.AddComponent<SphereCollider>().isTrigger = true;
  Volume<SphereCollider>("B", {0.5f, 0, 0}, false);
  Volume<SphereCollider>("C", {-0.6f, 0, 0}, false);
  Step();
  // B leaves inside A's first report: A hears the exit at once, B is told nothing, and the pair
  // of A and C, further down the step's list, still reports to both.
  EXPECT_EQ(TakeLog(), (Strings{"A enter B", "A exit B", "A enter C", "C enter A"}));
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A stay C", "C stay A"}));
}

// Hears enters through its base class and stays through its own override.
class HearsEnters : public Behaviour {
 public:
  explicit HearsEnters(Strings* log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    log_->push_back("enter " + other.Object().Name());
  }

 protected:
  Strings* log_;
};
class HearsStaysToo : public HearsEnters {
 public:
  using HearsEnters::HearsEnters;
  void OnTriggerStay(Collider& other) override { log_->push_back("stay " + other.Object().Name()); }
};

TEST_F(PhysicsTest, BehavioursHearTheReportsTheirClassOrABaseTakes) {
  GameObject& a = Make("A", {0, 0, 0}, false);
  a.AddComponent<HearsStaysToo>(&log);
  a.AddComponent<HearsEnters>(&log);
  a.AddComponent<SphereCollider>().isTrigger = true;
  Make("B", {0.5f, 0, 0}, false).AddComponent<SphereCollider>();
  Step(2);
  EXPECT_EQ(TakeLog(), (Strings{"enter B", "enter B", "stay B"}));
}

// Unloads the scene from inside a report, as a portal does.
class UnloadOnEnter : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { Object().GetWorld().DestroySceneObjects(); }
};

TEST_F(PhysicsTest, UnloadingTheSceneInsideAReportEndsTheReports) {
  GameObject& portal = Make("portal", {0, 0, 0});
  portal.AddComponent<UnloadOnEnter>();
  portal.AddComponent<BoxCollider>().isTrigger = true;
  Volume<SphereCollider>("hero", {0.5f, 0, 0});
  Volume<SphereCollider>("pet", {-0.5f, 0, 0});
  GameObject& kept = Make("kept", {0, 0.5f, 0});
  kept.AddComponent<SphereCollider>();
  world.KeepAlive(kept);
  Step();
  // The portal heard the hero first and unloaded everything but `kept`: nobody else had heard
  // an enter yet, so nobody hears an exit, and the step's other reports are dropped.
  EXPECT_EQ(TakeLog(), (Strings{"portal enter hero"}));
  EXPECT_EQ(physics.VolumeCount(), 1u);
  Step();
  EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(PhysicsTest, DisabledBehavioursHearNothing) {
  Volume<SphereCollider>("A", {0, 0, 0});
  GameObject& b = Make("B", {0.5f, 0, 0});
  b.AddComponent<SphereCollider>();
  b.GetComponent<Recorder>()->SetEnabled(false);
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A enter B"}));
}

TEST_F(PhysicsTest, LayerMatrixFiltersPairsAndChangesApplyNextStep) {
  Volume<SphereCollider>("A", {0, 0, 0}).Object().SetLayer(8);
  Volume<SphereCollider>("B", {0.5f, 0, 0}).Object().SetLayer(9);
  physics.IgnoreLayerCollision(8, 9);
  Step(2);
  EXPECT_EQ(TakeLog(), Strings{});
  physics.IgnoreLayerCollision(9, 8, false);
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A enter B", "B enter A"}));
  physics.IgnoreLayerCollision(8, 9);
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A exit B", "B exit A"}));
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsPairs) {
  GameObject& a = Volume<SphereCollider>("A", {0, 0, 0}).Object();
  Volume<SphereCollider>("B", {0.5f, 0, 0}).Object().SetLayer(9);
  physics.IgnoreLayerCollision(8, 9);
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A enter B", "B enter A"}));
  a.SetLayer(8);
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A exit B", "B exit A"}));
  a.SetLayer(0);
  Step();
  EXPECT_EQ(TakeLog(), (Strings{"A enter B", "B enter A"}));
}

}  // namespace
}  // namespace engine::physics_test
