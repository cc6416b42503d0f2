/*
 * Drives a camera after the live hero with smoothing, limits and shake. Each late frame a follower
 * turns the hero's position into a clamped targetPos and calls Glide, which advances followPos_
 * and writes followPos_ plus shakeOffset_ to the transform. The shake routine changes only the
 * offset while it runs, so shaking never feeds back into the follow. InRoom and InMap just swap
 * the limits, and the next LateUpdate applies them. Awake has to run before Glide, which uses trs
 * unchecked.
 */
#include "adventure/follow_player.h"

#include <algorithm>

#include "adventure/ad_mode_manager.h"
#include "adventure/ad_scene_manager.h"
#include "adventure/room_bace.h"
#include "control/player_manager.h"
#include "platform/camera/camera.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {
namespace {

// A pooled or inactive hero counts as none; the followers then skip Glide and the camera holds its
// place.
const UnitBace* LiveHero() {
  const PlayerManager* players = PlayerManager::Instance();
  const UnitBace* hero = players ? players->Hero() : nullptr;
  if (!hero || hero->inPool || !hero->Object().ActiveInHierarchy()) return nullptr;
  return hero;
}

// Gives a defined result even when low exceeds high, which std::clamp does not: with low 5 and
// high 3, a value of 4 gives 3 and a value of 2 gives 5.
float Clamp(float value, float low, float high) {
  if (value > high) return high;
  if (value < low) return low;
  return value;
}

}  // namespace

void CameraFollower::Awake() {
  trs = &Trans();
  followPos_ = trs->Position();
}

void CameraFollower::OnDisable() {
  shakeOffset_ = glm::vec3(0.0f);
}

void CameraFollower::Shake(float duration, float magnitude) {
  if (!Object().ActiveInHierarchy()) return;
  // Two routines would both write shakeOffset_, and the first to finish would zero the other's
  // offset.
  StopRoutine(shaking_);
  shaking_ = StartRoutine(DoShake(duration, magnitude));
}

engine::Routine CameraFollower::DoShake(float duration, float magnitude) {
  engine::World& world = Object().GetWorld();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float a = world.Rng().Range(-1.0f, 1.0f);
    const float b = world.Rng().Range(-1.0f, 1.0f);
    shakeOffset_ = glm::vec3(a * magnitude, b * magnitude, 0.0f);
    // Each frame counts as one physics step, so a duration of 0.5 at a step of 0.125 gives four
    // offsets whatever the frame rate.
    elapsed += world.Time().FixedDeltaTime();
    co_await engine::NextFrame{};
  }
  shakeOffset_ = glm::vec3(0.0f);
  // Takes the last offset off the camera even when no Glide follows, as happens without a live
  // hero.
  if (trs) trs->SetPosition(followPos_);
}

void CameraFollower::Glide() {
  const float dt = Object().GetWorld().Time().DeltaTime();
  // At speed 2 a frame of 0.1 s closes a fifth of the gap; the clamp makes a frame of 0.5 s or
  // longer land on the target instead of passing it.
  followPos_ = glm::mix(followPos_, targetPos, std::clamp(speed * dt, 0.0f, 1.0f));
  trs->SetPosition(followPos_ + shakeOffset_);
}

void CameraFollower::JumpTo(const glm::vec3& at) {
  // Moving only the transform would not last, because the next Glide starts again from followPos_.
  followPos_ = at;
  if (trs) trs->SetPosition(followPos_ + shakeOffset_);
}

void FollowPlayerAdventureScene::Read(const engine::FieldReader& fields) {
  fields.Read("speed", speed);
  if (speed < 0.0f) fields.Fail("speed", "must not be negative");
}

void FollowPlayerAdventureScene::Awake() {
  CameraFollower::Awake();
  if (auto* camera = Object().GetComponent<engine::Camera>()) {
    camera->clearMode = engine::ClearMode::kSky;
  }
}

void FollowPlayerAdventureScene::Init() {
  if (const UnitBace* hero = LiveHero()) JumpTo(hero->Trans().Position() + glm::vec3(0, 5, -3));
}

void FollowPlayerAdventureScene::InRoom() {
  const AdModeManager* quest = AdModeManager::Instance();
  const AdSceneManager* map = AdSceneManager::Instance();
  const RoomBace* room = quest ? quest->nowRoom.Get() : nullptr;
  // Without a map or a current room the previous limits stay in force.
  if (!map || !room) return;
  const glm::vec3 at = room->Trans().Position();
  zMin = at.z + map->CameraZMinRoom;
  zMax = at.z + map->CameraZMaxRoom;
  xMin = at.x + map->CameraXMinRoom;
  xMax = at.x + map->CameraXMaxRoom;
}

void FollowPlayerAdventureScene::InMap() {
  const AdSceneManager* map = AdSceneManager::Instance();
  if (!map) return;
  zMin = map->CameraZMinMap;
  zMax = map->CameraZMaxMap;
  xMin = map->CameraXMinMap;
  xMax = map->CameraXMaxMap;
}

void FollowPlayerAdventureScene::LateUpdate() {
  const UnitBace* hero = LiveHero();
  if (!hero) return;
  const glm::vec3 at = hero->Trans().Position();
  // A hero at z 10 wants the camera at z -5 before the limits apply; the hero's height is ignored.
  z = Clamp(at.z - 15.0f, zMin, zMax);
  x = Clamp(at.x, xMin, xMax);
  targetPos = glm::vec3(x, 20.0f, z);
  Glide();
}

void FollowPlayerVetircal::Read(const engine::FieldReader& fields) {
  fields.Read("speed", speed);
  fields.Read("zMin", zMin);
  fields.Read("zMax", zMax);
  if (speed < 0.0f) fields.Fail("speed", "must not be negative");
  // Equal limits are accepted and pin the camera's z.
  if (zMin > zMax) fields.Fail("zMin", "must not be above zMax");
}

void FollowPlayerVetircal::LateUpdate() {
  const UnitBace* hero = LiveHero();
  if (!hero) return;
  // With the default limits a hero at z 20 asks for 5 and gets -1.
  z = Clamp(hero->Trans().Position().z - 15.0f, zMin, zMax);
  targetPos = glm::vec3(0.0f, 20.0f, z);
  Glide();
}

}  // namespace game
