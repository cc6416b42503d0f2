#pragma once
// The Audio system: owns the back end, knows every active source and the listener, plays
// clips at world points, and after each frame's repaint ends finished voices and hands the back
// end current volumes and positions. Create it at start-up (world.Get<Audio>()) and give it the
// window's back end there; without one it uses a SilentBackend.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_backend.h"
#include "platform/scene/world.h"

namespace engine {

struct AudioClip;
class AudioSource;
class AudioListener;

class Audio : public WorldSystem {
 public:
  static constexpr int kMaxPointVoices = 32;  // more at once replace the oldest

  explicit Audio(World& world);
  int Order() const override { return 900; }
  void AfterRepaint() override;

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }

  // Plays `clip` once, placed at `position` (fully spatial), at `volume`; no object needed.
  void PlayClipAtPoint(const AudioClip& clip, const glm::vec3& position, float volume = 1.0f);
  // Point sounds still playing.
  int PointVoiceCount() const;

  // The ears: the first active listener's position, else the origin.
  glm::vec3 ListenerPosition() const;
  // Game time now (scaled), the clock every play end is measured on.
  double Now() const { return world_.Time().Now(); }

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListener& listener);
  void Remove(AudioListener& listener);

 private:
  struct PointVoice {
    AudioBackend::VoiceId voice = 0;
    double start = 0.0;
    double end = 0.0;
  };
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::array<PointVoice, kMaxPointVoices> points_{};
};

}  // namespace engine
