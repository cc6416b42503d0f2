/*
 * Builds a record name from a clip name and asks the world's record store whether that record
 * exists or how long the clip lasts. The length is checked on each call, so a zero, negative or
 * non-numeric value ends in an exception naming the file and field.
 */
#include "core/sound_clips.h"

#include <string>

#include "platform/data/data_error.h"
#include "platform/data/record_store.h"

namespace game {
namespace {
std::string RecordName(std::string_view clip) {
  return "sounds/" + std::string(clip);
}
}  // namespace

bool HasSoundClip(engine::World& world, std::string_view clip) {
  return world.Get<engine::RecordStore>().Has(RecordName(clip));
}

float SoundClipLength(engine::World& world, std::string_view clip) {
  const std::string name = RecordName(clip);
  const nlohmann::json& record = world.Get<engine::RecordStore>().Record(name);
  const auto length = record.find("length");
  if (length == record.end() || !length->is_number() || length->get<float>() <= 0.0f) {
    throw engine::DataError(name + ".json", "length", "expected a positive number of seconds");
  }
  return length->get<float>();
}

}  // namespace game
