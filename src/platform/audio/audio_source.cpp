/*
 * Tracks the sounds of one object: a main clip and a fixed set of one-shots, each with a back-end
 * voice and an end in game time. Sounds begin through Start, which first frees the slot with
 * Release. Live decides by the clock whether a sound still plays, so the answer does not depend on
 * the back end. OnEnable has to register with Audio before playing, because that sets system_.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

bool AudioSource::Live(const Sounding& s, double now) const {
  return s.clip && (s.looping || now + kTimeSlack < s.end);
}

VoiceParams AudioSource::Params(const Sounding& s) const {
  VoiceParams p;
  p.volume = std::clamp(volume * s.scale, 0.0f, 1.0f);
  p.loop = s.looping;
  p.spatialBlend = spatialBlend;
  p.position = Trans().Position();
  return p;
}

// Scale and looping must be stored before the back end starts, since Params reads them from the
// slot.
void AudioSource::Start(Sounding& s, const AudioClip& c, float scale, bool looping) {
  Release(s);
  s.clip = &c;
  s.scale = scale;
  s.looping = looping;
  s.end = system_->Now() + c.length;
  s.voice = system_->Backend().Start(c, Params(s));
}

void AudioSource::Release(Sounding& s) {
  if (s.voice && system_) system_->Backend().Stop(s.voice);
  s = Sounding{};
}

void AudioSource::Play() {
  if (!clip || !system_) return;
  Start(main_, *clip, 1.0f, loop);
  mainStart_ = system_->Now();
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  if (!system_) return;
  const double now = system_->Now();
  Sounding* slot = &shots_[0];
  for (Sounding& s : shots_) {
    if (!Live(s, now)) {
      slot = &s;
      break;
    }
    if (s.end < slot->end) slot = &s;  // all busy: replace the one ending first
  }
  Start(*slot, c, volumeScale, false);
}

void AudioSource::Stop() {
  Release(main_);
  for (Sounding& s : shots_) Release(s);
}

bool AudioSource::IsPlaying() const {
  if (!system_) return false;
  const double now = system_->Now();
  if (Live(main_, now)) return true;
  for (const Sounding& s : shots_) {
    if (Live(s, now)) return true;
  }
  return false;
}

float AudioSource::Time() const {
  if (!system_ || !Live(main_, system_->Now())) return 0.0f;
  const double played = system_->Now() - mainStart_;
  const double length = main_.clip->length;
  // A 2 second loop started 5 seconds ago is 1 second in.
  return static_cast<float>(main_.looping ? std::fmod(played, length) : std::min(played, length));
}

void AudioSource::OnEnable() {
  Object().GetWorld().Get<Audio>().Add(*this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // After removal AfterRepaint no longer visits this source, so its voices have to end here.
  Stop();
  if (system_) system_->Remove(*this);
}

void AudioListener::OnEnable() {
  Object().GetWorld().Get<Audio>().Add(*this);
}

void AudioListener::OnDisable() {
  if (auto* system = Object().GetWorld().Find<Audio>()) system->Remove(*this);
}

}  // namespace engine
