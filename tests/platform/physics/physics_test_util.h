/*
 * Gives physics tests a world they can step one fixed step at a time and a text log of what
 * physics reported. Recorders on different objects append to the same log, so a test can check the
 * order of reports across objects as well as their content. A test places objects, steps, then
 * takes the log, which empties it for the next phase.
 */
#pragma once
// Shared fixture for the physics tests: a world with its physics system and a behaviour that
// writes every report it receives into a log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics.h"

namespace engine::physics_test {

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { Log("enter", other); }
  void OnTriggerStay(Collider& other) override { Log("stay", other); }
  void OnTriggerExit(Collider& other) override { Log("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    last = c;
    log_->push_back(Object().Name() + " hit " +
                    (c.collider ? c.collider->Object().Name() : std::string("ground")));
  }
  int collisions = 0;
  Collision last;

 private:
  void Log(const char* what, Collider& other) {
    log_->push_back(Object().Name() + " " + what + " " + other.Object().Name());
  }
  // Borrowed from the fixture, not owned.
  std::vector<std::string>* log_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  World world;
  // Initialised from `world`, so it must stay declared after it.
  Physics& physics = world.Get<Physics>();
  std::vector<std::string> log;

  // One frame of exactly one physics step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(world.Time().FixedDeltaTime());
  }
  GameObject& Make(const std::string& name, const glm::vec3& position, bool record = true) {
    GameObject& o = world.CreateObject(name);
    o.Trans().SetPosition(position);
    if (record) o.AddComponent<Recorder>(&log);
    return o;
  }
  template <class T>
  T& Volume(const std::string& name, const glm::vec3& position, bool trigger = true) {
    T& c = Make(name, position).template AddComponent<T>();
    c.isTrigger = trigger;
    return c;
  }
  std::vector<std::string> TakeLog() {
    // Swapping with an empty vector means the next call returns only reports made since this one.
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
};

}  // namespace engine::physics_test
