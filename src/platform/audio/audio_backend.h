#pragma once
// Where sound goes. The Audio system decides what plays and when it ends (in game time); a back
// end only makes it heard. SilentBackend (headless runs and tests) hears nothing and keeps a
// record of the live voices.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct AudioClip;

struct VoiceParams {
  float volume = 1.0f;  // 0..1, the source's volume times any one-shot scale
  bool loop = false;
  float spatialBlend = 0.0f;  // 0: heard flat (music, interface); 1: placed at `position`
  glm::vec3 position{0.0f};
};

class AudioBackend {
 public:
  using VoiceId = uint32_t;  // 0 = none
  virtual ~AudioBackend() = default;
  // Starts the clip now; 0 when it cannot be played (no free channel).
  virtual VoiceId Start(const AudioClip& clip, const VoiceParams& params) = 0;
  // New volume or position of a live voice; unknown ids are ignored.
  virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
  // Ends a voice; unknown or finished ids are ignored.
  virtual void Stop(VoiceId voice) = 0;
  // Where the ears are: position and the direction of the right ear (world units).
  virtual void SetListener(const glm::vec3& position, const glm::vec3& right) = 0;
};

class SilentBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id;
    const AudioClip* clip;
    VoiceParams params;
  };
  SilentBackend() { voices_.reserve(64); }
  VoiceId Start(const AudioClip& clip, const VoiceParams& params) override {
    voices_.push_back({++lastId_, &clip, params});
    ++started_;
    return lastId_;
  }
  void Update(VoiceId voice, const VoiceParams& params) override {
    for (Voice& v : voices_) {
      if (v.id == voice) v.params = params;
    }
  }
  void Stop(VoiceId voice) override {
    for (size_t i = 0; i < voices_.size(); ++i) {
      if (voices_[i].id != voice) continue;
      voices_[i] = voices_.back();
      voices_.pop_back();
      return;
    }
  }
  void SetListener(const glm::vec3& position, const glm::vec3& right) override {
    listener_ = position;
    right_ = right;
  }

  const std::vector<Voice>& Voices() const { return voices_; }
  uint64_t StartedCount() const { return started_; }
  const glm::vec3& Listener() const { return listener_; }

 private:
  std::vector<Voice> voices_;
  VoiceId lastId_ = 0;
  uint64_t started_ = 0;
  glm::vec3 listener_{0.0f};
  glm::vec3 right_{1.0f, 0.0f, 0.0f};
};

}  // namespace engine
