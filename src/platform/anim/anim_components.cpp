/*
 * Fills the two animation components from data fields and registers them under the names the data
 * uses. Controller and clip names are resolved while reading, and a DataError from that lookup is
 * reported again through the field reader, against the field that gave the name.
 */
#include "platform/anim/anim_components.h"

#include "platform/anim/anim_library.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/data/component_registry.h"

namespace engine {

// Kept apart from animator.cpp and clip_player.cpp so code that builds animators in code does
// not need the data loader.
void Animator::Read(const FieldReader& fields) {
  std::string controller;
  fields.Require("controller", controller);
  // The clip set goes by the controller's name unless the data gives its own.
  std::string clips = controller;
  fields.Read("clips", clips);
  try {
    Bind(controller, clips);
  } catch (const DataError& e) {
    fields.Fail(fields.Has("clips") ? "clips" : "controller", e.what());
  }
  float speed = 1.0f;
  fields.Read("speed", speed);
  if (speed < 0.0f) fields.Fail("speed", "must not be negative");
  SetSpeed(speed);
}

void ClipPlayer::Read(const FieldReader& fields) {
  std::string clip;
  fields.Read("clip", clip);
  // Without a clip name the player's clip stays as it was.
  if (!clip.empty()) {
    try {
      SetClip(&AnimLibrary::Instance().Clip(clip));
    } catch (const DataError& e) {
      fields.Fail("clip", e.what());
    }
  }
  fields.Read("loop", loop);
  fields.Read("playOnEnable", playOnEnable);
  fields.Read("unscaled", unscaled);
}

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  registry.Register<ClipPlayer>("ClipPlayer");
}

}  // namespace engine
