#pragma once
// AudioSource plays clips from its object: one main clip (Play / Stop, optionally looping) and
// overlapping one-shots. Play ends exactly the clip's length later in game time, whatever the
// back end. AudioListener marks the ears (the camera's object).

#include <array>
#include <string_view>

#include "platform/audio/audio_backend.h"
#include "platform/scene/component.h"

namespace engine {

struct AudioClip;
class Audio;
class FieldReader;

class AudioSource : public Component {
 public:
  static constexpr int kMaxOneShots = 8;  // a ninth overlapping one-shot replaces the oldest

  const AudioClip* clip = nullptr;
  float volume = 1.0f;  // 0..1; changes apply to voices already playing
  bool loop = false;
  bool playOnAwake = false;   // starts the clip each time the object becomes active
  float spatialBlend = 0.0f;  // 0 flat .. 1 placed at the object's position

  // Starts `clip` from the beginning (restarting it if playing). Nothing while inactive.
  void Play();
  // Plays `clip` once over whatever else plays, at `volume` x `volumeScale`.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  // Ends the main clip and every one-shot.
  void Stop();
  // The main clip or a one-shot is still sounding.
  bool IsPlaying() const;
  // Seconds into the main clip (wrapped when looping); 0 when it is not playing.
  float Time() const;

  // Data: {"type": "AudioSource", "clip": "DamageHit", "volume": 1, "loop": false,
  //        "playOnAwake": false, "spatialBlend": 0}.
  void Read(const FieldReader& fields);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  struct Sounding {
    AudioBackend::VoiceId voice = 0;
    const AudioClip* clip = nullptr;
    double end = 0.0;  // game time; loops never end
    float scale = 1.0f;
    bool looping = false;
  };
  bool Live(const Sounding& s, double now) const;
  VoiceParams Params(const Sounding& s) const;
  void Start(Sounding& s, const AudioClip& clip, float scale, bool looping);
  void Release(Sounding& s);

  Audio* system_ = nullptr;
  int slot_ = -1;
  Sounding main_;
  double mainStart_ = 0.0;
  std::array<Sounding, kMaxOneShots> shots_{};
};

class AudioListener : public Component {
 public:
  void Read(const FieldReader&) {}
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
