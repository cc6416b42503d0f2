#pragma once
// A data-readable component for the loading tests: it reads one field of each kind and, when it
// wakes, records what it saw, so tests can tell whether fields and references were in place.

#include <string>
#include <vector>

#include "platform/data/component_registry.h"
#include "platform/data/field_reader.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine::test {

class TestProbe : public Behaviour {
 public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  static void Register() { ComponentRegistry::Instance().Register<TestProbe>("TestProbe"); }

  void Read(const FieldReader& fields) {
    fields.Require("hp", hp);
    fields.Read("speed", speed);
    fields.Read("size", size);
    fields.Read("label", label);
    fields.ReadChoice("mood", {"calm", "angry"}, mood);
    fields.ReadRef("target", target);
    fields.ReadRefs("friends", friends);
  }

  void Awake() override {
    hpAtAwake = hp;
    targetAtAwake = target.Get() != nullptr;
    Log().push_back("awake:" + Object().Name());
  }
  void OnEnable() override { Log().push_back("enable:" + Object().Name()); }

  int hp = 0;
  float speed = 1.0f;
  glm::vec3 size{1.0f};
  std::string label;
  int mood = 0;
  ObjectHandle target;
  std::vector<ObjectHandle> friends;
  int hpAtAwake = -1;
  bool targetAtAwake = false;
};

inline std::string LoadingData(const std::string& rel) {
  return std::string(GAME_TEST_DATA_DIR) + "/loading/" + rel;
}

}  // namespace engine::test
