#pragma once
// SdlAudioBackend: makes the Audio system heard through SDL2_mixer. Every voice plays on a mixer
// channel; placed voices get stereo panning and distance attenuation from the listener, flat
// ones (music, interface) play at their volume on both sides. Clips play their synthesised PCM,
// or their recording when the clip names a file that exists under the sound folder.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 48;

  // `soundDir` is where clip files are looked up (data/sounds). When the device cannot be opened
  // the back end stays silent.
  explicit SdlAudioBackend(std::string soundDir);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool IsOpen() const { return open_; }

  VoiceId Start(const AudioClip& clip, const VoiceParams& params) override;
  void Update(VoiceId voice, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetListener(const glm::vec3& position, const glm::vec3& right) override;

 private:
  struct Sample {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> stereo;  // the chunk's samples when made from PCM (the chunk borrows)
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;
  void Apply(int channel, const VoiceParams& params);

  std::string soundDir_;
  bool open_ = false;
  int deviceRate_ = 0;
  std::unordered_map<const AudioClip*, std::unique_ptr<Sample>> samples_;
  VoiceId voiceOfChannel_[kChannels] = {};
  VoiceId lastVoice_ = 0;
  glm::vec3 listener_{0.0f};
  glm::vec3 right_{1.0f, 0.0f, 0.0f};
};

}  // namespace engine
