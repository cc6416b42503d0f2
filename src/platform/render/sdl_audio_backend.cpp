/*
 * Plays voices on a fixed set of SDL_mixer channels and remembers which voice id each channel was
 * last given. Start gets the clip's chunk, built once per clip, lets the mixer pick a channel and
 * records a fresh id for it; Update and Stop find the channel again by that id. The listener is
 * only stored when set, so a playing voice follows it at its next Update. If the device does not
 * open, Start returns 0, the id that stands for no voice.
 */
#include "platform/render/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/audio/spatial.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend(std::string soundDir) : soundDir_(std::move(soundDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    // Undone here because the destructor does nothing while open_ is false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  int channels = 0;
  // The device may run at another rate than requested, and ChunkFor converts raw PCM to this one.
  Mix_QuerySpec(&deviceRate_, &format, &channels);
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  // Channels stop before their chunks are freed, and chunks are freed while the mixer is still
  // open.
  Mix_HaltChannel(-1);
  for (auto& [clip, sample] : samples_) {
    if (sample->chunk) Mix_FreeChunk(sample->chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  // Keyed by address, so a clip must stay where it is while in use. A clip that yields no chunk
  // keeps its empty Sample, and later calls return null without looking for the file again.
  auto& sample = samples_[&clip];
  if (sample) return sample->chunk;
  sample = std::make_unique<Sample>();
  if (!clip.file.empty()) {
    const std::string path = soundDir_ + "/" + clip.file;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) sample->chunk = Mix_LoadWAV(path.c_str());
  }
  if (!sample->chunk && !clip.pcm.empty()) {
    // The device runs at the clips' rate in stereo (asked for at open); should it have chosen
    // another rate, resample by nearest sample, which is plenty for these effects.
    const double step =
        deviceRate_ > 0 ? static_cast<double>(AudioClip::kSampleRate) / deviceRate_ : 1.0;
    // With a device at twice the clips' rate, step is 0.5: 1000 samples become 2000 frames, and
    // frame 7 reads sample 3.
    const size_t frames = static_cast<size_t>(clip.pcm.size() / step);
    sample->stereo.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
      const int16_t v = clip.pcm[std::min(clip.pcm.size() - 1, static_cast<size_t>(i * step))];
      sample->stereo[2 * i] = v;
      sample->stereo[2 * i + 1] = v;
    }
    sample->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sample->stereo.data()),
                                      static_cast<Uint32>(sample->stereo.size() * sizeof(int16_t)));
  }
  return sample->chunk;
}

// An id stays in the table after its sound ends, so Mix_Playing decides whether it still counts.
// Zero is turned away first because it also marks empty slots.
int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (int c = 0; c < kChannels; ++c) {
    if (voiceOfChannel_[c] == voice) return Mix_Playing(c) ? c : -1;
  }
  return -1;
}

void SdlAudioBackend::Apply(int channel, const VoiceParams& params) {
  const StereoGains gains =
      ComputeStereo(listener_, right_, params.position, params.spatialBlend, params.volume);
  // The voice's volume already went into the gains, so the channel stays at full and panning
  // carries all loudness. A gain of 0.5 becomes 128 of 255.
  Mix_Volume(channel, MIX_MAX_VOLUME);
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(std::clamp(gains.left, 0.0f, 1.0f) * 255)),
                 static_cast<Uint8>(std::lround(std::clamp(gains.right, 0.0f, 1.0f) * 255)));
}

AudioBackend::VoiceId SdlAudioBackend::Start(const AudioClip& clip, const VoiceParams& params) {
  if (!open_) return 0;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  // Channel -1 takes any free one and the call fails when all are busy, so a new voice does not
  // cut off a playing one.
  const int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;
  voiceOfChannel_[channel] = ++lastVoice_;
  Apply(channel, params);
  return lastVoice_;
}

void SdlAudioBackend::Update(VoiceId voice, const VoiceParams& params) {
  if (const int channel = ChannelOf(voice); channel >= 0) Apply(channel, params);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    voiceOfChannel_[channel] = 0;
  }
}

void SdlAudioBackend::SetListener(const glm::vec3& position, const glm::vec3& right) {
  listener_ = position;
  right_ = right;
}

}  // namespace engine
