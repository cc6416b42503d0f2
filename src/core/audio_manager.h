#pragma once
// AudioManager: the music player's volume and one-shot sound effects through pooled players.

#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/component.h"

namespace engine {
class AudioSource;
class FieldReader;
}  // namespace engine

namespace game {

class AudioManager : public engine::Behaviour {
 public:
  static AudioManager* Instance();

  // The background music player on the same object; its clip is set in the scene.
  engine::OwnRef<engine::AudioSource> audioSource;
  float seVolume = 1.0f;  // sound-effect volume, 0..1

  // Becomes the Instance unless one is set already.
  void Init();
  // Plays the clip once through a pooled sound player (not placed in the world).
  void PlayEFAudio(std::string_view clip);
  // Plays the clip once at a world point, at `volume` times the effect volume; nothing for an
  // unknown clip.
  void PlayAtPoint(std::string_view clip, const glm::vec3& position, float volume);
  void SetBGM(float volume);
  void SetSE(float volume) { seVolume = volume; }

  void OnDestroy() override;
  void Read(const engine::FieldReader& /*fields*/) {}
};

}  // namespace game
