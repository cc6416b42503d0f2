// Sphere overlap, ray and closest-point queries, and the layer settings record.
#include <glm/gtc/quaternion.hpp>

#include "physics_test_util.h"
#include "platform/data/data_error.h"
#include "platform/util/alloc_counter.h"

namespace engine::physics_test {
namespace {

// Keeps the order in which the query returned the colliders, without sorting, so each comparison
// with a list of names checks the order of the results as well as their content.
std::vector<std::string> Names(const std::vector<Collider*>& found) {
  std::vector<std::string> out;
  for (const Collider* c : found) out.push_back(c->Object().Name());
  return out;
}

TEST_F(PhysicsTest, OverlapSphereFiltersByLayerAndTestsTheExactShape) {
  Volume<BoxCollider>("box", {0, 0, 0}).Object().SetLayer(8);
  Volume<SphereCollider>("far", {5, 0, 0}).Object().SetLayer(8);
  Volume<CapsuleCollider>("enemy", {0, 0, 1.2f}).Object().SetLayer(11);
  Volume<SphereCollider>("default", {-0.6f, 0, 0});
  std::vector<Collider*> found;

  // The capsule's side comes to z = 1.2 - 0.5 = 0.7, within the radius of 1, while the sphere at x
  // = 5 begins at 4.5 and stays out.
  physics.OverlapSphere({0, 0, 0}, 1.0f, kAllLayers, found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"box", "enemy", "default"}));
  // The mask has one bit per layer, so this one admits layers 8 and 11 and drops "default", which
  // was never moved to either.
  physics.OverlapSphere({0, 0, 0}, 1.0f, 1u << 8 | 1u << 11, found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"box", "enemy"}));
  // `found` still holds two entries from the call before, so an empty result also shows that a
  // query replaces the vector's content instead of adding to it.
  physics.OverlapSphere({0, 0, 0}, 1.0f, 1u << 9, found);
  EXPECT_TRUE(found.empty());

  // Near the box's corner: inside its bounds, 0.566 from the box itself.
  physics.OverlapSphere({0.9f, 0.9f, 0}, 0.55f, 1u << 8, found);
  EXPECT_TRUE(found.empty());
  physics.OverlapSphere({0.9f, 0.9f, 0}, 0.58f, 1u << 8, found);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"box"}));

  // The sphere around x = 5 begins at 4.5 and the query reaches 4.8, so they overlap; the same
  // query masked to layer 11 must not see it.
  EXPECT_TRUE(physics.CheckSphere({4.6f, 0, 0}, 0.2f, 1u << 8));
  EXPECT_FALSE(physics.CheckSphere({4.6f, 0, 0}, 0.2f, 1u << 11));
  EXPECT_FALSE(physics.CheckSphere({0, 3, 0}, 0.5f, kAllLayers));
}

TEST_F(PhysicsTest, OverlapSphereSkipsDisabledVolumesAndAllocatesNothingWhenWarm) {
  SphereCollider& gone = Volume<SphereCollider>("gone", {0, 0, 0});
  for (int i = 0; i < 20; ++i) Volume<SphereCollider>("s", {0.1f * i, 0, 0});
  // Disabled after it came into play. Its centre lies on the query's centre, so if it were still
  // found the count below would be 16.
  gone.SetEnabled(false);
  std::vector<Collider*> found;
  // Room for more than the 21 volumes made here, so the vector itself never has to grow inside the
  // measured loop.
  found.reserve(32);
  physics.OverlapSphere({0, 0, 0}, 0.95f, kAllLayers, found);
  EXPECT_EQ(found.size(), 15u);  // centres from x = 0 to 1.4 are within 0.95 + 0.5
  // Counting starts after one query has already run, so storage set up by a first query is not
  // counted. From i = 5 on, the loop's queries reach all 20 enabled spheres, more than the 15 of
  // the warming call.
  AllocScope scope;
  for (int i = 0; i < 10; ++i) physics.OverlapSphere({0.1f * i, 0, 0}, 0.95f, kAllLayers, found);
  EXPECT_EQ(scope.Allocations(), 0u);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitWithinRangeAndMask) {
  Volume<BoxCollider>("near", {3, 0, 0}).Object().SetLayer(8);
  Volume<SphereCollider>("mid", {6, 0, 0});
  CapsuleCollider& far = Volume<CapsuleCollider>("far", {9, 0, 0});
  far.direction = 0;  // along x: the ray meets its cap at 9 - 1 = 8
  Step();             // queries see the volumes as of the last step
  RaycastHit hit;

  // The direction has length 2, yet the expected distance is 2.5, from the origin to the box's
  // face at 3 - 0.5. Distances are thus in world units, not multiples of the direction passed in.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {2, 0, 0}, 100.0f, kAllLayers, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "near");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-5f);

  // The inverted mask admits every layer but 8, so the ray passes through the box and meets the
  // sphere at 6 - 0.5 = 5.5.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, ~(1u << 8), hit));
  EXPECT_EQ(hit.collider->Object().Name(), "mid");
  EXPECT_NEAR(hit.distance, 5.5f, 1e-5f);

  // Starts beyond the sphere, which ends at x = 6.5, so the capsule's cap at 8 is the first thing
  // ahead, 1 away.
  ASSERT_TRUE(physics.Raycast({7, 0, 0}, {1, 0, 0}, 100.0f, kAllLayers, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "far");
  EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);

  // The first ray stops at x = 2, short of the box's face at 2.5. The second runs at y = 2, above
  // all three volumes, which reach no higher than 0.5 because the capsule lies along x.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 2.0f, kAllLayers, hit));
  EXPECT_FALSE(physics.Raycast({0, 2, 0}, {1, 0, 0}, 100.0f, kAllLayers, hit));
  // Starting inside the box, the ray leaves it and finds the sphere.
  ASSERT_TRUE(physics.Raycast({3, 0, 0}, {1, 0, 0}, 100.0f, kAllLayers, hit));
  EXPECT_EQ(hit.collider->Object().Name(), "mid");
}

// With radius 1 and height 6 the inner segment is 6 / 2 - 1 = 2 long to each side, and after the
// turn the capsule spans x from -3 to 3. A ray at x = 1.5 meets the straight side at z = 5 - 1 =
// 4, where an upright capsule would be missed; one at x = 4.5 passes the caps.
TEST_F(PhysicsTest, RaycastHitsTiltedCapsuleSides) {
  CapsuleCollider& c = Volume<CapsuleCollider>("c", {0, 0, 5});
  c.radius = 1.0f;
  c.height = 6.0f;
  c.Trans().SetEulerAngles({0, 0, 90});  // the y axis turned onto x
  Step();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({1.5f, 0, 0}, {0, 0, 1}, 10.0f, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_FALSE(physics.Raycast({4.5f, 0, 0}, {0, 0, 1}, 10.0f, kAllLayers, hit));
}

// The part of `name` before its first underscore must be the name of an object made in SetUp,
// because the test looks the shape up by it. The whole name also becomes the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct ClosestCase {
  const char* name;
  glm::vec3 point;
  glm::vec3 expected;
};

class ClosestPointTest : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {
 protected:
  // A box of size 1 scaled (2, 1, 1) and turned 90 degrees about y at (1, 0, 0): it spans
  // x 0.5..1.5, y -0.5..0.5, z -1..1. A sphere of radius 0.5 scaled (1, 3, 1) at (0, 5, 0): radius
  // 1.5. A capsule along x of radius 0.5 and height 3 at (0, -5, 0): its segment spans x -1..1.
  void SetUp() override {
    BoxCollider& box = Volume<BoxCollider>("box", {1, 0, 0});
    // The scale acts along the box's own axes before the turn, so the doubled local x ends up
    // along the world's z.
    box.Trans().SetLocalScale({2, 1, 1});
    box.Trans().SetEulerAngles({0, 90, 0});
    // Only y is scaled by 3, yet the sphere stays round: its largest scale factor sets the radius
    // in all directions, which "sphere_outside" checks along z.
    Volume<SphereCollider>("sphere", {0, 5, 0}).Trans().SetLocalScale({1, 3, 1});
    CapsuleCollider& capsule = Volume<CapsuleCollider>("capsule", {0, -5, 0});
    capsule.direction = 0;
    capsule.height = 3.0f;
  }
};

// No step runs between SetUp and the query, so the answer has to reflect the transforms as they
// are now. A point inside the shape comes back unchanged, not pushed out to the surface.
TEST_P(ClosestPointTest, IsExactInsideAndOutside) {
  const ClosestCase& c = GetParam();
  // Cuts at the first underscore, so "box_long_side" gives "box".
  const std::string shape = std::string(c.name).substr(0, std::string(c.name).find('_'));
  GameObject* o = world.FindRoot(shape);
  // Ends the test on a name that matches no object, before the pointer is used below.
  ASSERT_NE(o, nullptr);
  const glm::vec3 got = Physics::ClosestPoint(*o->GetComponent<Collider>(), c.point);
  EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
  EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTest,
    ::testing::Values(ClosestCase{"box_inside", {1.2f, 0.1f, -0.8f}, {1.2f, 0.1f, -0.8f}},
                      ClosestCase{"box_face", {4, 0.2f, 0.3f}, {1.5f, 0.2f, 0.3f}},
                      ClosestCase{"box_long_side", {1, 0, 5}, {1, 0, 1}},
                      ClosestCase{"box_corner", {3, 3, 3}, {1.5f, 0.5f, 1}},
                      ClosestCase{"sphere_inside", {0, 6.2f, 0}, {0, 6.2f, 0}},
                      ClosestCase{"sphere_outside", {0, 5, 4}, {0, 5, 1.5f}},
                      ClosestCase{"capsule_inside", {1.2f, -4.9f, 0}, {1.2f, -4.9f, 0}},
                      ClosestCase{"capsule_cap", {5, -5, 0}, {1.5f, -5, 0}},
                      ClosestCase{"capsule_side", {0.3f, -1, 0}, {0.3f, -4.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsLayersTest, SettingsNameLayersAndListThePairsThatMeet) {
  PhysicsLayers layers;
  // Before Apply there is no list of pairs to restrict anything; afterwards only the listed pairs
  // meet, which is why 8 with 8 turns false below.
  EXPECT_TRUE(layers.Collide(8, 11));  // without settings every pair meets
  layers.Apply(nlohmann::json::parse(R"({"layers": {"Default": 0, "unit": 8, "Enemy": 11},
                                        "pairs": [["unit", "Enemy"], ["Default", "Default"]]})"),
               "physics.json");
  EXPECT_EQ(layers.ByName("Enemy"), 11);
  // An unknown name gives -1, which cannot be mistaken for a layer, as 0 is a real one.
  EXPECT_EQ(layers.ByName("nothing"), -1);
  EXPECT_TRUE(layers.Collide(8, 11));
  // The file lists this pair once, as unit then Enemy, and it must hold in both orders.
  EXPECT_TRUE(layers.Collide(11, 8));
  EXPECT_TRUE(layers.Collide(0, 0));
  EXPECT_FALSE(layers.Collide(8, 8));
  EXPECT_FALSE(layers.Collide(0, 11));
  EXPECT_FALSE(layers.Collide(3, 3));
  // 32 is past the last layer, 31, and is answered with false.
  EXPECT_FALSE(layers.Collide(8, 32));
}

// Each text has a fault that must be reported under the path of the field at fault, with list
// entries counted from 0. Misspelt or unknown members such as "layer" and "ignore" are refused
// too, not passed over. 4294967307 is 2^32 + 11 and would turn into 11 if it were cut to 32 bits.
TEST(PhysicsLayersTest, BadSettingsNameTheField) {
  struct Bad {
    const char* json;
    const char* field;
  };
  for (const Bad& bad :
       {Bad{R"({"layers": {"unit": 40}})", "layers.unit"},
        Bad{R"({"layers": {"unit": "8"}})", "layers.unit"},
        Bad{R"({"layers": {"unit": 4294967307}})", "layers.unit"},  // not layer 11
        Bad{R"({"layers": {"unit": -1}})", "layers.unit"},
        Bad{R"({"layer": {"unit": 8}})", "layer"},
        Bad{R"({"layers": {"unit": 8}, "pairs": [["unit", "x"]]})", "pairs[0]"},
        Bad{R"({"layers": {"unit": 8}, "pairs": [["unit", "unit"], ["Default"]]})", "pairs[1]"},
        Bad{R"({"pairs": {"unit": "unit"}})", "pairs"},
        Bad{R"({"ignore": [["Default", "Default"]]})", "ignore"}, Bad{R"([1, 2])", "(root)"}}) {
    PhysicsLayers layers;
    try {
      layers.Apply(nlohmann::json::parse(bad.json), "physics.json");
      // Reached only if Apply accepted the text. The failure is recorded without ending the test,
      // so the remaining cases still run.
      ADD_FAILURE() << bad.json;
    } catch (const DataError& e) {
      EXPECT_EQ(e.Field(), bad.field) << bad.json;
      EXPECT_EQ(e.File(), "physics.json");
    }
  }
}

TEST(PhysicsLayersTest, TheShippedSettingsLoad) {
  World world;
  Physics& physics = world.Get<Physics>();
  physics.LoadSettings(GAME_DATA_DIR "/physics.json");
  EXPECT_EQ(physics.LayerByName("unit"), 8);
  EXPECT_EQ(physics.LayerByName("grassHidden"), 9);
  EXPECT_EQ(physics.LayerByName("breakable"), 10);
  // The number itself is left open here; the check is that the name exists, since an unknown one
  // gives -1.
  EXPECT_GE(physics.LayerByName("Enemy"), 0);
  // Projectiles and effects reach units and props; dashes reach units; effects and
  // projectiles do not meet each other.
  const int unit = physics.LayerByName("unit"), prop = physics.LayerByName("breakable");
  const int effect = physics.LayerByName("Ignore Raycast");
  EXPECT_TRUE(physics.LayersCollide(unit, unit));
  EXPECT_TRUE(physics.LayersCollide(0, unit));
  EXPECT_TRUE(physics.LayersCollide(effect, unit));
  EXPECT_TRUE(physics.LayersCollide(effect, prop));
  EXPECT_FALSE(physics.LayersCollide(effect, 0));
  EXPECT_FALSE(physics.LayersCollide(effect, effect));
  // A missing file is reported with the same exception type as faulty content.
  EXPECT_THROW(physics.LoadSettings(GAME_DATA_DIR "/no-such-file.json"), DataError);
}

}  // namespace
}  // namespace engine::physics_test
