// Physics components read from data records: good records land in the fields, bad ones fail
// naming the field.
#include "physics_test_util.h"
#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"

namespace engine::physics_test {
namespace {

using nlohmann::json;

// Runs one record through the registered factory, as loading would, and returns the component
// added to the object. A DataError from the factory passes through to the caller.
Component& Build(GameObject& object, const char* type, const json& record) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  const ComponentFactory* factory = registry.Find(type);
  EXPECT_NE(factory, nullptr) << type;
  return (*factory)(object, FieldReader(record, "unit.json", "components[0]", nullptr));
}

TEST_F(PhysicsTest, RecordsFillTheComponents) {
  GameObject& o = Make("o", {0, 0, 0}, false);
  auto& box = static_cast<BoxCollider&>(Build(
      o, "BoxCollider", json::parse(R"({"size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true,
                                         "enabled": false})")));
  EXPECT_EQ(box.size, glm::vec3(1, 2, 3));
  EXPECT_EQ(box.center, glm::vec3(0, 1, 0));
  EXPECT_TRUE(box.isTrigger);
  EXPECT_FALSE(box.Enabled());
  // The disabled box is not registered with physics. The capsule below has no "enabled" key,
  // counts as enabled and raises the number to 1.
  EXPECT_EQ(physics.VolumeCount(), 0u);
  auto& capsule = static_cast<CapsuleCollider&>(Build(
      o, "CapsuleCollider", json::parse(R"({"radius": 0.3, "height": 1.8, "direction": 2})")));
  EXPECT_FLOAT_EQ(capsule.radius, 0.3f);
  EXPECT_EQ(capsule.direction, 2);
  EXPECT_EQ(physics.VolumeCount(), 1u);
  auto& body = static_cast<Rigidbody&>(
      Build(o, "Rigidbody", json::parse(R"({"isKinematic": true, "useGravity": false,
                                       "constraints": ["freezePositionY", "freezeRotation"]})")));
  EXPECT_TRUE(body.isKinematic);
  EXPECT_FALSE(body.useGravity);
  // The list of names is combined into one bit mask.
  EXPECT_EQ(body.constraints, Rigidbody::kFreezePositionY | Rigidbody::kFreezeRotation);
}

// Each record has a single fault: a value out of range (a direction of 3, where 2 is accepted
// above), a wrong JSON type, or an unknown constraint name.
TEST_F(PhysicsTest, BadRecordsNameTheField) {
  struct Bad {
    const char* type;
    const char* json;
    const char* field;
  };
  for (const Bad& bad :
       {Bad{"BoxCollider", R"({"size": [1, -2, 1]})", "size"},
        Bad{"BoxCollider", R"({"size": 2})", "size"},
        Bad{"SphereCollider", R"({"radius": -1})", "radius"},
        Bad{"SphereCollider", R"({"isTrigger": "yes"})", "isTrigger"},
        Bad{"CapsuleCollider", R"({"direction": 3})", "direction"},
        Bad{"CapsuleCollider", R"({"height": -0.5})", "height"},
        Bad{"Rigidbody", R"({"constraints": ["freezeEverything"]})", "constraints"}}) {
    GameObject& o = Make("o", {0, 0, 0}, false);
    try {
      Build(o, bad.type, json::parse(bad.json));
      // Reached only if Build accepts the bad record, since a DataError jumps straight to the
      // handler.
      ADD_FAILURE() << bad.json;
    } catch (const DataError& e) {
      // A substring match leaves room for a longer field path around the name, while the file must
      // equal the one Build passes in.
      EXPECT_NE(e.Field().find(bad.field), std::string::npos) << e.what();
      EXPECT_EQ(e.File(), "unit.json");
    }
  }
}

}  // namespace
}  // namespace engine::physics_test
