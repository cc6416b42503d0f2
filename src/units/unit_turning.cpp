// Turning a unit toward a point: 5 degrees per step of a repeating call until it faces it.

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/transform.h"
#include "units/unit_bace.h"

namespace game {
namespace {
constexpr float kTurnStep = 5.0f;         // degrees per call
constexpr float kFacingTolerance = 3.0f;  // degrees
constexpr float kTurnPeriodPerSpeed = 0.01f;
}  // namespace

void UnitBace::LookAtPos(const glm::vec3& tarPos) {
  CancelRotate();
  // Turning is about the vertical axis, so heights do not count.
  const glm::vec3 position = Trans().Position();
  glm::vec3 toPoint = tarPos - position;
  glm::vec3 forward = Trans().Forward();
  toPoint.y = forward.y = 0.0f;
  if (glm::length(toPoint) < 1e-6f || glm::length(forward) < 1e-6f) return;
  toPoint = glm::normalize(toPoint);
  forward = glm::normalize(forward);
  const float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, toPoint), -1.0f, 1.0f)));
  rotateDir = glm::cross(forward, toPoint).y < 0.0f ? -1.0f : 1.0f;
  rotateY = angle * rotateDir;
  rotateYCount = 0.0f;
  if (std::fabs(rotateY) > kFacingTolerance) {
    InvokeRepeating("LookAtRotate", 0.0f, rotateSpeed * kTurnPeriodPerSpeed);
    isRotate = true;
  }
}

void UnitBace::LookAtRotate() {
  const float turn = rotateDir * kTurnStep;
  Trans().SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * Trans().Rotation());
  rotateYCount += turn;
  const float done = std::fabs(rotateYCount);
  if (std::fabs(done - std::fabs(rotateY)) <= kFacingTolerance || done > 180.0f) CancelRotate();
}

void UnitBace::CancelRotate() {
  CancelInvoke("LookAtRotate");
  isRotate = false;
}

}  // namespace game
