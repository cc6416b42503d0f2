// Animation and sound data from arbitrary text. The same text is read as a clip set (its clips
// with events and curves), as an animator controller, and as a sound file (both share the
// {"clips": {...}} shape); what reads is then played: an animator bound to the controller and
// the clips runs a few frames, firing its events. Broken data is a DataError; nothing else may
// go wrong, and no controller may loop without end.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "app/game_components.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/data/component_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/json_file.h"
#include "platform/scene/operations.h"
#include "platform/scene/world.h"

namespace {

// Sound clips are rendered when they load; longer ones only cost time, not coverage.
constexpr float kMaxSoundSeconds = 5.0f;

bool ShortSounds(const nlohmann::json& record) {
  const auto clips = record.find("clips");
  if (clips == record.end() || !clips->is_object()) return true;
  for (const auto& [name, clip] : clips->items()) {
    if (!clip.is_object()) continue;
    const auto length = clip.find("length");
    if (length != clip.end() && length->is_number() &&
        !(length->get<double>() <= kMaxSoundSeconds)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every operation name the game declares, as the clip check at start-up sees them.
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = "clips/Fuzz.json";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json record;
  try {
    record = engine::JsonFile::Parse(text, file);
  } catch (const engine::DataError&) {
    return 0;
  }

  std::vector<std::unique_ptr<engine::AnimClip>> owned;
  engine::ClipSet clips;
  bool clipsRead = false;
  try {
    if (record.is_object() && record.contains("clips") && record["clips"].is_object()) {
      for (const auto& [key, clip] : record["clips"].items()) {
        owned.push_back(engine::ParseClip(clip, "Fuzz/" + key, file, "clips." + key,
                                          &engine::OperationTable::IsDeclared));
        clips.clips[key] = owned.back().get();
      }
      clipsRead = true;
    }
  } catch (const engine::DataError&) {
  }

  std::unique_ptr<engine::AnimController> controller;
  try {
    controller = engine::AnimController::Parse(record, "Fuzz", file);
  } catch (const engine::DataError&) {
  }

  if (controller && clipsRead) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Fuzz");
    engine::Animator& animator = object.AddComponent<engine::Animator>();
    try {
      animator.Bind(*controller, clips);
      for (const auto& param : controller->Params()) {
        animator.SetTrigger(param.name);
        animator.SetBool(param.name, true);
        animator.SetFloat(param.name, 1.0f);
      }
      for (int frame = 0; frame < 8; ++frame) world.Frame(0.25f);
    } catch (const engine::DataError&) {
    }
    world.Destroy(object);
    world.FlushDestroyed();
  }

  if (ShortSounds(record)) {
    try {
      engine::SoundLibrary sounds;
      sounds.AddClips(record, file);
    } catch (const engine::DataError&) {
    }
  }
  return 0;
}
