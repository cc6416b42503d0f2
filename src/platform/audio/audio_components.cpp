#include "platform/audio/audio_components.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/component_registry.h"

namespace engine {

// Kept apart from audio_source.cpp so code that builds sources in code does not need the data
// loader. Clip names are looked up in the SoundLibrary, which must be loaded first.
void AudioSource::Read(const FieldReader& fields) {
  std::string name;
  fields.Read("clip", name);
  if (!name.empty()) {
    clip = SoundLibrary::Instance().Find(name);
    if (!clip) fields.Fail("clip", "no sound clip named \"" + name + "\"");
  }
  fields.Read("volume", volume);
  if (volume < 0.0f || volume > 1.0f) fields.Fail("volume", "must be 0..1");
  fields.Read("loop", loop);
  fields.Read("playOnAwake", playOnAwake);
  fields.Read("spatialBlend", spatialBlend);
  if (spatialBlend < 0.0f || spatialBlend > 1.0f) fields.Fail("spatialBlend", "must be 0..1");
}

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
  registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
