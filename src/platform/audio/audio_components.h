#pragma once
// Data-readable audio components: "AudioSource" and "AudioListener".

namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
