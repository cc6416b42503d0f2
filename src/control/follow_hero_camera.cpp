/*
 * Moves the camera toward a fixed offset from the hero late in each frame, and refuses data that
 * would give it no viewing direction.
 */
#include "control/follow_hero_camera.h"

#include <algorithm>

#include "control/player_manager.h"
#include "platform/data/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "units/unit_bace.h"

namespace game {

void FollowHeroCamera::Read(const engine::FieldReader& fields) {
  fields.Read("offset", offset);
  fields.Read("aim", aim);
  fields.Read("speed", speed);
  if (speed < 0.0f) fields.Fail("speed", "must not be negative");
  // The view runs along aim - offset, so two nearly equal points would leave LookAt without a
  // direction.
  if (glm::length(aim - offset) < 1e-3f) fields.Fail("aim", "must differ from offset");
}

void FollowHeroCamera::LateUpdate() {
  const PlayerManager* players = PlayerManager::Instance();
  const UnitBace* hero = players ? players->Hero() : nullptr;
  // Returning here leaves placed_ set, so the camera glides to the next hero instead of jumping.
  if (!hero || hero->inPool || !hero->Object().ActiveInHierarchy()) return;
  engine::Transform& t = Trans();
  const glm::vec3 wanted = hero->Trans().Position() + offset;
  const float dt = Object().GetWorld().Time().DeltaTime();
  // At speed 4 and a frame of 0.05 s, a fifth of the gap is closed. The clamp keeps a long frame
  // from overshooting.
  const float step = speed > 0.0f ? std::clamp(speed * dt, 0.0f, 1.0f) : 1.0f;
  const glm::vec3 at = placed_ ? glm::mix(t.Position(), wanted, step) : wanted;
  t.SetPosition(at);
  // Looking along aim - offset from wherever the glide has got to keeps the angle fixed.
  t.LookAt(at - offset + aim);
  placed_ = true;
}

}  // namespace game
